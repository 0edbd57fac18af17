// The main window's help commands: the help window and the read-me documents.

#include <QToolButton>

#include "platform/dos/dos_paths.h"
#include "tests/ui/main_screen/main_screen_fixture.h"

namespace kavelto::testing {
namespace {

TEST_F(MainScreenTest, HelpMeMnuHelpXAndF1OpenTheHelpWindowWithoutWaiting) {
  ShowEntries({});
  const std::pair<const char*, std::function<void()>> gestures[] = {
      {"HelpMe", [this] { window.HelpMe->click(); }},
      {"MnuHelpX", [this] { window.MnuHelpX->trigger(); }},
      {"F1 in a column", [this] { QTest::keyClick(window.List1, Qt::Key_F1); }},
  };
  for (const auto& [name, gesture] : gestures) {
    gesture();
    Help* help = window.HelpForms().HelpWindow();
    ASSERT_NE(help, nullptr) << name;
    EXPECT_TRUE(help->isVisible()) << name;
    help->close();
    // A deletion that close() leaves to the event loop is carried out here, so the next gesture
    // has to open the help window anew and cannot pass on the one just closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(MainScreenTest, MnuDocAndMnuReadMeNameTheMissingDocument) {
  // The test's Windows directory serves as the program directory because neither document was
  // written there, so both commands fail to find theirs and report the full DOS path they tried.
  state.ProgramDirectory = platform::HostPathToDos(windowsDir.host().string());
  dialogs.answers = {Answer::Ok, Answer::Ok};
  window.MnuDoc->trigger();
  window.MnuReadMe->trigger();
  // Both texts are indexed below, so a missing box has to end the test here.
  ASSERT_EQ(ShownTexts().size(), 2u);
  EXPECT_EQ(ShownTexts()[0], "Unable to find the following file\r\n" + state.ProgramDirectory +
                                 "\\Kavelto.wri\r\nReadMe file could'nt be displayed");
  EXPECT_EQ(ShownTexts()[1], "Unable to find the following file\r\n" + state.ProgramDirectory +
                                 "\\Kavelto.txt\r\nReadMe file could'nt be displayed");
}

}  // namespace
}  // namespace kavelto::testing
