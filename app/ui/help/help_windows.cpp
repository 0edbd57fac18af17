#include "app/ui/help/help_windows.h"

#include <QApplication>
#include <QWindow>

namespace kavelto {

HelpWindows::HelpWindows(const ProgramState& state, QWidget* owner) : state_(state), owner_(owner) {
  texts_.Build(state.language);
}

HelpWindows::~HelpWindows() {
  delete moreHelp_;
  delete help_;
}

void HelpWindows::ShowHelp() {
  if (!help_) {
    help_ = new Help(
        state_.language, [this](HelpTopic topic) { ShowTopic(topic); }, [this] { HideBoth(); }, owner_);
    help_->setAttribute(Qt::WA_DeleteOnClose);  // closing it unloads it
  }
  ShowModeless(help_);
}

void HelpWindows::ShowTopic(HelpTopic topic) {
  if (!moreHelp_) {
    moreHelp_ = new MoreHelp(owner_);
    moreHelp_->setAttribute(Qt::WA_DeleteOnClose);
  }
  moreHelp_->ShowText(texts_.Of(topic), state_.language);
  ShowModeless(moreHelp_);
}

void HelpWindows::HideBoth() {
  if (moreHelp_) moreHelp_->hide();
  if (help_) help_->hide();
}

// Opened from inside a modal dialog (F1 there), a help window stays usable while
// the dialog is up: as a transient window of the dialog it is not blocked by it.
void HelpWindows::ShowModeless(QWidget* window) {
  window->show();
  QWidget* above = QApplication::activeModalWidget();
  if (!above) above = owner_;
  if (QWindow* handle = window->windowHandle()) {
    handle->setTransientParent(above ? above->windowHandle() : nullptr);
  }
  window->raise();
  window->activateWindow();
}

}  // namespace kavelto
