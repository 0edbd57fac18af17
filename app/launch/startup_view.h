#pragma once
// What the start-up sequence needs of the main window, and nothing more. The
// main window implements it; tests record the calls.

#include <string>
#include <string_view>

#include "app/common/language.h"

namespace kavelto {

class StartupView {
 public:
  virtual ~StartupView() = default;

  // Load handler: captions in the current language, centred, meter hidden, shown.
  virtual void SetMainCaptions() = 0;
  virtual void CentreOnScreen() = 0;
  virtual void HideMeter() = 0;
  virtual void ShowWindow() = 0;
  virtual void SetVersionText(std::string_view version) = 0;

  // Configuration load.
  virtual void YieldToMessages() = 0;  // lets pending window messages run
  virtual void SetBusyPointer(bool busy) = 0;
  virtual void FillLanguageList() = 0;                // Combo1: "Us English", "Francais"
  virtual void ShowOptionChecks() = 0;                // the Options menu's check marks from the settings
  virtual void ApplyLanguage(Language language) = 0;  // SetFrench or SetEnglish
  virtual void SetTitle(std::string_view title) = 0;
  virtual std::string Caption() const = 0;  // the current title, for the close question
  virtual void ShowList() = 0;              // redraw the columns from the list

  // Modal windows of the load: the password prompt returns only after a right
  // password; the countdown returns true when the user cancelled it.
  virtual void VerifyPassword() = 0;
  virtual bool RunCountdown() = 0;
};

}  // namespace kavelto
