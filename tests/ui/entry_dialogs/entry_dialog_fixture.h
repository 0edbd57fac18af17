#pragma once
// What the entry-dialog and chooser tests share: the services of the dialogs
// with a main window that records what it is asked to do, scripted message
// boxes, a fresh Windows directory, the current drive and directory put back
// afterwards, and a way to act on a modal dialog.

#include <gtest/gtest.h>
#include <QApplication>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "app/ui/entry_dialogs/entry_dialog_services.h"
#include "platform/dos/dos_paths.h"
#include "tests/support/scoped_dos_directory.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_windows_dir.h"

namespace kavelto::testing {

class RecordingHost : public EntryDialogHost {
 public:
  void ShowStatus(std::string_view text) override { statusLine = text; }
  void ShowList() override { ++listsShown; }

  std::string statusLine;
  int listsShown = 0;
};

struct VerifyCall {
  std::string commandLine;
  WindowState start;
  std::string workingDirectory;
};

// Runs action on the next modal dialog of type Dialog once its exec() shows it;
// a dialog the action leaves open is closed, so a failing test cannot hang.
template <typename Dialog>
void WhenModal(std::function<void(Dialog&)> action) {
  QTimer::singleShot(0, [action] {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr) << "no modal " << Dialog::staticMetaObject.className();
    action(*dialog);
    if (dialog->isVisible()) dialog->reject();
  });
}

class EntryDialogTest : public ::testing::Test {
 protected:
  // A folder of the test's own, as a DOS path; name is a DOS path below it ("a\\b").
  std::string DosFolder(const std::string& name = {}) const {
    const std::string folder = platform::HostPathToDos(windowsDir.host().string());
    return name.empty() ? folder : folder + "\\" + name;
  }

  TempWindowsDir windowsDir;
  ProgramState state;
  ScriptedDialogs dialogs;
  RecordingHost host;
  std::vector<VerifyCall> verified;
  EntryDialogServices services{
      state, dialogs, host,
      [this](std::string_view commandLine, WindowState start, std::string_view workingDirectory) {
        verified.push_back({std::string(commandLine), start, std::string(workingDirectory)});
      }};

 private:
  ScopedDosDirectory savedDirectory_;
};

}  // namespace kavelto::testing
