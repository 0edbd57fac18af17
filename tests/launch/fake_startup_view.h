#pragma once
// A StartupView for tests: keeps the last screen it was shown and the modal
// steps in order, answers the countdown as told, and can fail the showing of
// the settings or of the list the way a broken step would.

#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/launch/startup_view.h"
#include "app/startlist/program_state.h"

namespace kavelto::testing {

class FakeStartupView : public StartupView {
 public:
  enum class Part { Settings, List };

  explicit FakeStartupView(const ProgramState& state) : state_(state) {}

  StartupScreen screen;
  // The modal steps (and the start-up hooks, which tests add here) in order.
  std::vector<std::string> steps;
  bool countdownCancelled = false;
  std::string caption = "Kavelto - c:\\list.stp";
  // The part whose showing throws a std::system_error with this code, if any.
  std::optional<Part> failingPart;
  std::error_code failure = std::make_error_code(std::errc::permission_denied);
  // What the program state held when the settings were last shown.
  int loadInProgressAtSettings = -1;
  int confirmDeleteAtSettings = -1;
  // The list's length when it was last shown.
  int listShown = -1;

  void Show(const StartupScreen& next) override {
    const bool settings = next.settingsReads != screen.settingsReads;
    const bool list = next.listReads != screen.listReads;
    screen = next;
    if (settings) {
      loadInProgressAtSettings = state_.LoadInProgress;
      confirmDeleteAtSettings = state_.settings.ConfirmDelete;
      caption = next.title;
      if (failingPart == Part::Settings) throw std::system_error(failure);
    }
    if (list) {
      listShown = state_.list.Count();
      if (failingPart == Part::List) throw std::system_error(failure);
    }
  }
  std::string Caption() const override { return caption; }
  void VerifyPassword() override { steps.push_back("VerifyPassword"); }
  bool RunCountdown() override {
    steps.push_back("RunCountdown");
    return countdownCancelled;
  }

 private:
  const ProgramState& state_;
};

}  // namespace kavelto::testing
