// The main window's commands for the desktop session: the Options items that
// start Kavelto with the session and skip programs already running, and the
// List item that takes over the desktop's own start-up entries.

#include <QMenu>

#include "app/startlist/desktop_import.h"
#include "app/startlist/session_autostart.h"
#include "app/ui/desktop_import/desktop_import_texts.h"
#include "app/ui/desktop_import/frm_desktop_import.h"
#include "app/ui/main_screen/desktop_captions.h"
#include "app/ui/main_screen/main_screen.h"
#include "app/ui/widgets/qt_text.h"

namespace kavelto {

void MainScreen::CreateDesktopItems() {
  MnuSep10 = AddSeparator(MnuList, "MnuSep10");
  MnuImportDesktop = AddAction(MnuList, "MnuImportDesktop");
  connect(MnuImportDesktop, &QAction::triggered, this, &MainScreen::OnImportDesktop);

  MnuSep11 = AddSeparator(MnuOption, "MnuSep11");
  MnuSessionStart = AddAction(MnuOption, "MnuSessionStart");
  MnuSessionStart->setCheckable(true);
  // The triggered signal comes from the user's choice and not from setChecked, so
  // ShowDesktopChecks can correct the mark without starting this handler again.
  connect(MnuSessionStart, &QAction::triggered, this, &MainScreen::OnSessionStart);
  MnuSkipRunning = AddAction(MnuOption, "MnuSkipRunning");
  MnuSkipRunning->setCheckable(true);
  connect(MnuSkipRunning, &QAction::triggered, this,
          [this](bool checked) { OnOptionToggled(&Settings::SkipRunningPrograms, checked); });
  // The folder may change behind the program's back: the mark shows what it says now.
  connect(MnuOption, &QMenu::aboutToShow, this, &MainScreen::ShowDesktopChecks);
}

void MainScreen::SetDesktopCaptions() {
  MnuImportDesktop->setText(ToQString(In(desktop_captions::MnuImportDesktop)));
  MnuSessionStart->setText(ToQString(In(desktop_captions::MnuSessionStart)));
  MnuSkipRunning->setText(ToQString(In(desktop_captions::MnuSkipRunning)));
}

void MainScreen::ShowDesktopChecks() {
  // This mark is asked of the desktop each time and has no copy in the settings, unlike the one
  // below.
  MnuSessionStart->setChecked(StartsWithDesktopSession());
  MnuSkipRunning->setChecked(IsOn(state_.settings.SkipRunningPrograms));
}

void MainScreen::OnSessionStart(bool checked) {
  // Qt has already flipped the mark when this runs. After a failure the message is shown, and the
  // refresh below sets the mark back to what the desktop reports.
  if (!SetStartWithDesktopSession(checked))
    dialogs_.MessageBox(In(desktop_captions::kSessionStartFailed), MB_OK | MB_ICONEXCLAMATION);
  ShowDesktopChecks();
}

void MainScreen::OnImportDesktop() {
  using namespace desktop_import_texts;
  DesktopStartup startup = ReadDesktopStartup(state_.list);
  if (startup.entries.empty()) {
    dialogs_.MessageBox(In(kNoEntries), MB_OK | MB_ICONINFORMATION);
    return;
  }
  FrmDesktopImport dialog(state_.language, std::move(startup), this);
  if (dialog.exec() != QDialog::Accepted) return;
  const std::vector<ImportableEntry> chosen = dialog.Chosen();
  if (chosen.empty()) return;
  AddImportedEntries(state_, chosen);
  ShowList();
  // Until the list is saved, the desktop keeps starting them: a list left
  // unsaved loses no program.
  if (dialogs_.MessageBox(In(kSwitchOffQuestion), MB_YESNO | MB_ICONQUESTION) == Answer::Yes)
    SwitchOffOnceSaved(state_, chosen);
}

}  // namespace kavelto
