#pragma once
// What the start-up sequence needs of the main window, and nothing more: the
// sequence works out what the window shows (StartupScreen) and hands it over
// after each step; the window draws what changed. Tests keep what was shown.

#include <string>
#include <string_view>

#include "app/common/language.h"

namespace kavelto {

struct StartupScreen {
  // On screen: centred, captions in the current language, meter hidden, and
  // the program's version shown.
  bool shown = false;
  std::string_view version;
  // How many loads of the configuration began: at each the window first takes
  // its pending messages (it paints), then fills the language list afresh.
  int loads = 0;
  // The busy pointer, on while the configuration loads.
  bool busy = false;
  // How many times the settings were read: each read checks the Options menu's
  // items from the settings, applies the language and sets the title.
  int settingsReads = 0;
  Language language = Language::USEnglish;
  std::string title;  // names the list
  // How many times the list was read: each read redraws the columns.
  int listReads = 0;

  bool operator==(const StartupScreen&) const = default;
};

class StartupView {
 public:
  virtual ~StartupView() = default;

  virtual void Show(const StartupScreen& screen) = 0;
  virtual std::string Caption() const = 0;  // the current title, for the close question

  // Modal windows of the load: the password prompt returns only after a right
  // password; the countdown returns true when the user cancelled it.
  virtual void VerifyPassword() = 0;
  virtual bool RunCountdown() = 0;
};

}  // namespace kavelto
