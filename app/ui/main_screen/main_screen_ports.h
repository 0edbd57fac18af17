#pragma once
// The main window's side of the ports that the start-up sequence, the launch
// engine and the entry dialogs declare, so the window's own class shows the
// window and not the ports.

#include <string>
#include <string_view>

#include "app/launch/launch_view.h"
#include "app/launch/startup_view.h"
#include "app/ui/entry_dialogs/entry_dialog_services.h"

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

  MainScreen& window_;
  StartupScreen shown_;
};

class MainScreenLaunchView final : public LaunchView {
 public:
  explicit MainScreenLaunchView(MainScreen& window) : window_(window) {}

  void ShowStatus(std::string_view text) override;
  int MeterValue() const override;
  void SetMeterValue(int percent) override;
  void ShowMeter() override;
  void SelectListRow(int row, const ProgramToStart& program) override;
  void SetBusyPointer(bool busy) override;
  std::string Caption() const override;
  void YieldToMessages() override;
  void WaitForDescriptors(const std::vector<int>& descriptors,
                          std::chrono::steady_clock::time_point until) override;

 private:
  MainScreen& window_;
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
