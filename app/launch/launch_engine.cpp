#include "app/launch/launch_engine.h"

#include "app/common/number_text.h"
#include "app/launch/already_running.h"
#include "app/launch/launch_texts.h"
#include "app/launch/program_to_start.h"
#include "app/launch/skipped_starts.h"
#include "app/launch/start_failure_report.h"
#include "app/startlist/profile_keys.h"
#include "app/startlist/save_before_leaving.h"
#include "platform/dos/dos_paths.h"
#include "platform/exec/winexec.h"
#include "platform/system/end_program.h"

namespace kavelto {
namespace {

constexpr Text kStarting{"Starting ", "Exécution de "};
constexpr Text kProgramManagerTitle{"Program Manager", "Gestionnaire de Programmes"};

// The directory change leaves the current drive as it is, as DOS does.
bool EnterWorkingDirectory(const std::string& workingDirectory) {
  return workingDirectory.empty() || platform::ChDir(workingDirectory);
}

}  // namespace

LaunchEngine::LaunchEngine(ProgramState& state, LaunchView& view, Dialogs& dialogs, Desktop& desktop,
                           std::chrono::steady_clock::duration startWatch)
    : state_(state), view_(view), dialogs_(dialogs), desktop_(desktop), startWatch_(startWatch) {}

void LaunchEngine::RunStartupList() {
  if (!SaveBeforeLeaving(state_, dialogs_)) return;
  waits_.RunBegins();
  // Off the program's drive, relative paths resolve against the current one.
  static_cast<void>(platform::ChDrive(platform::ExecutableDirectory()));
  const int active = CountActiveEntries();
  view_.SetMeterValue(0);
  const int step = active == 0 ? 0 : 100 / active;
  view_.ShowMeter();
  watch_.emplace(startWatch_);
  RunRefusals refused = StartEntries(step);
  WatchStartedPrograms(refused);
  watch_.reset();
  const std::optional<std::string> note = TellWhenNotMinimized();
  RestoreProgramManager();
  ReportRun(refused, note);
  platform::EndProgram(0);
}

int LaunchEngine::CountActiveEntries() const {
  int count = 0;
  for (const ProgramEntry& entry : state_.list.entries)
    if (entry.IsActive()) ++count;
  return count;
}

// Copies of the entry's fields are started, since the yields let the window
// change the list meanwhile.
RunRefusals LaunchEngine::StartEntries(int step) {
  RunRefusals refused;
  for (int row = 0; state_.list.HasRow(row) && !state_.list.entries[row].ProgramDescription.empty(); ++row) {
    desktop_.ActivateOwnWindow(view_.Caption());
    const ProgramEntry entry = state_.list.entries[row];
    if (!entry.IsActive()) continue;
    AwaitConditions(row, entry, refused);
    view_.SetMeterValue(view_.MeterValue() + step);
    if (auto refusal = StartEntry(row, entry)) {
      desktop_.WriteSystemLog(std::string(kApplicationTitle) + ": " + RefusalLine(*refusal, state_.language));
      refused.Add(std::move(*refusal));
    }
    waits_.EntryStarted();
    // The programs ended meanwhile make room for the next ones.
    if (watch_->Full()) TakeEndedAtStart(refused);
  }
  return refused;
}

// The entry's row is selected while the run waits for it; the programs
// started before are watched meanwhile, so that an end at their start is told
// as such however long the wait.
void LaunchEngine::AwaitConditions(int row, const ProgramEntry& entry, RunRefusals& refused) {
  if (!entry.conditions.Any()) return;
  view_.SelectListRow(row, WhatStarts(state_.WindowsDirectory, entry.ProgramPath));
  waits_.Await(entry,
               [this](const std::string& line) {
                 desktop_.WriteSystemLog(std::string(kApplicationTitle) + ": " + line);
               },
               {[this] { return watch_->Descriptors(); }, [this, &refused] { TakeEndedAtStart(refused); }});
}

// The row is selected with what its command line starts, once the working
// directory is entered: a program's name may be relative to it.
std::optional<RefusedStart> LaunchEngine::StartEntry(int row, const ProgramEntry& entry) {
  const bool inFolder = entry.ProgramPath.empty() || EnterWorkingDirectory(entry.WorkingDirectory);
  const ProgramToStart program = WhatStarts(state_.WindowsDirectory, entry.ProgramPath);
  view_.SelectListRow(row, program);
  view_.YieldToMessages();
  if (!inFolder) return MissingWorkingDirectory(entry.ProgramPath, entry.WorkingDirectory);
  if (IsOn(state_.settings.SkipRunningPrograms) && AlreadyRunning(program, startedThisRun_)) {
    PassOver(entry.ProgramPath);
    return std::nullopt;
  }
  startedMinimized_ |= entry.StartState() == WindowState::Minimized;
  return Start(program, entry.StartState());
}

// The status line closes with the window: the system log and the run's
// summary keep what was passed over.
void LaunchEngine::PassOver(const std::string& commandLine) {
  const std::string line = SkippedLine(commandLine, state_.language);
  view_.ShowStatus(line);
  desktop_.WriteSystemLog(std::string(kApplicationTitle) + ": " + line);
  skipped_.Add(commandLine);
}

// Kavelto stays only until the last program's watch is over, or every program
// watched has ended.
void LaunchEngine::WatchStartedPrograms(RunRefusals& refused) {
  if (!watch_->Watching()) return;
  view_.ShowStatus(launch_texts::kWatchingStarts.In(state_.language));
  for (TakeEndedAtStart(refused); watch_->Watching(); TakeEndedAtStart(refused))
    view_.WaitForDescriptors(watch_->Descriptors(), *watch_->End());
}

void LaunchEngine::TakeEndedAtStart(RunRefusals& refused) {
  for (platform::ProgramEnd& end : watch_->TakeFailures()) {
    EndedAtStart ended{std::move(end.label), end.exitStatus, end.signal, std::move(end.scope)};
    desktop_.WriteSystemLog(std::string(kApplicationTitle) + ": " + EndedLine(ended, state_.language));
    refused.Add(std::move(ended));
  }
}

// Once a run, in the status line, the system log and the run's report: the
// entries set to Min started in a normal window.
std::optional<std::string> LaunchEngine::TellWhenNotMinimized() {
  if (!startedMinimized_ || desktop_.CanStartMinimized()) return std::nullopt;
  std::string note(launch_texts::kCannotStartMinimized.In(state_.language));
  view_.ShowStatus(note);
  desktop_.WriteSystemLog(std::string(kApplicationTitle) + ": " + note);
  return note;
}

// Program Manager minimizes itself when it starts a program if MinOnRun is on;
// Enter on its minimized, active window restores it.
void LaunchEngine::RestoreProgramManager() {
  const int minOnRun =
      NumberOf(ReadProfileKey(state_.WindowsDirectory, "progman.ini", "Settings", "MinOnRun"));
  // A MinOnRun value that does not start with a number reads as 0 and leaves Program Manager
  // alone.
  if (minOnRun != 1 || !IsOn(state_.settings.RestoreProgramManager)) return;
  const std::string_view title = kProgramManagerTitle.In(state_.language);
  // Enter is sent only after a successful activation, since it is meant for the active window.
  if (desktop_.ActivateWindow(title)) desktop_.SendEnter(title);
}

void LaunchEngine::StartProgram(std::string commandLine, WindowState start, std::string workingDirectory) {
  if (commandLine.empty()) return;
  const auto refused = EnterWorkingDirectory(workingDirectory)
                           ? Start(WhatStarts(state_.WindowsDirectory, commandLine), start)
                           : MissingWorkingDirectory(commandLine, workingDirectory);
  if (refused) {
    const StartFailureReport report = ReportOf(*refused, state_.language);
    dialogs_.MessageBox(report.text, MB_OK | MB_ICONSTOP, report.title);
  }
}

std::optional<RefusedStart> LaunchEngine::Start(const ProgramToStart& program, WindowState start) {
  if (program.commandLine.empty()) return std::nullopt;
  if (program.LacksAssociation())
    return RefusedStart{std::nullopt, program.commandLine, program.extension, {}};
  view_.ShowStatus(std::string(kStarting.In(state_.language)) + program.startedLine);
  const int showState = start == WindowState::Normal ? platform::SW_SHOWNORMAL : platform::SW_SHOWMINIMIZED;

  view_.YieldToMessages();
  view_.SetBusyPointer(true);
  if (!scopes_) scopes_.emplace();
  const platform::StartedProgram started = platform::StartWatchedCommand(program.host, showState, &*scopes_);
  if (started.pid > 0) {
    startedThisRun_.push_back(started.pid);
    if (watch_) static_cast<void>(watch_->Watch(started.pid, program.startedLine, started.scope));
  }
  view_.SetBusyPointer(false);
  view_.YieldToMessages();
  return RefusalOf(started.answer, program.startedLine);
}

// Nobody need be watching a run: every entry is started first, each refusal,
// each entry passed over and each wait that ran out goes to the system log as
// it happens, and one box sums them up at the end; a run that only passed over
// some or started some without what they waited for is no failure.
void LaunchEngine::ReportRun(const RunRefusals& refused, const std::optional<std::string>& note) {
  if (refused.Empty() && skipped_.Empty() && waits_.NoneRanOut()) return;
  StartFailureReport report{std::string(kApplicationTitle), {}};
  if (!refused.Empty()) report = RunReport(refused, state_.language);
  if (!skipped_.Empty())
    report.text += (report.text.empty() ? "" : "\r\r") + skipped_.Section(state_.language);
  if (!waits_.NoneRanOut()) report.text += (report.text.empty() ? "" : "\r\r") + waits_.Section();
  if (note) report.text += "\r\r" + *note;
  dialogs_.MessageBox(report.text, MB_OK | (refused.Empty() ? MB_ICONINFORMATION : MB_ICONSTOP),
                      report.title);
}

}  // namespace kavelto
