/*
 * Implements the launch engine's two interfaces in memory: calls append their arguments to public
 * vectors or raise a counter, so a test runs the engine first and then compares whole vectors,
 * order included. A few public fields work the other way round: the test sets them beforehand to
 * steer the answers the engine gets. Nothing is cleared between runs, so a test that runs the
 * engine twice on one object clears the vectors it compares.
 */
#pragma once
// Stand-ins for the main window and the desktop that record what the launch
// engine asks of them.

#include <set>
#include <string>
#include <vector>

#include "app/launch/desktop.h"
#include "app/launch/launch_view.h"
#include "platform/base/readable_wait.h"

namespace kavelto::testing {

class RecordingLaunchView : public LaunchView {
 public:
  std::string caption = "Kavelto - c:\\kavelto\\default.stp";
  std::vector<std::string> statuses;
  std::vector<int> meterValues;  // every value set, in order
  bool meterShown = false;
  std::vector<int> selectedRows;
  std::vector<ProgramToStart> selectedPrograms;  // what each selected row starts
  std::vector<bool> busyPointer;                 // every change, in order
  int yields = 0;
  int waits = 0;

  void ShowStatus(std::string_view text) override { statuses.emplace_back(text); }
  int MeterValue() const override { return meter_; }
  // Updates meter_ besides the history, so MeterValue gives the latest percent, and 0 before the
  // first call.
  void SetMeterValue(int percent) override {
    meter_ = percent;
    meterValues.push_back(percent);
  }
  void ShowMeter() override { meterShown = true; }
  void SelectListRow(int row, const ProgramToStart& program) override {
    selectedRows.push_back(row);
    selectedPrograms.push_back(program);
  }
  void SetBusyPointer(bool busy) override { busyPointer.push_back(busy); }
  std::string Caption() const override { return caption; }
  void YieldToMessages() override { ++yields; }
  // Passes the wait on to the platform besides counting it, unlike YieldToMessages, which returns
  // at once.
  void WaitForDescriptors(const std::vector<int>& descriptors,
                          std::chrono::steady_clock::time_point until) override {
    ++waits;
    platform::WaitUntilReadable(descriptors, until);
  }

 private:
  int meter_ = 0;
};

class RecordingDesktop : public Desktop {
 public:
  std::set<std::string> windows;  // the titles of the windows there are
  std::vector<std::string> activated;
  std::vector<std::string> sentEnter;
  std::vector<std::string> systemLog;
  bool canStartMinimized = true;

  // The attempt is recorded even when it fails; a title succeeds only if the test put exactly that
  // text, case included, into windows.
  bool ActivateWindow(std::string_view exactTitle) override {
    activated.emplace_back(exactTitle);
    return windows.count(std::string(exactTitle)) > 0;
  }
  void ActivateOwnWindow(std::string_view exactTitle) override { activated.emplace_back(exactTitle); }
  bool CanStartMinimized() override { return canStartMinimized; }
  bool SendEnter(std::string_view exactTitle) override {
    sentEnter.emplace_back(exactTitle);
    return true;
  }
  void WriteSystemLog(std::string_view message) override { systemLog.emplace_back(message); }
};

}  // namespace kavelto::testing
