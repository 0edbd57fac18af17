#include "app/ui/main_screen/window_companions.h"

#include "app/security/password_store.h"
#include "app/startlist/file_commands.h"
#include "app/ui/main_screen/main_screen.h"
#include "platform/system/end_program.h"

namespace kavelto {

WindowCompanions::WindowCompanions(ProgramState& state, Dialogs& dialogs, MainScreen& window)
    : startup_(state, window.StartupPort(), dialogs,
               StartupHooks{.LoadPassword = [&state] { LoadPassword(state); },
                            .RunStartupList = [&window] { window.RunList(); }}),
      help_(state, &window),
      helpKey_([this] { help_.ShowHelp(); }) {
  QObject::connect(&window, &MainScreen::openAsked, &window, [this, &state, &dialogs, &window] {
    OpenStartupFile(state, dialogs, [this] { startup_.LoadConfiguration(); });
    // A load that failed part-way leaves the list emptied; show what it holds.
    window.ShowList();
  });
  QObject::connect(&window, &MainScreen::exitAsked, &window, [this] { startup_.ExitProgram(); });
  QObject::connect(&window, &MainScreen::closeAsked, &window, [this](CloseSource source) {
    if (startup_.OnCloseRequest(source) == CloseOutcome::Close) platform::EndProgram(0);
  });
  QObject::connect(&window, &MainScreen::helpAsked, &window, [this] { help_.ShowHelp(); });
  QObject::connect(&window, &MainScreen::languageSet, &window,
                   [this](Language language) { help_.BuildTexts(language); });
}

}  // namespace kavelto
