// The main window's About command: F5 opens the About window modally, in the
// language in force, with this machine's figures.

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "app/ui/about/about_frm.h"
#include "tests/ui/main_screen/main_screen_fixture.h"

namespace kavelto::testing {
namespace {

// Presses F5 in each language and reads the About window from inside its modal loop. The zero
// timer is queued before the key, fires once the window is open, copies what is to be checked and
// clicks Command1; that click lets keyClick return, and the checks follow.
TEST_F(MainScreenTest, F5OpensTheAboutWindowModallyInTheCurrentLanguage) {
  ShowEntries({});
  for (Language language : {Language::French, Language::USEnglish}) {
    state.language = language;
    // The shortcut needs an active window, and the About window of the round before had taken the
    // activation.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    std::string caption, infoSpace;
    bool wasModal = false;
    QTimer::singleShot(0, [&] {
      auto* about = qobject_cast<AboutFrm*>(QApplication::activeModalWidget());
      ASSERT_NE(about, nullptr);
      wasModal = about->isModal();
      caption = about->Command1->text().toStdString();
      infoSpace = about->InfoSpace->text().toStdString();
      about->Command1->click();
    });
    QTest::keyClick(&window, Qt::Key_F5);
    EXPECT_TRUE(wasModal);
    EXPECT_EQ(caption, language == Language::French ? "&Fermer" : "&Close");
    const std::string unit = language == Language::French ? " octets libres" : " bytes free";
    // The figure depends on the machine, so only the unit after it is compared.
    EXPECT_TRUE(infoSpace.ends_with(unit)) << "the library's answer for the current drive: " << infoSpace;
  }
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace kavelto::testing
