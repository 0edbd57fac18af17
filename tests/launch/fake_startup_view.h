#pragma once
// A StartupView for tests: records every call in order, answers the countdown
// as told, and can fail one call the way a broken step would.

#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/launch/startup_view.h"
#include "app/startlist/program_state.h"

namespace kavelto::testing {

class FakeStartupView : public StartupView {
 public:
  explicit FakeStartupView(const ProgramState& state) : state_(state) {}

  std::vector<std::string> calls;
  bool countdownCancelled = false;
  std::string caption = "Kavelto - c:\\list.stp";
  // The call that throws a std::system_error with this code, if any.
  std::optional<std::string> failingCall;
  std::error_code failure = std::make_error_code(std::errc::permission_denied);
  // What the program state held when the language was applied.
  int loadInProgressAtApplyLanguage = -1;
  int confirmDeleteAtShowOptionChecks = -1;

  void SetMainCaptions() override { Record("SetMainCaptions"); }
  void CentreOnScreen() override { Record("CentreOnScreen"); }
  void HideMeter() override { Record("HideMeter"); }
  void ShowWindow() override { Record("ShowWindow"); }
  void SetVersionText(std::string_view version) override { Record("SetVersionText " + std::string(version)); }
  void YieldToMessages() override { Record("YieldToMessages"); }
  void SetBusyPointer(bool busy) override { Record(busy ? "SetBusyPointer on" : "SetBusyPointer off"); }
  void FillLanguageList() override { Record("FillLanguageList"); }
  void ShowOptionChecks() override {
    confirmDeleteAtShowOptionChecks = state_.settings.ConfirmDelete;
    Record("ShowOptionChecks");
  }
  void ApplyLanguage(Language language) override {
    loadInProgressAtApplyLanguage = state_.LoadInProgress;
    Record(language == Language::French ? "ApplyLanguage FR" : "ApplyLanguage US");
  }
  void SetTitle(std::string_view title) override {
    caption = title;
    Record("SetTitle " + caption);
  }
  std::string Caption() const override { return caption; }
  void ShowList() override { Record("ShowList " + std::to_string(state_.list.Count())); }
  void VerifyPassword() override { Record("VerifyPassword"); }
  bool RunCountdown() override {
    Record("RunCountdown");
    return countdownCancelled;
  }

  // The recorded calls that start with prefix.
  std::vector<std::string> CallsStartingWith(std::string_view prefix) const {
    std::vector<std::string> found;
    for (const auto& call : calls) {
      if (call.starts_with(prefix)) found.push_back(call);
    }
    return found;
  }

 private:
  void Record(std::string call) {
    const bool fails = failingCall && call.starts_with(*failingCall);
    calls.push_back(std::move(call));
    if (fails) throw std::system_error(failure);
  }

  const ProgramState& state_;
};

}  // namespace kavelto::testing
