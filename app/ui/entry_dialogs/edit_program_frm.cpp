#include "app/ui/entry_dialogs/edit_program_frm.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/launch/program_to_start.h"
#include "app/startlist/list_operations.h"
#include "app/ui/entry_dialogs/program_entry_texts.h"
#include "app/ui/widgets/dialog_frame.h"
#include "app/ui/widgets/program_icon.h"
#include "app/ui/widgets/qt_text.h"

namespace kavelto {
namespace {

namespace texts = entry_texts;

const EntryDialogLayout kLayout{
    .width = 8040,
    .height = 2160,
    .label1 = {120, 120, 1935, 255},
    .programName = {2160, 60, 5775, 345},
    .label2 = {120, 540, 1935, 255},
    .programLocation = {2160, 480, 5775, 375},
    .browse = {7560, 480, 375, 375},
    .label3 = {120, 960, 1935, 255},
    .workDir = {2160, 960, 5775, 345},
    .workDirButton = {7560, 960, 375, 375},
    .runStatus = {3060, 1350, 2415, 375},
    .activeStatus = {5580, 1350, 1455, 375},
    .picture1 = {900, 1320, 915, 735},
    .ok = {2220, 1740, 1455, 375},
    .cancel = {4200, 1740, 1455, 375},
    .verify = {6120, 1740, 1455, 375},
    .conditions = {7560, 1350, 375, 375},
    .browseName = "Browse",
    .workDirButtonName = "BtnOpen",
    .okName = "Edit_Ok",
    .cancelName = "Edit_Cancel",
};

}  // namespace

std::string BrowseFolderOf(std::string_view commandLine) {
  const auto last = commandLine.rfind('\\');
  if (last == std::string_view::npos) return {};
  const auto first = commandLine.find_first_not_of('\\');
  // For \tool.exe the last backslash is at 0 and the first other character at 1, so nothing lies
  // between them. Text made of backslashes alone ends here too, since npos is larger than any
  // position.
  if (first >= last) return {};
  return std::string(commandLine.substr(first, last - first));
}

EditProgramFrm::EditProgramFrm(const EntryDialogServices& services, int row, QWidget* parent)
    : ProgramEntryDialog(services, kLayout, parent),
      Browse(browseButton_),
      BtnOpen(workDirButton_),
      Edit_Ok(okButton_),
      Edit_Cancel(cancelButton_),
      row_(row) {
  setObjectName("EditProgramFrm");
  SetCommonCaptions();
  RunStatus->setText(ToQString(In(texts::EditRunStatus)));
  CentreOnScreen(*this);
  // Rows count from zero but the title counts from one, so row 0 is shown as 1.
  setWindowTitle(ToQString(In(texts::EditTitle)) + QString::number(row + 1));
  // Every change of these fields, also the filling below, shows its hint.
  connect(ProgramName, &QLineEdit::textChanged, this, [this] { ShowHint(texts::HintProgramName); });
  connect(ProgramLocation, &QLineEdit::textChanged, this, [this] { ShowHint(texts::HintProgramLocation); });
  // at() throws std::out_of_range for a row that does not exist; a negative row becomes a huge
  // index and throws as well.
  Fill(services.state.list.entries.at(static_cast<std::size_t>(row)));
}

void EditProgramFrm::Fill(const ProgramEntry& entry) {
  ProgramName->setText(ToQString(entry.ProgramDescription));
  ProgramLocation->setText(ToQString(entry.ProgramPath));
  WorkDir->setText(ToQString(entry.WorkingDirectory));
  RunStatus->setChecked(entry.ProgramStart == kMin);
  ActiveStatus->setChecked(entry.IsActive());
  ShowProgramIcon(*Picture1, IconFileOf(entry.ProgramPath));
  SetConditions(entry.conditions);
}

std::string EditProgramFrm::BrowseFolder() const {
  return BrowseFolderOf(IconFileOf(ToStdString(ProgramLocation->text())));
}

void EditProgramFrm::OnOk() {
  if (!Validate(texts::EditNoName)) return;
  ReplaceEntry(services_.state, row_, ToStdString(ProgramName->text()), ToStdString(ProgramLocation->text()),
               ActiveChoice(), StartChoice(), ToStdString(WorkDir->text()));
  kavelto::SetConditions(services_.state, row_, Conditions());
  services_.host.ShowList();
  ProgramName->clear();
  ProgramLocation->clear();
  accept();
}

}  // namespace kavelto
