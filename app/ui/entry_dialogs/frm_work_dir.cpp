#include "app/ui/entry_dialogs/frm_work_dir.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <optional>

#include "app/ui/entry_dialogs/directory_exists.h"
#include "app/ui/entry_dialogs/frm_work_dir_texts.h"
#include "app/ui/widgets/dialog_frame.h"
#include "app/ui/widgets/directory_list_box.h"
#include "app/ui/widgets/drive_list_box.h"
#include "app/ui/widgets/qt_text.h"
#include "platform/dos/dos_paths.h"

namespace kavelto {
namespace {

namespace texts = work_dir_texts;

// Why the current directory of a drive ("d:") cannot be read; nullopt when it can.
std::optional<std::string> DriveError(const std::string& drive) {
  // A drive counts as ready when its current directory can be opened, so that directory is first
  // turned into a path of the host system.
  const auto host = platform::DosPathToHost(platform::CurDir(drive));
  if (!host) return std::make_error_code(std::errc::no_such_device).message();
  std::error_code error;
  // Creating the iterator opens the directory, which is the whole test; the error_code overload
  // reports failure without throwing.
  std::filesystem::directory_iterator(*host, error);
  if (error) return error.message();
  return std::nullopt;
}

}  // namespace

// The controls must exist before the captions and the starting path are set, since both write to
// them.
FrmWorkDir::FrmWorkDir(const ProgramState& state, Dialogs& dialogs, WorkDirCaller& caller, QWidget* parent)
    : QDialog(parent), state_(state), dialogs_(dialogs), caller_(caller) {
  setObjectName("FrmWorkDir");
  SetFixedDialogFrame(*this, 5100, 3360);
  CreateControls();
  TextArea->clear();
  CentreOnScreen(*this);
  SetCaptions();
  TakeStartingPath();
  CmdOk->setFocus();
}

void FrmWorkDir::CreateControls() {
  Label1 = PlaceControl(new QLabel(this), "Label1", {120, 120, 3495, 255});
  TextArea = PlaceControl(new QLineEdit(this), "TextArea", {120, 390, 3495, 315});
  DirList = PlaceControl(new DirectoryListBox(this), "DirList", {120, 780, 3495, 1800});
  Label2 = PlaceControl(new QLabel(this), "Label2", {120, 2640, 3495, 255});
  DriveList = PlaceControl(new DriveListBox(this), "DriveList", {120, 2910, 3495, 315});
  CmdOk = PlaceControl(new QPushButton(this), "CmdOk", {3780, 390, 1215, 375});
  CmdCancel = PlaceControl(new QPushButton(this), "CmdCancel", {3780, 870, 1215, 375});
  Label1->setBuddy(TextArea);
  Label2->setBuddy(DriveList);
  CmdOk->setDefault(true);
  // The drive list starts on the drive of the directory list, so the two agree from the beginning.
  DriveList->SetDrive(DirList->Path());

  // The keyboard order starts at OK, which has the focus at opening, then goes through Cancel and
  // the text field to the two lists.
  setTabOrder(CmdOk, CmdCancel);
  setTabOrder(CmdCancel, TextArea);
  setTabOrder(TextArea, DirList);
  setTabOrder(DirList, DriveList);

  TextArea->installEventFilter(this);
  connect(DirList, &DirectoryListBox::pathChanged, this, &FrmWorkDir::OnDirListChanged);
  connect(DriveList, &DriveListBox::driveChosen, this, &FrmWorkDir::OnDriveChosen);
  connect(CmdOk, &QPushButton::clicked, this, &FrmWorkDir::OnOk);
  connect(CmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmWorkDir::SetCaptions() {
  const Language language = state_.language;
  setWindowTitle(ToQString(texts::Title.In(language)));
  Label1->setText(ToQString(texts::Label1.In(language)));
  Label2->setText(ToQString(texts::Label2.In(language)));
  CmdOk->setText(ToQString(texts::CmdOk.In(language)));
  CmdCancel->setText(ToQString(texts::CmdCancel.In(language)));
}

// A starting path that does not exist stays in the text field while the lists
// keep showing the current directory.
void FrmWorkDir::TakeStartingPath() {
  std::string start = caller_.WorkDirText();
  if (start.empty()) start = DirList->Path();
  TextArea->setText(ToQString(start));
  if (start.empty()) return;
  static_cast<void>(platform::ChDir(start));
  DirList->SetPath(start);
}

// Picking a directory in the list replaces whatever was typed in the text field.
void FrmWorkDir::OnDirListChanged() {
  TextArea->setText(ToQString(DirList->Path()));
  DriveList->SetDrive(DirList->Path());
}

void FrmWorkDir::OnDriveChosen() {
  const std::string drive = DriveList->Drive();
  // The drive is tested before the directory list is touched, so a drive that is not ready leaves
  // the list and the text field as they were.
  if (const auto error = DriveError(drive)) {
    std::string text(texts::DriveNotReady.In(state_.language));
    if (state_.language == Language::USEnglish) text += "\r\n" + *error;
    dialogs_.MessageBox(text, MB_OK | MB_ICONSTOP);
    // Puts the drive list back on the drive that the directory list still shows.
    DriveList->SetDrive(DirList->Path());
    return;
  }
  DirList->SetPath(drive);
}

bool FrmWorkDir::eventFilter(QObject* watched, QEvent* event) {
  if (watched == TextArea && event->type() == QEvent::FocusOut) {
    // Only a move to another control of this dialog counts, not a switch of window.
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    // DirectoryExists stands last in the condition because it changes the current directory; with
    // a reason ruled out before it, it does not run. Text that names no directory leaves the list
    // where it is.
    const std::string text = ToStdString(TextArea->text());
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
        DirectoryExists(text, state_.ProgramDirectory)) {
      DirList->SetPath(text);
    }
  }
  return QDialog::eventFilter(watched, event);
}

void FrmWorkDir::OnOk() {
  const std::string path = ToStdString(TextArea->text());
  if (!path.empty() && !DirectoryExists(path, state_.ProgramDirectory)) {
    if (!AskToCreate(path)) {
      TextArea->setFocus();
      return;
    }
    // A folder that cannot be made is written back all the same.
    static_cast<void>(platform::MkDir(path));
  }
  caller_.SetWorkDirText(path);
  accept();
}

// The second button is the default, so pressing Enter at once answers No. Any answer but Yes
// counts as a refusal.
bool FrmWorkDir::AskToCreate(const std::string& path) {
  const Language language = state_.language;
  const std::string text = std::string(texts::CreateText1.In(language)) + '\n' + path + '\n' +
                           std::string(texts::CreateText2.In(language));
  return dialogs_.MessageBox(text, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == Answer::Yes;
}

}  // namespace kavelto
