// The main window's Shutdown command and the end of the session: MnuDown shows
// its hint and opens the exit dialog modally, whose Ok asks the window's
// session; when the session ends the window closes without a question.

#include <QLabel>
#include <QRadioButton>

#include "app/ui/main_screen/session_end_watcher.h"
#include "app/ui/shut_down/shut_down.h"
#include "tests/ui/main_screen/main_screen_fixture.h"

namespace kavelto {
namespace {

using testing::MainScreenTest;

using testing::RecordingSession;

TEST_F(MainScreenTest, ShutdownShowsItsHintAndOpensTheExitDialogModally) {
  const RecordingSession& session = services.session;
  ShowEntries({});
  for (const Language language : {Language::USEnglish, Language::French}) {
    state.language = language;
    std::string status;
    bool modal = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<ShutDown*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      modal = dialog->isModal();
      status = window.controls.StatusLine->text().toStdString();
      dialog->RestartWindows->click();
      dialog->BtnOk->click();
      dialog->BtnCancel->click();
    });
    window.menus.MnuDown->trigger();
    EXPECT_TRUE(modal);
    EXPECT_EQ(status, language == Language::French ? "Quitter WINDOWS rapidement" : "Quick EXIT operations");
  }
  EXPECT_EQ(session.codes, (std::vector<std::uint32_t>{0x42, 0x42}));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(MainScreenTest, TheEndOfTheSessionClosesTheWindowWithoutAQuestion) {
  state.settings.ConfirmExit = 1;
  state.ConfigChanged = 1;
  ShowEntries(testing::ThreeEntries());
  SessionEndWatcher watcher(window);
  const auto sessionEnds = [] {
    QEvent quit(QEvent::Quit);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
  };
  // No box at all, and the end with code 0.
  EXPECT_EXIT(RunToTheEnd(sessionEnds, [this] { return ShownTitles(); }), ::testing::ExitedWithCode(0),
              Ended(""));
}

TEST_F(MainScreenTest, WithoutTheSessionEndingAClosingStillAsks) {
  ShowEntries({});
  SessionEndWatcher watcher(window);
  dialogs.answers = {Answer::No};
  RequestClose();
  EXPECT_EQ(dialogs.shown.size(), 1u);
}

}  // namespace
}  // namespace kavelto
