// What the main window's commands and gestures do.

#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>

#include "app/launch/launch_engine.h"
#include "app/startlist/file_commands.h"
#include "app/startlist/startup_file.h"
#include "app/ui/main_screen/main_screen.h"
#include "app/ui/main_screen/main_screen_texts.h"
#include "app/ui/shut_down/shut_down.h"
#include "app/ui/widgets/list_column.h"
#include "app/ui/widgets/qt_text.h"

namespace kavelto {

// A save may read the file again in place of the list (startup_file_seen.h).
void MainScreen::OnSave() {
  SaveStartupFile(state_, dialogs_);
  ShowList();
}

void MainScreen::OnMenuSave() {
  ShowStatus(main_texts::kStatusMenuSave);
  OnSave();
}

void MainScreen::OnSaveAs() {
  SaveStartupFileAs(state_, dialogs_, [this](std::string_view title) { SetTitle(title); });
}

void MainScreen::OnUseAsDefault() { UseAsDefault(state_, dialogs_); }

void MainScreen::closeEvent(QCloseEvent* event) {
  const CloseSource source = sessionEnding_ ? CloseSource::SessionEnd : CloseSource::User;
  event->ignore();
  emit closeAsked(source);
}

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

// Combo1's choice handler; it also runs when a language routine changes the
// selection, and then finds the selection already set.
void MainScreen::OnLanguageListChosen(int index) {
  ShowStatus(In(main_texts::HintLanguageChosen));
  if (index == 1)
    SetFrench();
  else
    SetEnglish();
  if (state_.LoadInProgress == 0) state_.ConfigChanged = 1;
}

void MainScreen::OnMenuStart() {
  ShowStatus(main_texts::kStatusMnuStart);
  RunList();
}

// A run ends the program. Its yields let input in meanwhile, and a second Go
// would start the list once more, so Go does nothing while a run is under way.
// A run that returns stopped at its save, before starting anything.
void MainScreen::RunList() {
  if (runInProgress_) return;
  runInProgress_ = true;
  LaunchEngine(state_, launchView_, dialogs_, services_.desktop).RunStartupList();
  runInProgress_ = false;
}

void MainScreen::OnShutdown() {
  ShowStatus(In(main_texts::HintMnuDown));
  ShutDown dialog(state_, dialogs_, services_.session, this);
  dialog.exec();
}

void MainScreen::SelectRow(int row) {
  state_.list.SelectRow(row);
  for (ListColumn* column : {List1, List2, List3, List4, List5}) {
    column->ShowSelectedRow(state_.list.selectedRow);
  }
  RefreshProgramIcon();
}

void MainScreen::ShowIdleBannerAndClock() {
  ShowStatus(main_texts::kIdleBanner);
  const QDateTime now = clock_();
  const QString date = QLocale().toString(now.date(), QStringLiteral("dddd dd MMMM yyyy"));
  SystemTime->setText(date + QStringLiteral(" - ") + now.time().toString(QStringLiteral("HH:mm")));
}

bool MainScreen::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove) {
    if (watched == centralWidget()) {
      const auto* move = static_cast<QMouseEvent*>(event);
      if (!centralWidget()->childAt(move->position().toPoint())) ShowIdleBannerAndClock();
    } else if (const auto hint = hints_.find(watched); hint != hints_.end()) {
      ShowStatus(In(*hint->second));
    }
  } else if (event->type() == QEvent::FocusIn && watched == Combo1) {
    ShowStatus(In(main_texts::HintCombo1Focus));
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace kavelto
