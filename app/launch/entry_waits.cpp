/*
 * Holds a run back before an entry: the delay, then the tray, then the network, one after another,
 * so each time-out counts from its own beginning. Both waiting loops sleep through Wait, which
 * lets the run do its own work at each waking, then recheck their condition and the clock. Waits
 * that ran out are logged at once but kept unworded, so Section can word them in the language set
 * by then.
 */
#include "app/launch/entry_waits.h"

#include "app/launch/launch_texts.h"
#include "platform/desktop/tray_watch.h"
#include "platform/network/network_watch.h"

namespace kavelto {
namespace {

using namespace std::chrono_literals;
namespace texts = launch_texts;

// The text must hold a '#', or replace throws std::out_of_range; "Starts in # s: " with 5 gives
// "Starts in 5 s: ".
std::string WithNumber(const Text& text, long number, Language language) {
  std::string line(text.In(language));
  return line.replace(line.find('#'), 1, std::to_string(number));
}

}  // namespace

EntryWaits::EntryWaits(LaunchView& view, const Language& language) : view_(view), language_(language) {}

// Defined here because unique_ptr needs the complete watch types to delete them, and the header
// only declares them.
EntryWaits::~EntryWaits() = default;

void EntryWaits::Await(const ProgramEntry& entry, const std::function<void(const std::string&)>& log,
                       const AlsoWatched& also) {
  const EntryConditions& conditions = entry.conditions;
  if (conditions.delaySeconds > 0) WaitOutDelay(entry, also);
  if (const auto timeOut = conditions.trayTimeOut) {
    if (!tray_) tray_ = std::make_unique<platform::TrayWatch>();
    view_.ShowStatus(Shown(texts::kWaitingForTray, *timeOut) + entry.ProgramDescription);
    if (!WaitFor(*tray_, Clock::now() + std::chrono::seconds(*timeOut), also))
      RanOut(entry, texts::kNoTrayAfter, *timeOut, log);
  }
  if (const auto timeOut = conditions.networkTimeOut) {
    if (!network_) network_ = std::make_unique<platform::NetworkWatch>();
    view_.ShowStatus(Shown(texts::kWaitingForNetwork, *timeOut) + entry.ProgramDescription);
    if (!WaitFor(*network_, Clock::now() + std::chrono::seconds(*timeOut), also))
      RanOut(entry, texts::kNoNetworkAfter, *timeOut, log);
  }
}

// The seconds left are shown as they go down.
void EntryWaits::WaitOutDelay(const ProgramEntry& entry, const AlsoWatched& also) {
  // Time already gone since the last start shortens the delay; when it is used up, the loop is
  // skipped.
  const Clock::time_point until = lastStart_ + std::chrono::seconds(entry.conditions.delaySeconds);
  for (auto left = until - Clock::now(); left > 0s; left = until - Clock::now()) {
    const auto seconds = std::chrono::ceil<std::chrono::seconds>(left);
    view_.ShowStatus(Shown(texts::kStartsIn, static_cast<int>(seconds.count())) + entry.ProgramDescription);
    // Sleeps until the shown number changes: with 2.4 s left it shows 3 and wakes when 2 s are
    // left.
    Wait({}, until - (seconds - 1s), also);
  }
}

// False when until came first.
template <typename Watch>
bool EntryWaits::WaitFor(Watch& watch, Clock::time_point until, const AlsoWatched& also) {
  // Presence is tested before the clock, so what is already there succeeds even with a time-out of
  // 0.
  while (!watch.Present()) {
    if (Clock::now() >= until) return false;
    Wait(watch.Descriptors(), until, also);
  }
  return true;
}

void EntryWaits::Wait(std::vector<int> descriptors, Clock::time_point until, const AlsoWatched& also) {
  if (also.descriptors) {
    const std::vector<int> more = also.descriptors();
    descriptors.insert(descriptors.end(), more.begin(), more.end());
  }
  view_.WaitForDescriptors(descriptors, until);
  if (also.onWake) also.onWake();
}

void EntryWaits::RanOut(const ProgramEntry& entry, const Text& what, int seconds,
                        const std::function<void(const std::string&)>& log) {
  // Only the address of the text is kept, so it must outlive this object, as the launch_texts
  // constants do.
  RanOutWait wait{entry.ProgramDescription, &what, seconds};
  log(Line(wait));
  // Caps the summary's length: after twelve such waits, ten are listed and notListed_ is 2.
  if (listed_.size() < kListed)
    listed_.push_back(std::move(wait));
  else
    ++notListed_;
}

std::string EntryWaits::Line(const RanOutWait& wait) const {
  return wait.description + WithNumber(*wait.what, wait.seconds, language_);
}

std::string EntryWaits::Shown(const Text& text, int seconds) const {
  return WithNumber(text, seconds, language_);
}

std::string EntryWaits::Section() const {
  std::string text(texts::kWaitsRanOut.In(language_));
  for (const RanOutWait& wait : listed_) text += '\r' + Line(wait);
  if (notListed_ > 0) text += '\r' + WithNumber(texts::kMoreWaitsInLog, notListed_, language_);
  return text;
}

}  // namespace kavelto
