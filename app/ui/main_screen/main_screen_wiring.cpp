// Which command each control and gesture of the main window runs.

#include <QComboBox>
#include <QMenu>
#include <QScrollBar>
#include <QToolButton>

#include "app/startlist/list_operations.h"
#include "app/ui/main_screen/main_screen.h"
#include "app/ui/main_screen/main_screen_texts.h"
#include "app/ui/widgets/list_column.h"

namespace kavelto {

void MainScreen::ConnectToolbar() {
  connect(BtnOpen, &QToolButton::clicked, this, &MainScreen::openAsked);
  connect(Save, &QToolButton::clicked, this, &MainScreen::OnSave);
  connect(AddRecord, &QToolButton::clicked, this, &MainScreen::OnAdd);
  connect(EditRecord, &QToolButton::clicked, this, &MainScreen::OnEdit);
  connect(RemoveRecord, &QToolButton::clicked, this, &MainScreen::RemoveSelected);
  connect(ClearList, &QToolButton::clicked, this, &MainScreen::ClearWithConfirm);
  connect(Start, &QToolButton::clicked, this, &MainScreen::RunList);
  connect(Combo1, &QComboBox::currentIndexChanged, this, &MainScreen::OnLanguageListChosen);
  Combo1->installEventFilter(this);
  connect(MnuLangueUS, &QAction::triggered, this, &MainScreen::SetEnglish);
  connect(MnuLangueFr, &QAction::triggered, this, &MainScreen::SetFrench);
}

void MainScreen::ConnectColumns() {
  ListColumn* const visible[] = {List1, List2, List3, List4};
  for (ListColumn* column : visible) {
    connect(column, &ListColumn::currentRowChanged, this, &MainScreen::OnRowSelected);
    connect(column, &ListColumn::commandKeyPressed, this,
            [this, column](int key) { OnColumnKey(column, key); });
    // The columns scroll together, so a row stays one line across the window.
    for (ListColumn* other : visible) {
      if (other == column) continue;
      connect(column->verticalScrollBar(), &QScrollBar::valueChanged, other->verticalScrollBar(),
              &QScrollBar::setValue);
    }
  }
  connect(List1, &ListColumn::rightPressed, this, &MainScreen::OnMoveModeOn);
  connect(List1, &ListColumn::leftPressed, this, &MainScreen::OnMoveStep);
  connect(List1, &ListColumn::doubleClicked, this, &MainScreen::RemoveSelected);
  connect(List2, &ListColumn::rightPressed, MnuList, [this](QPoint at) { MnuList->popup(at); });
  connect(List2, &ListColumn::doubleClicked, this, &MainScreen::OnEdit);
  connect(List3, &ListColumn::doubleClicked, this, [this] { OnToggle(ToggleActive); });
  connect(List4, &ListColumn::doubleClicked, this, [this] { OnToggle(ToggleRunState); });
}

void MainScreen::OnColumnKey(ListColumn* column, int key) {
  switch (key) {
    case Qt::Key_Delete:
      RemoveSelected();
      break;
    case Qt::Key_Insert:
      OnAdd();
      break;
    case Qt::Key_Return:
      OnEdit();
      break;
    case Qt::Key_Space:
      if (column == List3) OnToggle(ToggleActive);
      if (column == List4) OnToggle(ToggleRunState);
      break;
  }
}

void MainScreen::RegisterHints() {
  const auto hint = [this](QObject* control, const Text& text) {
    hints_[control] = &text;
    control->installEventFilter(this);
  };
  hint(AddRecord, main_texts::HintAddRecord);
  hint(EditRecord, main_texts::HintEditRecord);
  hint(RemoveRecord, main_texts::HintRemoveRecord);
  hint(ClearList, main_texts::HintClearList);
  hint(Start, main_texts::HintStart);
  hint(HelpMe, main_texts::HintHelpMe);
  hint(BtnOpen, main_texts::HintBtnOpen);
  hint(Save, main_texts::HintSave);
  hint(List1->viewport(), main_texts::HintList1);
  hint(List2->viewport(), main_texts::HintList2);
  hint(List3->viewport(), main_texts::HintList3);
  hint(List4->viewport(), main_texts::HintList4);

  const auto menuHint = [this](QMenu* menu, const Text& text) {
    connect(menu, &QMenu::aboutToShow, this, [this, &text] { ShowStatus(In(text)); });
  };
  menuHint(MnuFile, main_texts::HintMnuFile);
  menuHint(MnuList, main_texts::HintMnuList);
  menuHint(MnuOption, main_texts::HintMnuOption);
  menuHint(MnuHelp, main_texts::HintMnuHelp);
}

}  // namespace kavelto
