// Which command each control and gesture of the main window runs.

#include <QComboBox>
#include <QScrollBar>
#include <QToolButton>

#include "app/ui/list_column.h"
#include "app/ui/main_screen.h"
#include "app/ui/main_screen_texts.h"

namespace kavelto {

void MainScreen::ConnectToolbar() {
  connect(BtnOpen, &QToolButton::clicked, this, &MainScreen::OnOpen);
  connect(Save, &QToolButton::clicked, this, &MainScreen::OnSave);
  // This signal also fires when code changes the index, not only when the user does.
  connect(Combo1, &QComboBox::currentIndexChanged, this, &MainScreen::OnLanguageListChosen);
  Combo1->installEventFilter(this);
  connect(MnuLangueUS, &QAction::triggered, this, [this] { ApplyLanguage(Language::USEnglish); });
  connect(MnuLangueFr, &QAction::triggered, this, [this] { ApplyLanguage(Language::French); });
}

void MainScreen::ConnectColumns() {
  ListColumn* const visible[] = {List1, List2, List3, List4};
  for (ListColumn* column : visible) {
    connect(column, &QListWidget::currentRowChanged, this, &MainScreen::OnRowSelected);
    // The columns scroll together, so a row stays one line across the window.
    for (ListColumn* other : visible) {
      // Each of the four columns drives the other three, twelve connections in all. The circle
      // ends by itself, because setValue with the value a bar already has emits no valueChanged.
      if (other == column) continue;
      connect(column->verticalScrollBar(), &QScrollBar::valueChanged,
              other->verticalScrollBar(), &QScrollBar::setValue);
    }
  }
}

void MainScreen::RegisterHints() {
  const auto hint = [this](QObject* control, const Text& text) {
    // Only the address is kept, so the text must outlive the entry in hints_; a temporary would
    // leave a dangling pointer.
    hints_[control] = &text;
    control->installEventFilter(this);
  };
  hint(BtnOpen, main_texts::HintBtnOpen);
  hint(Save, main_texts::HintSave);
  // For the lists the viewport is registered, because mouse events over a scroll area arrive there
  // and not at the list widget.
  hint(List1->viewport(), main_texts::HintList1);
  hint(List2->viewport(), main_texts::HintList2);
  hint(List3->viewport(), main_texts::HintList3);
  hint(List4->viewport(), main_texts::HintList4);
}

}  // namespace kavelto
