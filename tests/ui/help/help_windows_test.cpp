/*
 * Exercises the two help windows that HelpWindows manages: Help with its topic buttons, and
 * MoreHelp, which shows the text of the topic clicked. The tests set a language, open Help, click
 * buttons found by object name and compare the label of MoreHelp with the built texts. What they
 * mainly pin down is which parts follow a language switch: a window keeps the captions it was
 * loaded with until it is closed, while each click on a topic takes the texts last built. The last
 * test opens Help by F1 from inside a modal dialog.
 */
#include "app/ui/help/help_windows.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/ui/help/help_key.h"

#include "app/ui/widgets/qt_text.h"

namespace kavelto {
namespace {

struct ButtonCaption {
  const char* name;
  const char* us;
  const char* fr;
};

// The ampersands are part of the compared text, so a changed shortcut letter fails the test just
// as a changed word does.
constexpr ButtonCaption kCaptions[] = {
    {"BtnHlpConcepts", "&Concepts", "&Concepts"}, {"BtnHelpAdd", "&Add", "&Ajouter"},
    {"BtnHelpRemove", "&Remove", "&Supprimer"},   {"BtnHelpEdit", "&Edit", "&Modifier"},
    {"BtnHelpMove", "&Move", "&Déplacer"},        {"BtnHelpClear", "C&lear", "M&ise à 0"},
    {"BtnHelpExit", "E&xit", "&Quitter"},         {"BtnHelpGo", "&Go !", "&Go !"},
    {"BtnHelpSave", "&Save", "&Enregistrer"},     {"BtnHelpOptions", "&Options", "&Options"},
};

class HelpWindowsTest : public ::testing::Test {
 protected:
  QPushButton* Button(const char* name) {
    auto* button = windows.HelpWindow()->findChild<QPushButton*>(name);
    // An EXPECT, because an ASSERT can't be used in a function that returns a value. A wrong name
    // is therefore reported by name first, and the null pointer still goes to the caller. Help
    // must be open, since the search starts from its window.
    EXPECT_NE(button, nullptr) << name;
    return button;
  }

  // The title and the topic buttons' captions, set together when Help is loaded.
  void ExpectCaptions(Language language) {
    EXPECT_EQ(windows.HelpWindow()->windowTitle(), language == Language::French ? "Aide" : "Help");
    for (const ButtonCaption& caption : kCaptions) {
      EXPECT_EQ(Button(caption.name)->text(),
                QString::fromUtf8(language == Language::French ? caption.fr : caption.us))
          << caption.name;
    }
  }

  // What LblHelp shows for a topic in the language the texts were last built in.
  QString Shown() const { return windows.MoreHelpWindow()->LblHelp->text(); }
  // The built texts hold carriage returns where the label shows line feeds, so they are converted
  // before comparing.
  QString TextOf(HelpTopic topic) const { return ToQString(windows.Texts().Of(topic)).replace('\r', '\n'); }

  // Touches the state and the texts but no window, which is what lets the tests below see what an
  // already loaded window keeps.
  void SwitchTo(Language language) {
    state.language = language;
    windows.BuildTexts(language);
  }

