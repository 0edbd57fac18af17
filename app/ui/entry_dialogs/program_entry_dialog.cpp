#include "app/ui/entry_dialogs/program_entry_dialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>

#include "app/ui/conditions/frm_conditions.h"
#include "app/ui/entry_dialogs/frm_work_dir.h"
#include "app/ui/entry_dialogs/program_entry_texts.h"
#include "app/ui/widgets/conditions_picture.h"
#include "app/ui/widgets/dialog_frame.h"
#include "app/ui/widgets/program_icon.h"
#include "app/ui/widgets/qt_text.h"

// The pictures of the two picture buttons, 16-colour images of 20 x 20 pixels:
// a page under a magnifier (browse for the program) and a folder (choose the
// working directory).
#include "app/ui/entry_dialogs/pictures/browse.xpm"
#include "app/ui/entry_dialogs/pictures/work_dir.xpm"

namespace kavelto {
namespace {

namespace texts = entry_texts;

QToolButton* PictureButton(QWidget* parent, const char* name, QRect twips, const QPixmap& picture) {
  auto* button = PlaceControl(new QToolButton(parent), name, twips);
  button->setIcon(picture);
  button->setIconSize(picture.size());
  return button;
}

}  // namespace

// CreateControls must run first, because the steps after it use the control pointers. Captions are
// left to the derived constructors.
ProgramEntryDialog::ProgramEntryDialog(const EntryDialogServices& services, const EntryDialogLayout& layout,
                                       QWidget* parent)
    : QDialog(parent), services_(services) {
  SetFixedDialogFrame(*this, layout.width, layout.height);
  CreateControls(layout);
  SetTabOrder();
  ProgramName->setFocus();
  Connect();
}

void ProgramEntryDialog::CreateControls(const EntryDialogLayout& layout) {
  Label1 = PlaceControl(new QLabel(this), "Label1", layout.label1);
  ProgramName = PlaceControl(new QLineEdit(this), "ProgramName", layout.programName);
  Label2 = PlaceControl(new QLabel(this), "Label2", layout.label2);
  ProgramLocation = PlaceControl(new QLineEdit(this), "ProgramLocation", layout.programLocation);
  browseButton_ = PictureButton(this, layout.browseName, layout.browse, QPixmap(browse_xpm));
  Label3 = PlaceControl(new QLabel(this), "Label3", layout.label3);
  WorkDir = PlaceControl(new QLineEdit(this), "WorkDir", layout.workDir);
  workDirButton_ = PictureButton(this, layout.workDirButtonName, layout.workDirButton, QPixmap(work_dir_xpm));
  RunStatus = PlaceControl(new QCheckBox(this), "RunStatus", layout.runStatus);
  ActiveStatus = PlaceControl(new QCheckBox(this), "ActiveStatus", layout.activeStatus);
  Picture1 = PlaceControl(new QLabel(this), "Picture1", layout.picture1);
  Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  okButton_ = PlaceControl(new QPushButton(this), layout.okName, layout.ok);
  cancelButton_ = PlaceControl(new QPushButton(this), layout.cancelName, layout.cancel);
  Command3D1 = PlaceControl(new QPushButton(this), "Command3D1", layout.verify);
  BtnConditions = PictureButton(this, "BtnConditions", layout.conditions, ConditionsPicture());
  // "&&" in a label shows one ampersand only when the label has a buddy.
  Label1->setBuddy(ProgramName);
  Label2->setBuddy(ProgramLocation);
  Label3->setBuddy(WorkDir);
  // Enter reaches OK through the shortcut below, whichever button has the focus.
  for (QPushButton* button : {okButton_, cancelButton_, Command3D1}) button->setAutoDefault(false);
  okButton_->setDefault(true);
}

// The picture buttons come last, so that the keyboard reaches them too.
void ProgramEntryDialog::SetTabOrder() {
  QWidget* const order[] = {ProgramName,   ProgramLocation, WorkDir,       RunStatus,
                            ActiveStatus,  okButton_,       cancelButton_, Command3D1,
                            browseButton_, workDirButton_,  BtnConditions};
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
}

void ProgramEntryDialog::Connect() {
  for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
    connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this, [this] { OnOk(); });
  }
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QDialog::reject);
  connect(okButton_, &QPushButton::clicked, this, [this] { OnOk(); });
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
  connect(Command3D1, &QPushButton::clicked, this, &ProgramEntryDialog::Verify);
  connect(browseButton_, &QToolButton::clicked, this, &ProgramEntryDialog::BrowseForProgram);
  connect(workDirButton_, &QToolButton::clicked, this, &ProgramEntryDialog::ChooseWorkDir);
  connect(BtnConditions, &QToolButton::clicked, this, &ProgramEntryDialog::ChooseConditions);
  connect(RunStatus, &QCheckBox::clicked, this, [this] { ShowHint(texts::HintRunStatus); });
  connect(ActiveStatus, &QCheckBox::clicked, this, [this] { ShowHint(texts::HintActiveStatus); });
}

