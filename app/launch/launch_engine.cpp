#include "app/launch/launch_engine.h"

#include "app/common/number_text.h"
#include "app/launch/association.h"
#include "app/launch/program_part.h"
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

}  // namespace

LaunchEngine::LaunchEngine(ProgramState& state, LaunchView& view, Dialogs& dialogs, Desktop& desktop)
    : state_(state), view_(view), dialogs_(dialogs), desktop_(desktop) {}

void LaunchEngine::RunStartupList() {
  SaveBeforeLeaving(state_, dialogs_);
  platform::ChDrive(platform::ExecutableDirectory());
  const int active = CountActiveEntries();
  view_.SetMeterValue(0);
  const int step = active == 0 ? 0 : 100 / active;
  view_.ShowMeter();
  StartEntries(step);
  RestoreProgramManager();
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
void LaunchEngine::StartEntries(int step) {
  for (int row = 0; state_.list.HasRow(row) && !state_.list.entries[row].ProgramDescription.empty(); ++row) {
    desktop_.ActivateWindow(view_.Caption());
    const ProgramEntry entry = state_.list.entries[row];
    if (!entry.IsActive()) continue;
    view_.SetMeterValue(view_.MeterValue() + step);
    view_.SelectListRow(row);
    view_.YieldToMessages();
    StartProgram(entry.ProgramPath, entry.StartState(), entry.WorkingDirectory);
  }
}

// Program Manager minimizes itself when it starts a program if MinOnRun is on;
// Enter on its minimized, active window restores it.
void LaunchEngine::RestoreProgramManager() {
  const int minOnRun =
      NumberOf(ReadProfileKey(state_.WindowsDirectory, "progman.ini", "Settings", "MinOnRun"));
  if (minOnRun != 1 || !IsOn(state_.settings.RestoreProgramManager)) return;
  const std::string_view title = kProgramManagerTitle.In(state_.language);
  if (desktop_.ActivateWindow(title)) desktop_.SendEnter(title);
}

void LaunchEngine::StartProgram(std::string commandLine, WindowState start, std::string workingDirectory) {
  if (commandLine.empty()) return;
  const std::string_view extension = ExtensionOf(ProgramPart(commandLine));
  if (!IsExecutableExtension(extension)) {
    const auto association = LookUpAssociation(state_.WindowsDirectory, extension);
    if (!association) {
      dialogs_.MessageBox(MissingAssociationMessage(state_.language, extension), MB_OK | MB_ICONSTOP);
      return;
    }
    commandLine = *association + " " + commandLine;
  }
  view_.ShowStatus(std::string(kStarting.In(state_.language)) + commandLine);
  if (!workingDirectory.empty()) platform::ChDir(workingDirectory);
  const int showState = start == WindowState::Normal ? platform::SW_SHOWNORMAL : platform::SW_SHOWMINIMIZED;

  view_.YieldToMessages();
  view_.SetBusyPointer(true);
  const unsigned answer = platform::WinExec(commandLine, showState);
  view_.SetBusyPointer(false);
  if (const auto report = StartFailureReportFor(answer, commandLine, state_.language))
    dialogs_.MessageBox(report->text, MB_OK | MB_ICONSTOP, report->title);
  view_.YieldToMessages();
}

}  // namespace kavelto
