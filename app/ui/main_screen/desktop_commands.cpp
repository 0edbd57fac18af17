/*
 * Connects three menu signals to the desktop-session commands and carries them out. An import runs
 * in a fixed order: read the desktop's entries, let the user choose, add the choice to the list,
 * redraw, then ask about switching them off on the desktop. The check marks are set again whenever
 * the Options menu is about to open, so they need no updating in between.
 */
#include "app/ui/main_screen/desktop_commands.h"

#include <QMenu>

#include "app/startlist/desktop_import.h"
#include "app/startlist/session_autostart.h"
#include "app/ui/desktop_import/desktop_import_texts.h"
#include "app/ui/desktop_import/frm_desktop_import.h"
#include "app/ui/main_screen/desktop_captions.h"
#include "app/ui/main_screen/option_checks.h"

namespace kavelto {

// The window is the context object, so the connections end with it. The lambdas capture this, so
// the object has to outlive any use of the menus.
DesktopCommands::DesktopCommands(ProgramState& state, Dialogs& dialogs, const MainMenus& menus,
                                 ListDisplay& display, QWidget& window)
    : state_(state), dialogs_(dialogs), menus_(menus), display_(display), window_(window) {
  QObject::connect(menus.MnuImportDesktop, &QAction::triggered, &window, [this] { ImportDesktopEntries(); });
  QObject::connect(menus.MnuSessionStart, &QAction::triggered, &window,
                   [this](bool checked) { StartWithSession(checked); });
  QObject::connect(menus.MnuOption, &QMenu::aboutToShow, &window,
                   [this] { ShowDesktopChecks(menus_, state_.settings); });
}

void DesktopCommands::StartWithSession(bool checked) {
  if (!SetStartWithDesktopSession(checked))
    dialogs_.MessageBox(desktop_captions::kSessionStartFailed.In(state_.language),
                        MB_OK | MB_ICONEXCLAMATION);
  // The click has already flipped the item's check mark, so the marks are set again after a
  // failure as well as after a success.
  ShowDesktopChecks(menus_, state_.settings);
}

void DesktopCommands::ImportDesktopEntries() {
  using namespace desktop_import_texts;
  const Language language = state_.language;
  DesktopStartup startup = ReadDesktopStartup(state_.list);
  if (startup.entries.empty()) {
    dialogs_.MessageBox(kNoEntries.In(language), MB_OK | MB_ICONINFORMATION);
    return;
  }
  // The dialog is given startup by move, so nothing below may read it; the choice comes back
  // through Chosen.
  FrmDesktopImport dialog(language, std::move(startup), &window_);
  if (dialog.exec() != QDialog::Accepted) return;
  const std::vector<ImportableEntry> chosen = dialog.Chosen();
  if (chosen.empty()) return;
  // Adding comes before the question, so a No still leaves the entries in the list.
  AddImportedEntries(state_, chosen);
  display_.ShowList();
  // Until the list is saved, the desktop keeps starting them: a list left
  // unsaved loses no program.
  if (dialogs_.MessageBox(kSwitchOffQuestion.In(language), MB_YESNO | MB_ICONQUESTION) == Answer::Yes)
    SwitchOffOnceSaved(state_, chosen);
}

}  // namespace kavelto
