#pragma once
// What the add and edit dialogs use: the program's state and message boxes, the
// main window (its status line and its columns) and the trial start of Verify.

#include <functional>
#include <string_view>

#include "app/common/dialogs.h"
#include "app/launch/launch_engine.h"
#include "app/startlist/program_state.h"

namespace kavelto {

// What the entry dialogs need of the main window, and nothing more.
class EntryDialogHost {
 public:
  virtual ~EntryDialogHost() = default;
  virtual void ShowStatus(std::string_view text) = 0;  // the dialogs' hints
  virtual void ShowList() = 0;  // redraw the columns after an entry was added or changed
};

// Starts a command line once as a trial, as a run starts an entry.
using VerifyProgram =
    std::function<void(std::string_view commandLine, WindowState start, std::string_view workingDirectory)>;

// Verify as the launch engine's StartProgram.
inline VerifyProgram VerifyWith(LaunchEngine& engine) {
  return [&engine](std::string_view commandLine, WindowState start, std::string_view workingDirectory) {
    engine.StartProgram(std::string(commandLine), start, std::string(workingDirectory));
  };
}

struct EntryDialogServices {
  ProgramState& state;
  Dialogs& dialogs;
  EntryDialogHost& host;
  VerifyProgram verify;
};

}  // namespace kavelto