void ProgramEntryDialog::SetCommonCaptions() {
  Label1->setText(ToQString(In(texts::Label1)));
  Label2->setText(ToQString(In(texts::Label2)));
  Label3->setText(ToQString(In(texts::Label3)));
  ActiveStatus->setText(ToQString(In(texts::ActiveStatus)));
  okButton_->setText(ToQString(In(texts::Ok)));
  cancelButton_->setText(ToQString(In(texts::Cancel)));
  Command3D1->setText(ToQString(In(texts::Verify)));
  SetConditions(conditions_);
}

// FrmWorkDir reads this when it opens, to find its starting path.
std::string ProgramEntryDialog::WorkDirText() const { return ToStdString(WorkDir->text()); }

// FrmWorkDir calls this on OK; if the chooser is cancelled the field keeps its text.
void ProgramEntryDialog::SetWorkDirText(std::string_view text) { WorkDir->setText(ToQString(text)); }

// The name is checked first, so with both fields empty a single message appears, the one about the
// name. The caller passes that message because the two dialogs word it for their own case. A field
// holding just blanks is not empty and passes.
bool ProgramEntryDialog::Validate(const Text& noNameMessage) {
  const Text* message = ProgramName->text().isEmpty()       ? &noNameMessage
                        : ProgramLocation->text().isEmpty() ? &texts::NoCommandLine
                                                            : nullptr;
  if (message) services_.dialogs.MessageBox(In(*message), MB_OK | MB_ICONSTOP);
  return !message;
}

void ProgramEntryDialog::ShowHint(const Text& hint) { services_.host.ShowStatus(In(hint)); }

void ProgramEntryDialog::BrowseForProgram() {
  FileDialogRequest request;
  request.filter = texts::ProgramFilter(services_.state.language);
  request.defaultExt = "exe";
  request.title = In(texts::FileDialogTitle);
  // The derived class decides where the file dialog opens: the add dialog gives an empty folder,
  // the edit dialog the one in its command line.
  request.initialDir = BrowseFolder();
  const auto chosen = services_.dialogs.OpenFileName(request);
  // Cancelling the file dialog leaves the command line and the icon unchanged.
  if (!chosen) return;
  // A name with blanks is quoted, so that it stays one program when started.
  const bool blanks = chosen->find_first_of(" \t") != std::string::npos;
  // So c:\my apps\tool.exe goes into the field inside double quotes, while c:\apps\tool.exe goes
  // in as it is. The icon below is looked up with the bare name, because the quotes belong to the
  // command line and not to the file.
  ProgramLocation->setText(ToQString(blanks ? '"' + *chosen + '"' : *chosen));
  ShowProgramIcon(*Picture1, *chosen);
  AfterBrowse();
}

void ProgramEntryDialog::ChooseWorkDir() {
  // The dialog is passed twice: as the caller whose WorkDir field is read and written, and as the
  // parent window.
  FrmWorkDir chooser(services_.state, services_.dialogs, *this, this);
  chooser.exec();
}

EntrySwitch ProgramEntryDialog::ActiveChoice() const {
  return ActiveStatus->isChecked() ? EntrySwitch::On : EntrySwitch::Off;
}

// The box has two states, so the result is Minimized or Normal and nothing else. OK and Verify
// both use it, which makes a trial start in the same window state as the saved entry.
WindowState ProgramEntryDialog::StartChoice() const {
  return RunStatus->isChecked() ? WindowState::Minimized : WindowState::Normal;
}

void ProgramEntryDialog::SetConditions(const EntryConditions& conditions) {
  conditions_ = conditions;
  BtnConditions->setToolTip(ToQString(std::string(In(texts::ConditionsTip)) + "\n" +
                                      ConditionsText(conditions, services_.state.language)));
}

void ProgramEntryDialog::ChooseConditions() {
  ShowHint(texts::HintConditions);
  FrmConditions chooser(conditions_, services_.state.language, this);
  if (chooser.exec() == QDialog::Accepted) SetConditions(chooser.Conditions());
}

// Uses the fields as they stand, without Validate and without storing anything, so a command line
// can be tried before it has a name.
void ProgramEntryDialog::Verify() {
  // Calling an empty std::function would throw, so without a verify service the button does
  // nothing.
  if (services_.verify) {
    services_.verify(ToStdString(ProgramLocation->text()), StartChoice(), ToStdString(WorkDir->text()));
  }
}

}  // namespace kavelto
