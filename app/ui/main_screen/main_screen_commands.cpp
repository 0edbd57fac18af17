// What the main window's own commands and gestures do.

#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>

#include "app/launch/launch_engine.h"
#include "app/startlist/startup_file.h"
#include "app/ui/about/about_frm.h"
#include "app/ui/entry_dialogs/entry_dialog_openers.h"
#include "app/ui/main_screen/main_screen.h"
#include "app/ui/main_screen/main_screen_texts.h"
#include "app/ui/shut_down/shut_down.h"
#include "app/ui/widgets/qt_text.h"

namespace kavelto {

// A save may read the file again in place of the list (startup_file_seen.h).
void MainScreen::OnSave() {
  SaveStartupFile(state_, dialogs_);
  ShowList();
}

// The event is always refused, so Qt never closes the window from here; whoever receives
// closeAsked decides. The source tells it whether the session is ending or the user asked.
void MainScreen::closeEvent(QCloseEvent* event) {
  const CloseSource source = sessionEnding_ ? CloseSource::SessionEnd : CloseSource::User;
  event->ignore();
  emit closeAsked(source);
}

// The member pointer says which setting to write, so one handler serves any int option. Checking
// ConfirmDelete shows its status text and stores 1, the value RemoveSelected tests for.
void MainScreen::OnOptionToggled(int Settings::*option, bool checked) {
  state_.ConfigChanged = 1;
  if (option == &Settings::ConfirmDelete) ShowStatus(main_texts::kStatusMnuConfirmDelete);
  if (option == &Settings::AutoSaveOnExit) ShowStatus(main_texts::kStatusMnuSaveOnExit);
  state_.settings.*option = checked ? 1 : 0;
}

void MainScreen::OnTimeOutChosen(int seconds) {
  state_.settings.AutoTimeOut = seconds;
  state_.ConfigChanged = 1;
}

// The entry dialogs try a program as a run starts one.
void MainScreen::OpenEntryDialog(void (*open)(const EntryDialogServices&, QWidget*)) {
  // The engine is local, so nothing may go on using it once open has returned.
  LaunchEngine engine(state_, launchView_, dialogs_, services_.desktop);
  open({state_, dialogs_, entryDialogHost_, VerifyWith(engine)}, this);
}

void MainScreen::OpenShutDown() {
  // Shown first, because exec does not return until the dialog is closed.
  ShowStatus(In(main_texts::HintMnuDown));
  ShutDown dialog(state_, dialogs_, services_.session, this);
  dialog.exec();
}

void MainScreen::OpenAbout() {
  AboutFrm about(state_.language, state_.ProgramDirectory, dialogs_, services_.about.figures,
                 services_.about.driveSpace, nullptr, this);
  about.exec();
}

// Day and month names follow the default QLocale, not the program's language; five past nine shows
// as 09:05.
void MainScreen::ShowIdleBannerAndClock() {
  ShowStatus(main_texts::kIdleBanner);
  const QDateTime now = clock_();
  const QString date = QLocale().toString(now.date(), QStringLiteral("dddd dd MMMM yyyy"));
  controls.SystemTime->setText(date + QStringLiteral(" - ") + now.time().toString(QStringLiteral("HH:mm")));
}

bool MainScreen::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove) {
    if (watched == centralWidget()) {
      const auto* move = static_cast<QMouseEvent*>(event);
      // A move that a control ignores travels on to its parent, so childAt tells bare background
      // from a control.
      if (!centralWidget()->childAt(move->position().toPoint())) ShowIdleBannerAndClock();
    } else if (const auto hint = hints_.find(watched); hint != hints_.end()) {
      ShowStatus(In(*hint->second));
    }
  } else if (event->type() == QEvent::FocusIn && watched == controls.Combo1) {
    // Focus can arrive by keyboard, with no mouse move to bring up the hint.
    ShowStatus(In(main_texts::HintCombo1Focus));
  }
  // The cases above only watch; the event still goes on to its usual handling.
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace kavelto
