#pragma once
// The main window's side of the ports that the start-up sequence, the launch
// engine and the entry dialogs declare, so the window's own class shows the
// window and not the ports. Each draws into the window's controls itself.

#include <string>
#include <string_view>

#include "app/launch/launch_view.h"
#include "app/launch/startup_view.h"
#include "app/ui/entry_dialogs/entry_dialog_services.h"
#include "app/ui/main_screen/frame_pacer.h"

namespace kavelto {

class MainScreen;

// Draws what the start-up sequence says the window shows: only what changed
// since the last time.
class MainScreenStartupView final : public StartupView {
 public:
  explicit MainScreenStartupView(MainScreen& window) : window_(window) {}

  void Show(const StartupScreen& screen) override;
  std::string Caption() const override;
  void VerifyPassword() override;
  bool RunCountdown() override;

 private:
  void ShowWindow(std::string_view version);
  void ShowSettings(const StartupScreen& screen);

  MainScreen& window_;
  StartupScreen shown_;
};

class MainScreenLaunchView final : public LaunchView {
 public:
  explicit MainScreenLaunchView(MainScreen& window) : window_(window) {}

  void ShowStatus(std::string_view text) override;
  int MeterValue() const override;
  // A progress bar draws itself at once when its value moves; the meter is
  // drawn with the rest of the window at the next frame instead.
  void SetMeterValue(int percent) override;
  void ShowMeter() override;
  // The run's selection: the columns scroll to it at the next frame.
  void SelectListRow(int row, const ProgramToStart& program) override;
  void SetBusyPointer(bool busy) override;
  std::string Caption() const override;
  // A run's yields: at most one a frame (see FramePacer).
  void YieldToMessages() override;
  void WaitForDescriptors(const std::vector<int>& descriptors,
                          std::chrono::steady_clock::time_point until) override;

 private:
  MainScreen& window_;
  FramePacer frames_;
};

class MainScreenEntryDialogHost final : public EntryDialogHost {
 public:
  explicit MainScreenEntryDialogHost(MainScreen& window) : window_(window) {}

  void ShowStatus(std::string_view text) override;
  void ShowList() override;

 private:
  MainScreen& window_;
};

}  // namespace kavelto
