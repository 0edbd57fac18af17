/*
 * Keeps the first kListed command lines in order of arrival and only counts the rest, then joins
 * them under a heading for the summary. Carriage returns go between the lines, with none after the
 * last.
 */
#include "app/launch/skipped_starts.h"

namespace kavelto {
namespace {

constexpr Text kAlreadyRunning{"Already running, not started again: ", "Déjà lancé, pas relancé : "};
constexpr Text kHeading{"Already running, not started again:", "Déjà lancés, pas relancés :"};
// # stands for the number of entries passed over beyond those listed.
constexpr Text kMoreInLog{"... and # more: every one is in the system log",
                          "... et # de plus : chacun figure dans le journal système"};

}  // namespace

std::string SkippedLine(std::string_view commandLine, Language language) {
  return std::string(kAlreadyRunning.In(language)) + std::string(commandLine);
}

void SkippedStarts::Add(std::string commandLine) {
  if (listed_.size() < kListed)
    listed_.push_back(std::move(commandLine));
  else
    ++notListed_;
}

std::string SkippedStarts::Section(Language language) const {
  std::string text(kHeading.In(language));
  for (const std::string& commandLine : listed_) text += '\r' + commandLine;
  // After 12 calls of Add, ten lines are named and the # becomes 2; with ten or fewer this closing
  // line is left out.
  if (notListed_ > 0) {
    std::string more(kMoreInLog.In(language));
    text += '\r' + more.replace(more.find('#'), 1, std::to_string(notListed_));
  }
  return text;
}

}  // namespace kavelto
