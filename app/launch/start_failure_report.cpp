/*
 * Puts failed starts into words. A single refusal becomes a title and text of its own, while a
 * run's refusals and early endings gather in RunRefusals and are joined into one report
 * afterwards. Both ways take the reason from DescriptionOf when an error number is set, and from
 * MissingAssociationMessage when there is none.
 */
#include "app/launch/start_failure_report.h"

#include <algorithm>

#include "app/common/dialogs.h"
#include "app/common/number_text.h"
#include "app/launch/association.h"
#include "app/launch/launch_texts.h"
#include "app/launch/winexec_error_text.h"
#include "platform/exec/winexec_errors.h"

namespace kavelto {
namespace {

constexpr Text kTitle{"Program Start Failed ! Error ", "Exécution impossible ! Erreur "};
constexpr Text kAdvice{"Unable to start the application \r Check the PATH and the program name",
                       "Impossible de démarrer l'application \r"
                       " Vérifiez le chemin d'accès et/ou le nom du programme"};

// # stands for the number of refused starts beyond those listed.
constexpr Text kMoreInLog{"... and # more: every refused start is in the system log",
                          "... et # de plus : chaque lancement refusé figure dans le journal système"};

constexpr Text kNoWorkingDirectory{"Working directory not found: ", "Répertoire de travail introuvable : "};

std::string DescriptionOf(const RefusedStart& refused, Language language) {
  // The directory is tested first because MissingWorkingDirectory also sets kPathNotFound, whose
  // text would say only "Path not found". Without a directory, error must hold a value.
  if (!refused.workingDirectory.empty())
    return std::string(kNoWorkingDirectory.In(language)) + refused.workingDirectory;
  return std::string(WinExecErrorText(*refused.error).In(language));
}

std::string TitleOf(unsigned error, Language language) {
  return std::string(kTitle.In(language)) + SignedText(static_cast<int>(error));
}

std::string MoreInLog(long count, Language language) {
  std::string text(kMoreInLog.In(language));
  // Each language's text must contain a #: without one, find gives npos and replace throws
  // std::out_of_range.
  return text.replace(text.find('#'), 1, std::to_string(count));
}

// The missing-association message on one line.
std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

}  // namespace

std::optional<RefusedStart> RefusalOf(unsigned winExecAnswer, std::string_view commandLine) {
  if (winExecAnswer > platform::kLastWinExecError) return std::nullopt;
  return RefusedStart{winExecAnswer, std::string(commandLine), {}, {}};
}

RefusedStart MissingWorkingDirectory(std::string_view commandLine, std::string_view workingDirectory) {
  return {platform::kPathNotFound, std::string(commandLine), {}, std::string(workingDirectory)};
}

StartFailureReport ReportOf(const RefusedStart& refused, Language language) {
  if (!refused.error)
    return {std::string(kApplicationTitle), MissingAssociationMessage(language, refused.extension)};
  return {TitleOf(*refused.error, language), DescriptionOf(refused, language) + "\r\r" + refused.commandLine +
                                                 "\r\r" + std::string(kAdvice.In(language))};
}

std::string RefusalLine(const RefusedStart& refused, Language language) {
  const std::string reason = refused.error ? DescriptionOf(refused, language)
                                           : OneLine(MissingAssociationMessage(language, refused.extension));
  return refused.commandLine + " : " + reason;
}

std::string EndedLine(const EndedAtStart& ended, Language language) {
  std::string line = ended.commandLine;
  // A signal outranks the exit status, which is then not mentioned.
  if (ended.signal != 0)
    line += std::string(launch_texts::kEndedBySignal.In(language)) + std::to_string(ended.signal);
  else
    line += std::string(launch_texts::kEndedWithStatus.In(language)) + std::to_string(ended.exitStatus);
  if (!ended.scope.empty()) line += std::string(launch_texts::kJournalOfScope) + ended.scope;
  return line;
}

void RunRefusals::Add(RefusedStart refused) {
  // Done before the Full check, so an error counts for the title even when its entry is not
  // listed: after ten missing associations, an eleventh refusal with error 3 still sets it. Later
  // errors leave it alone.
  if (!firstError_ && refused.error) firstError_ = refused.error;
  if (Full())
    ++notListed_;
  else
    listed_.push_back(std::move(refused));
}

void RunRefusals::Add(EndedAtStart ended) {
  // Endings share the limit of ten with refusals: once seven refusals and three endings are kept,
  // the next of either kind is only counted.
  if (Full())
    ++notListed_;
  else
    ended_.push_back(std::move(ended));
}

StartFailureReport RunReport(const RunRefusals& refused, Language language) {
  StartFailureReport report{std::string(kApplicationTitle), {}};
  if (refused.FirstError()) report.title = TitleOf(*refused.FirstError(), language);
  for (const RefusedStart& one : refused.Listed()) {
    // The separator is added only once there is text, so the report does not open with a blank
    // line, even when the run has endings but no refusals.
    if (!report.text.empty()) report.text += '\r';
    report.text += RefusalLine(one, language);
  }
  for (const EndedAtStart& one : refused.Ended()) {
    if (!report.text.empty()) report.text += '\r';
    report.text += EndedLine(one, language);
  }
  // Entries go uncounted in the lists only when these are full, so there is text before this
  // separator.
  if (refused.NotListed() > 0) report.text += '\r' + MoreInLog(refused.NotListed(), language);
  // The advice concerns refused programs, so a run with only missing associations or early endings
  // goes without it.
  if (refused.FirstError()) report.text += "\r\r" + std::string(kAdvice.In(language));
  return report;
}

}  // namespace kavelto
