#include "app/ui/entry_dialogs/add_program_to_list.h"

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

#include "app/startlist/list_operations.h"
#include "app/ui/entry_dialogs/program_entry_texts.h"
#include "app/ui/widgets/dialog_frame.h"
#include "app/ui/widgets/qt_text.h"

namespace kavelto {
namespace {

namespace texts = entry_texts;

const EntryDialogLayout kLayout{
    .width = 8070,
    .height = 2220,
    .label1 = {120, 150, 1935, 255},
    .programName = {2160, 90, 5775, 345},
    .label2 = {120, 540, 1935, 255},
    .programLocation = {2160, 510, 5775, 345},
    .browse = {7560, 480, 375, 375},
    .label3 = {120, 1020, 1935, 255},
    .workDir = {2160, 990, 5775, 345},
    .workDirButton = {7560, 960, 375, 375},
    .runStatus = {2640, 1380, 2415, 375},
    .activeStatus = {5520, 1380, 1575, 375},
    .picture1 = {900, 1500, 735, 555},
    .ok = {2160, 1800, 1455, 375},
    .cancel = {4140, 1800, 1455, 375},
    .verify = {6180, 1800, 1455, 375},
    .conditions = {7560, 1380, 375, 375},
    .browseName = "BtnBrowse",
    .workDirButtonName = "BtnWorkingDir",
    .okName = "Add_Ok",
    .cancelName = "Add_Cancel",
};

}  // namespace

// The public pointers are second names for controls the base constructor has already created; they
// own nothing.
AddProgramToList::AddProgramToList(const EntryDialogServices& services, QWidget* parent)
    : ProgramEntryDialog(services, kLayout, parent),
      BtnBrowse(browseButton_),
      BtnWorkingDir(workDirButton_),
      Add_Ok(okButton_),
      Add_Cancel(cancelButton_) {
  setObjectName("AddProgramToList");
  SetCommonCaptions();
  setWindowTitle(ToQString(In(texts::AddTitle)));
  RunStatus->setText(ToQString(In(texts::AddRunStatus)));
  CentreOnScreen(*this);
  // A new entry is minimized and active unless the user says otherwise.
  RunStatus->setChecked(true);
  // Ticking from code does not emit clicked, so these two lines leave the status line's hint
  // alone.
  ActiveStatus->setChecked(true);
  ProgramName->installEventFilter(this);
  ProgramLocation->installEventFilter(this);
}

bool AddProgramToList::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    if (watched == ProgramName)
      ShowHint(texts::HintProgramName);
    else if (watched == ProgramLocation)
      ShowHint(texts::HintProgramLocation);
  }
  // The event is passed on even after a hint, because the field still has to handle its own focus
  // change.
  return ProgramEntryDialog::eventFilter(watched, event);
}

// Moving the focus to the name field also brings up that field's hint through eventFilter.
void AddProgramToList::AfterBrowse() { ProgramName->setFocus(); }

// The check boxes, the conditions and the icon keep their state for the next entry.
void AddProgramToList::OnOk() {
  if (!Validate(texts::AddNoName)) return;
  AddEntry(services_.state, ToStdString(ProgramName->text()), ToStdString(ProgramLocation->text()),
           ActiveChoice(), StartChoice(), ToStdString(WorkDir->text()), Conditions());
  services_.host.ShowList();
  ProgramName->clear();
  ProgramLocation->clear();
  WorkDir->clear();
  ProgramName->setFocus();
}

}  // namespace kavelto
