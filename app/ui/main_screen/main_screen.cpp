#include "app/ui/main_screen/main_screen.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QProgressBar>
#include <QScrollBar>

#include "app/ui/main_screen/main_captions.h"
#include "app/ui/security/verify_password.h"
#include "app/ui/sign_on/sign_on.h"
#include "app/ui/widgets/list_column.h"
#include "app/ui/widgets/qt_text.h"
#include "app/ui/widgets/startup_list_model.h"
#include "app/ui/widgets/twips.h"
#include "platform/system/end_program.h"

namespace kavelto {

MainScreen::MainScreen(ProgramState& state, Dialogs& dialogs, const WindowServices& services, QWidget* parent)
    : QMainWindow(parent), state_(state), dialogs_(dialogs), services_(services) {
  setObjectName("MainScreen");
  setWindowTitle(ToQString(kApplicationTitle));

  auto* client = new QWidget(this);
  client->setObjectName("MainScreenClient");
  client->setFixedSize(TwipsToPixels(9105), TwipsToPixels(3495));
  client->setMouseTracking(true);
  client->installEventFilter(this);
  setCentralWidget(client);
  // The window keeps its size: the controls have fixed places.
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  CreateToolbar(client);
  CreateColumns(client);
  CreateStatusPanels(client);
  CreateMenus();
  ConnectToolbar();
  ConnectColumns();
  RegisterHints();
  ConnectHelp();
  List1->setFocus();
}

void MainScreen::SetMainCaptions() {
  using namespace main_captions;
  const auto set = [this](QAction* action, const Text& text) { action->setText(ToQString(In(text))); };
  set(MnuFile->menuAction(), main_captions::MnuFile);
  set(MnuOpen, main_captions::MnuOpen);
  set(MnuSaveAs, main_captions::MnuSaveAs);
  set(MnuDefault, main_captions::MnuDefault);
  set(MnuExit, main_captions::MnuExit);
  set(MnuList->menuAction(), main_captions::MnuList);
  set(MnuStart, main_captions::MnuStart);
  set(MnuAdd, main_captions::MnuAdd);
  set(MnuEdit, main_captions::MnuEdit);
  set(MnuRemove, main_captions::MnuRemove);
  set(MnuClear, main_captions::MnuClear);
  set(MenuSave, main_captions::MenuSave);
  set(MnuOption->menuAction(), main_captions::MnuOption);
  set(MnuConfirmDelete, main_captions::MnuConfirmDelete);
  set(MnuConfirmExit, main_captions::MnuConfirmExit);
  set(MnuConfirmMove, main_captions::MnuConfirmMove);
  set(MnuProgMan, main_captions::MnuProgMan);
  set(MnuSaveOnExit, main_captions::MnuSaveOnExit);
  set(MnuTimeOut->menuAction(), main_captions::MnuTimeOut);
  set(MnuLangue->menuAction(), main_captions::MnuLangue);
  set(MnuLangueUS, main_captions::MnuLangueUS);
  set(MnuLangueFr, main_captions::MnuLangueFr);
  SetSecurityCaptions();
  SetDesktopCaptions();
  set(MnuDown, main_captions::MnuDown);
  set(MnuHelp->menuAction(), main_captions::MnuHelp);
  set(MnuHelpX, main_captions::MnuHelpX);
  set(MnuAbout, main_captions::MnuAbout);
  set(MnuReadMe, main_captions::MnuReadMe);
  Label1->setText(ShownCaption(In(main_captions::Label1)));
  Label2->setText(ShownCaption(In(main_captions::Label2)));
  Label3->setText(ShownCaption(In(main_captions::Label3)));
  Label4->setText(ShownCaption(In(main_captions::Label4)));
}

void MainScreen::SetBusyPointer(bool busy) {
  if (busy)
    setCursor(Qt::WaitCursor);
  else
    unsetCursor();
}

// Each change of the pointer is a request to the desktop, and a run would make
// two a program: the normal pointer comes back when the window next takes
// messages, the moment it answers the user again.
void MainScreen::SetStartingPointer(bool busy) {
  startingPointerWanted_ = busy;
  if (busy && !startingPointerShown_) SetBusyPointer(true);
  startingPointerShown_ = startingPointerShown_ || busy;
  if (busy || !startingPointerShown_ || startingPointerRestorePosted_) return;
  startingPointerRestorePosted_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        startingPointerRestorePosted_ = false;
        if (startingPointerWanted_) return;
        SetBusyPointer(false);
        startingPointerShown_ = false;
      },
      Qt::QueuedConnection);
}