  // A window closed through its system menu goes away at the next turn of the loop.
  static void CloseThroughSystemMenu(QWidget* window) {
    window->close();
    // Deferred deletion normally waits for the event loop, and most tests here run none, so it is
    // delivered by hand. The window passed in is gone afterwards, and callers must ask HelpWindows
    // for the pointer again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Declared before windows, which is built from it: members are made in this order and destroyed
  // in reverse, so the state outlives its user.
  ProgramState state;
  HelpWindows windows{state};
};

TEST_F(HelpWindowsTest, HelpOpensModelessWithTheCaptionsOfTheLanguage) {
  for (Language language : {Language::USEnglish, Language::French}) {
    SwitchTo(language);
    windows.ShowHelp();
    ASSERT_NE(windows.HelpWindow(), nullptr);
    EXPECT_TRUE(windows.HelpWindow()->isVisible());
    EXPECT_FALSE(windows.HelpWindow()->isModal());
    ExpectCaptions(language);
    CloseThroughSystemMenu(windows.HelpWindow());
    EXPECT_EQ(windows.HelpWindow(), nullptr);
  }
}

TEST_F(HelpWindowsTest, TwoTopicsInARowShareOneMoreHelpWindow) {
  windows.ShowHelp();
  Button("BtnHelpAdd")->click();
  MoreHelp* first = windows.MoreHelpWindow();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(first->windowTitle(), "More Help");
  EXPECT_EQ(Shown(), TextOf(HelpTopic::Add));

  Button("BtnHelpRemove")->click();
  EXPECT_EQ(windows.MoreHelpWindow(), first);
  EXPECT_EQ(Shown(), TextOf(HelpTopic::Remove));
  int moreHelps = 0;
  // Goes through the top-level widgets, hidden ones included, so a second MoreHelp would be
  // counted even if it never showed.
  for (QWidget* window : QApplication::topLevelWidgets())
    moreHelps += qobject_cast<MoreHelp*>(window) != nullptr;
  EXPECT_EQ(moreHelps, 1);
}

// BtnHelpIcon only hides the windows. The same Help object comes back with its English captions,
// unlike after a close, where the next test finds it loaded anew in French.
TEST_F(HelpWindowsTest, AfterBtnHelpIconHelpKeepsItsCaptionsButTopicsFollowTheLanguage) {
  windows.ShowHelp();
  Button("BtnHelpGo")->click();
  Help* help = windows.HelpWindow();
  Button("BtnHelpIcon")->click();
  EXPECT_FALSE(help->isVisible());
  EXPECT_FALSE(windows.MoreHelpWindow()->isVisible());

  SwitchTo(Language::French);
  windows.ShowHelp();
  EXPECT_EQ(windows.HelpWindow(), help);
  ExpectCaptions(Language::USEnglish);
  Button("BtnHelpSave")->click();
  EXPECT_EQ(Shown(), TextOf(HelpTopic::Save));
  // TextOf would agree with the label even if both had stayed English, so the French wording is
  // checked literally as well.
  EXPECT_TRUE(Shown().startsWith("Sauvegarde de la sélection courante\n"));
}

TEST_F(HelpWindowsTest, AfterACloseHelpIsLoadedAgainInTheNewLanguage) {
  windows.ShowHelp();
  CloseThroughSystemMenu(windows.HelpWindow());
  SwitchTo(Language::French);
  windows.ShowHelp();
  ExpectCaptions(Language::French);
}

TEST_F(HelpWindowsTest, SwitchingWhileHelpIsOpenChangesOnlyTheNextTopic) {
  windows.ShowHelp();
  Button("BtnHelpExit")->click();
  SwitchTo(Language::French);
  ExpectCaptions(Language::USEnglish);
  EXPECT_TRUE(Shown().startsWith("Methods to EXIT the program\n")) << "the shown topic stays";
  EXPECT_EQ(windows.MoreHelpWindow()->windowTitle(), "More Help");
  // A second click on the same button must refresh both the text and the title, although the topic
  // itself hasn't changed.
  Button("BtnHelpExit")->click();
  EXPECT_TRUE(Shown().startsWith("Quitter le programme\n"));
  EXPECT_EQ(windows.MoreHelpWindow()->windowTitle(), QString::fromUtf8("Aide détaillée")) << "as its text";
}

TEST_F(HelpWindowsTest, MoreHelpClosedThroughItsSystemMenuComesBackForTheNextTopic) {
  windows.ShowHelp();
  Button("BtnHelpMove")->click();
  CloseThroughSystemMenu(windows.MoreHelpWindow());
  EXPECT_EQ(windows.MoreHelpWindow(), nullptr);
  EXPECT_TRUE(windows.HelpWindow()->isVisible()) << "Help stays open";
  Button("BtnHelpClear")->click();
  ASSERT_NE(windows.MoreHelpWindow(), nullptr);
  EXPECT_EQ(Shown(), TextOf(HelpTopic::Clear));
}

TEST_F(HelpWindowsTest, F1InAModalDialogOpensAHelpWindowThatTakesClicks) {
  HelpKey f1([this] { windows.ShowHelp(); });
  QDialog dialog;
  // exec blocks until the dialog closes, so the steps are queued first and run once its loop has
  // started.
  QTimer::singleShot(0, &dialog, [&] {
    QTest::keyClick(&dialog, Qt::Key_F1);
    // A click through the window system, which drops input to windows a modal
    // dialog blocks.
    if (Help* help = windows.HelpWindow(); help && QTest::qWaitForWindowExposed(help)) {
      QPushButton* add = help->BtnHelpAdd;
      QTest::mouseClick(help->windowHandle(), Qt::LeftButton, {}, add->mapTo(help, add->rect().center()));
    }
    // Runs whether or not Help appeared, so a failure ends in the checks below instead of a test
    // that hangs in exec.
    dialog.reject();
  });
  dialog.exec();

  ASSERT_NE(windows.HelpWindow(), nullptr);
  ASSERT_NE(windows.MoreHelpWindow(), nullptr) << "the click reached Help while the dialog was up";
  EXPECT_EQ(Shown(), TextOf(HelpTopic::Add));
}

}  // namespace
}  // namespace kavelto
