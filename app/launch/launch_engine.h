#pragma once
// The launch engine: starts the active entries of the start-up list, in order,
// each in its window state and working directory, then ends the program; or
// starts one program to try it out.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/common/dialogs.h"
#include "app/launch/desktop.h"
#include "app/launch/entry_waits.h"
#include "app/launch/launch_view.h"
#include "app/launch/program_to_start.h"
#include "app/launch/skipped_starts.h"
#include "app/launch/start_failure_report.h"
#include "app/startlist/program_state.h"
#include "platform/exec/start_watch.h"
#include "platform/exec/transient_scope.h"

namespace kavelto {

class LaunchEngine {
 public:
  // How long after its start a run watches a program for an end with a failure.
  static constexpr std::chrono::seconds kStartWatch{3};

  LaunchEngine(ProgramState& state, LaunchView& view, Dialogs& dialogs, Desktop& desktop,
               std::chrono::steady_clock::duration startWatch = kStartWatch);

  // Offers to save, starts every "On" entry up to the first one without a
  // description, each once its conditions are met or their waits ran out,
  // waits until the programs started have lived through their watch or ended,
  // brings Program Manager back when asked to, reports the starts that did not
  // happen, the programs that ended with a failure, the entries passed over and
  // the waits that ran out in one box, and ends the program. Returns, having
  // started nothing, only when the save failed: the changes stay on screen.
  void RunStartupList();

  // Starts one command line: a document gets its associated program in front; the
  // working directory (when not empty) becomes the current directory first. A
  // missing association, a working directory that does not exist and a start the
  // system refuses are reported at once; the call returns.
  void StartProgram(std::string commandLine, WindowState start, std::string workingDirectory);

 private:
  int CountActiveEntries() const;
  RunRefusals StartEntries(int step);
  void AwaitConditions(int row, const ProgramEntry& entry, RunRefusals& refused);
  std::optional<RefusedStart> StartEntry(int row, const ProgramEntry& entry);
  void PassOver(const std::string& commandLine);
  std::optional<RefusedStart> Start(const ProgramToStart& program, WindowState start);
  void WatchStartedPrograms(RunRefusals& refused);
  void TakeEndedAtStart(RunRefusals& refused);
  std::optional<std::string> TellWhenNotMinimized();
  void ReportRun(const RunRefusals& refused, const std::optional<std::string>& note);
  void RestoreProgramManager();

  ProgramState& state_;
  LaunchView& view_;
  Dialogs& dialogs_;
  Desktop& desktop_;
  std::chrono::steady_clock::duration startWatch_;
  std::optional<platform::StartWatch> watch_;   // during a run
  std::optional<platform::UserScopes> scopes_;  // from the first start on
  bool startedMinimized_ = false;               // an entry set to Min was started in this run
  // The processes this run started: a second entry of the same program is not
  // "already running" because the first one just started it.
  std::vector<int> startedThisRun_;
  SkippedStarts skipped_;  // entries passed over as already running
  EntryWaits waits_{view_, state_.language};
};

}  // namespace kavelto
