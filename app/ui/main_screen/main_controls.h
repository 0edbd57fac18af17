#pragma once
// The main window's controls, named as the program names them; each carries
// its name as its objectName. The menu bar's items are MainMenus.

#include "app/ui/widgets/status_panel.h"

class QComboBox;
class QFrame;
class QLabel;
class QProgressBar;
class QToolButton;
class QWidget;

namespace kavelto {

class ListColumn;
class StartupListModel;

struct MainControls {
  // Toolbar strip and its controls.
  QFrame* Panel3D1;
  QToolButton* BtnOpen;
  QToolButton* Save;
  QComboBox* Combo1;
  QToolButton* AddRecord;
  QToolButton* EditRecord;
  QToolButton* RemoveRecord;
  QToolButton* ClearList;
  QToolButton* Start;
  QToolButton* HelpMe;
  QProgressBar* MeterBar1;
  QLabel* AppIcon;
  QLabel* VersionId;
  // Column headings and columns.
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  ListColumn* List1;
  ListColumn* List2;
  ListColumn* List3;
  ListColumn* List4;
  ListColumn* List5;
  StatusPanel* StatusLine;
  QLabel* SystemTime;
};

// The controls at their places on client, in their tab order; the columns
// view one field each of list.
MainControls PlaceMainControls(QWidget* client, StartupListModel& list);

}  // namespace kavelto
