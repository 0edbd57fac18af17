#pragma once
// A main window over a fresh Windows directory, with scripted message boxes.
//
// Ending the program never comes back to a window test as an exception: it would
// pass through Qt's event handling, which allows none. A gesture that ends the
// program runs in a child process instead, as GoogleTest's EXPECT_EXIT runs it,
// and there the program ends for real once it has written what the test wants
// to check (RunToTheEnd). An ending anywhere else fails the test.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/startlist/program_state.h"
#include "app/ui/main_screen/main_screen.h"
#include "app/ui/main_screen/main_screen_captions.h"
#include "app/ui/main_screen/option_checks.h"
#include "app/ui/main_screen/window_companions.h"
#include "app/ui/sign_on/sign_on.h"
#include "app/ui/widgets/list_column.h"
#include "platform/system/end_program.h"
#include "tests/support/fresh_platform_state.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_windows_dir.h"
#include "tests/ui/main_screen/window_services_fixture.h"

// Shows QStrings as text in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace kavelto::testing {

using ::testing::ExitedWithCode;
using ::testing::HasSubstr;

class MainScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetEndProgramHandler([](int code) {
      ADD_FAILURE() << "The program ended with code " << code << " outside EXPECT_EXIT";
      std::fflush(nullptr);
      _exit(1);
    });
  }

  // Runs a gesture that ends the program, in EXPECT_EXIT's child process: at the
  // end the child writes "ended: " and what report returns on a line of its own
  // to standard error, for EXPECT_EXIT to match (see Ended).
  static void RunToTheEnd(const std::function<void()>& gesture,
                          const std::function<std::string()>& report = {}) {
    platform::SetEndProgramHandler([report](int) {
      const std::string line = "\nended: " + (report ? report() : std::string()) + "\n";
      std::fputs(line.c_str(), stderr);
    });
    gesture();
  }

  // What RunToTheEnd writes when the report is `report`.
  static ::testing::Matcher<const std::string&> Ended(const std::string& report = {}) {
    return HasSubstr("\nended: " + report + "\n");
  }

  // The titles of the boxes shown so far, in order; the window's own caption
  // (which names a folder of the process's own) as "[caption]".
  std::string ShownTitles() const { return Titles(ShownTitlesList()); }
  std::string Titles(const std::vector<std::string>& titles) const {
    std::string joined;
    for (const auto& title : titles)
      joined += "[" + (title == window.windowTitle().toStdString() ? std::string("caption") : title) + "]";
    return joined;
  }
  std::vector<std::string> ShownTitlesList() const {
    std::vector<std::string> titles;
    for (const auto& message : dialogs.shown) titles.push_back(message.title);
    return titles;
  }

  void WriteWindowsFile(const std::string& name, const std::string& text) {
    std::ofstream(windowsDir.file(name), std::ios::binary) << text;
  }

  // Starts the program as Windows would: the load handler on this folder.
  void Load() {
    companions.Startup().OnLoad();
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

  QPoint RowCentre(ListColumn* column, int row) { return column->RowRect(row).center(); }

  std::vector<std::string> ShownTexts() const {
    std::vector<std::string> texts;
    for (const auto& message : dialogs.shown) texts.push_back(message.text);
    return texts;
  }

  FreshPlatformState fresh;
  TempWindowsDir windowsDir;
  ProgramState state;
  ScriptedDialogs dialogs;
  TestWindowServices services{state, dialogs};
  MainScreen window{state, dialogs, services.Services()};
  WindowCompanions companions{state, dialogs, window};
};

inline std::vector<ProgramEntry> ThreeEntries() {
  return {{"Notepad", "c:\\windows\\notepad.exe", "On", "Max", "C:\\WINDOWS"},
          {"Clock", "c:\\windows\\clock.exe", "Off", "Min", ""},
          {"Letter", "write c:\\docs\\letter.wri", "On", "Min", "c:\\docs"}};
}

}  // namespace kavelto::testing