void MainScreen::FillLanguageList() {
  const QSignalBlocker quiet(Combo1);
  Combo1->clear();
  Combo1->addItem(main_captions::kUsEnglishItem);
  Combo1->addItem(main_captions::kFrancaisItem);
}

void MainScreen::ShowOptionChecks() {
  const Settings& settings = state_.settings;
  MnuConfirmDelete->setChecked(settings.ConfirmDelete == 1);
  MnuConfirmExit->setChecked(settings.ConfirmExit == 1);
  MnuConfirmMove->setChecked(settings.ConfirmMove == 1);
  MnuProgMan->setChecked(settings.RestoreProgramManager == 1);
  MnuSaveOnExit->setChecked(settings.AutoSaveOnExit == 1);
  ShowDesktopChecks();
  switch (settings.AutoTimeOut) {
    case 30:
      Mnu30Secs->setChecked(true);
      break;
    case 10:
      Mnu10Secs->setChecked(true);
      break;
    default:
      MnuFiveSecs->setChecked(true);
      break;
  }
}

void MainScreen::SetTitle(std::string_view title) { setWindowTitle(ToQString(title)); }

// The columns draw the list afresh, with its selected row; they keep their
// place in it.
void MainScreen::ShowList() {
  // Showing the list is no selection by the user: the columns stay quiet meanwhile.
  const QSignalBlocker quiet[] = {QSignalBlocker(List1), QSignalBlocker(List2), QSignalBlocker(List3),
                                  QSignalBlocker(List4), QSignalBlocker(List5)};
  listModel_->Refresh();
  for (ListColumn* column : {List1, List2, List3, List4, List5})
    column->ShowSelectedRow(state_.list.selectedRow);
}

// The prompt returns only after a right password. Its loop also ends when the
// prompt gives up in a run started in a session, or when the application is
// made to quit; then nothing of the start-up may follow.
void MainScreen::VerifyPassword() {
  kavelto::VerifyPassword prompt(state_, dialogs_, services_.session, this);
  prompt.exec();
  if (!prompt.Passed()) platform::EndProgram(0);
}

bool MainScreen::RunCountdown() {
  SignOn signOn(state_.settings.AutoTimeOut, state_.settings.LanguageText, nullptr, this);
  signOn.exec();
  return signOn.Cancelled();
}

void MainScreen::ShowStatus(std::string_view text) { StatusLine->setText(ToQString(text)); }
int MainScreen::MeterValue() const { return MeterBar1->value(); }
// A progress bar draws itself at once when its value moves; the meter is drawn
// with the rest of the window at the next frame instead.
void MainScreen::SetMeterValue(int percent) {
  if (percent == MeterBar1->value()) return;
  MeterBar1->setUpdatesEnabled(false);
  MeterBar1->setValue(percent);
  MeterBar1->setUpdatesEnabled(true);
}
void MainScreen::ShowMeter() { MeterBar1->show(); }
// The run's selection: the columns scroll to it at the next frame.
void MainScreen::SelectListRow(int row, const ProgramToStart& program) {
  state_.list.SelectRow(row);
  for (ListColumn* column : {List1, List2, List3, List4, List5})
    column->ShowSelectedRowUnscrolled(state_.list.selectedRow);
  ShowIconOf(program, &services_.runIcons);
}
std::string MainScreen::Caption() const { return ToStdString(windowTitle()); }
void MainScreen::YieldToMessages() { QCoreApplication::processEvents(); }
void MainScreen::YieldOncePerFrame() {
  if (!runFrames_.FrameDue()) return;
  for (ListColumn* column : {List1, List2, List3, List4, List5}) column->ScrollToCurrentRow();
  YieldToMessages();
}

}  // namespace kavelto
