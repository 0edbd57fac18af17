#pragma once
// FrmDesktopImport: the programs the desktop starts at login, a check box each,
// ticked unless the list already has the command or the desktop may not start
// it; below them the entries skipped and why, and the delays the list does not
// keep. Ok takes the ticked ones, Cancel (or Escape) none.

#include <QDialog>
#include <vector>

#include "app/common/language.h"
#include "app/startlist/desktop_import.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace kavelto {

class FrmDesktopImport : public QDialog {
  Q_OBJECT

 public:
  FrmDesktopImport(Language language, DesktopStartup startup, QWidget* parent = nullptr);

  // The entries whose boxes are ticked, in the desktop's order.
  std::vector<ImportableEntry> Chosen() const;

  QLabel* LblIntro;
  QScrollArea* EntryArea;
  std::vector<QCheckBox*> ChkEntries;  // ChkEntry0, ChkEntry1, ...
  QLabel* LblSkipped;
  QLabel* LblDelays;
  QPushButton* CmdOk;
  QPushButton* CmdCancel;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  DesktopStartup startup_;
};

}  // namespace kavelto
