#pragma once
// A main window over a fresh Windows directory, with scripted message boxes and
// ending the program turned into an exception the test can expect.

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/startlist/program_state.h"
#include "app/ui/main_screen/main_screen.h"
#include "app/ui/sign_on/sign_on.h"
#include "app/ui/widgets/list_column.h"
#include "platform/system/end_program.h"
#include "tests/support/fresh_platform_state.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_windows_dir.h"

// Shows QStrings as text in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace kavelto::testing {

struct ProgramEnded {
  int code;
};

class MainScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetEndProgramHandler([](int code) { throw ProgramEnded{code}; });
  }
  void TearDown() override { platform::SetEndProgramHandler({}); }

  void WriteWindowsFile(const std::string& name, const std::string& text) {
    std::ofstream(windowsDir.file(name), std::ios::binary) << text;
  }

  // Starts the program as Windows would: the load handler on this folder.
  void Load() {
    window.Load();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  // A window showing entries, without going through a file.
  void ShowEntries(std::vector<ProgramEntry> entries) {
    state.list.entries = std::move(entries);
    state.list.SelectRow(-1);
    window.ShowList();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  // Presses Cancel in the countdown window as soon as a load opens it, so that
  // a non-empty list stays in the window.
  void CancelCountdownWhenShown() {
    auto* poll = new QTimer(&window);
    QObject::connect(poll, &QTimer::timeout, [poll] {
      if (auto* signOn = qobject_cast<SignOn*>(QApplication::activeModalWidget())) {
        poll->deleteLater();
        signOn->Command1->click();
      }
    });
    poll->start(5);
  }

  // A close request from the close box, the system menu, Alt+F4 or the task list.
  void RequestClose() {
    QCloseEvent close;
    QApplication::sendEvent(&window, &close);
  }

  template <typename T = QWidget>
  T* Control(const char* name) {
    T* control = window.findChild<T*>(name);
    EXPECT_NE(control, nullptr) << name;
    return control;
  }

  QPoint RowCentre(ListColumn* column, int row) { return column->visualItemRect(column->item(row)).center(); }

  std::vector<std::string> ShownTexts() const {
    std::vector<std::string> texts;
    for (const auto& message : dialogs.shown) texts.push_back(message.text);
    return texts;
  }

  FreshPlatformState fresh;
  TempWindowsDir windowsDir;
  ProgramState state;
  ScriptedDialogs dialogs;
  MainScreen window{state, dialogs};
};

inline std::vector<ProgramEntry> ThreeEntries() {
  return {{"Notepad", "c:\\windows\\notepad.exe", "On", "Max", "C:\\WINDOWS"},
          {"Clock", "c:\\windows\\clock.exe", "Off", "Min", ""},
          {"Letter", "write c:\\docs\\letter.wri", "On", "Min", "c:\\docs"}};
}

}  // namespace kavelto::testing
