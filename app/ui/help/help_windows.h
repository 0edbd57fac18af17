#pragma once
// The two help windows and the topic texts they show. Both windows are modeless:
// opening them returns at once. A window closed through its system menu is
// unloaded, so the next opening loads it afresh (Help then takes the captions of
// the language of that moment); BtnHelpIcon only hides both, so they keep what
// they had.

#include <QPointer>

#include "app/common/language.h"
#include "app/startlist/program_state.h"
#include "app/ui/help/help_topics.h"
#include "app/ui/help/help_window.h"
#include "app/ui/help/more_help.h"

namespace kavelto {

class HelpWindows {
 public:
  // owner: the window the help windows stay with (the main window; may be null).
  HelpWindows(const ProgramState& state, QWidget* owner = nullptr);
  ~HelpWindows();
  HelpWindows(const HelpWindows&) = delete;
  HelpWindows& operator=(const HelpWindows&) = delete;

  // Rebuilds the topic texts; called each time a language is set.
  void BuildTexts(Language language) { texts_.Build(language); }
  const HelpTexts& Texts() const { return texts_; }

  // Shows Help, loading it first when it is not loaded.
  void ShowHelp();
  // Copies the topic's text into LblHelp and shows MoreHelp.
  void ShowTopic(HelpTopic topic);
  // BtnHelpIcon: hides MoreHelp, then Help.
  void HideBoth();

  // The loaded windows, or null.
  Help* HelpWindow() const { return help_; }
  MoreHelp* MoreHelpWindow() const { return moreHelp_; }

 private:
  void ShowModeless(QWidget* window);

  const ProgramState& state_;
  QWidget* owner_;
  HelpTexts texts_;
  QPointer<Help> help_;
  QPointer<MoreHelp> moreHelp_;
};

}  // namespace kavelto
