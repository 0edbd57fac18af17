// The language switch of the main window: who switches (menu, list, settings
// load), what follows at once, and what counts as a change.

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QSignalSpy>

#include "app/ui/widgets/qt_dialogs.h"
#include "tests/ui/main_screen/main_screen_fixture.h"

namespace kavelto::testing {
namespace {

// Cuts at the first carriage return. A text without one comes back whole, because find then gives
// npos and substr takes everything.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\r')); }

// One way of choosing a language and its expected effect. The count of changes and the count of
// handler runs are separate because a settings load can move the list without counting as a
// change.
struct SwitchCase {
  const char* name;
  Language before;
  int loadInProgress;
  std::function<void(MainScreen&)> choose;
  Language after;
  int configChanged;
  int handlerRuns;  // Combo1's choice handler
};

TEST_F(MainScreenTest, EverySwitchRecaptionsRebuildsTheHelpAndKeepsTheTitle) {
  // The list must be filled before any switch, since the rows choose by position: 0 is English and
  // 1 is French.
  FillLanguageList(*window.controls.Combo1);
  const auto menuFrench = [](MainScreen& w) { w.menus.MnuLangueFr->trigger(); };
  const auto menuEnglish = [](MainScreen& w) { w.menus.MnuLangueUS->trigger(); };
  // The rows fall into three groups: a real switch by the user counts as one change, choosing the
  // current language again does nothing, and a load in progress may switch the language but leaves
  // the change count at 0.
  const SwitchCase cases[] = {
      {"menu French", Language::USEnglish, 0, menuFrench, Language::French, 1, 1},
      {"menu English", Language::French, 0, menuEnglish, Language::USEnglish, 1, 1},
      {"menu English again", Language::USEnglish, 0, menuEnglish, Language::USEnglish, 0, 0},
      {"menu French again", Language::French, 0, menuFrench, Language::French, 0, 0},
      {"list French", Language::USEnglish, 0, [](MainScreen& w) { w.controls.Combo1->setCurrentIndex(1); },
       Language::French, 1, 1},
      {"list English", Language::French, 0, [](MainScreen& w) { w.controls.Combo1->setCurrentIndex(0); },
       Language::USEnglish, 1, 1},
      {"settings load French", Language::USEnglish, 1,
       [](MainScreen& w) { w.ApplyLanguage(Language::French); }, Language::French, 0, 1},
      {"settings load English", Language::USEnglish, 1,
       [](MainScreen& w) { w.ApplyLanguage(Language::USEnglish); }, Language::USEnglish, 0, 0},
  };
  for (const auto& c : cases) {
    window.ApplyLanguage(c.before);
    window.setWindowTitle("Kavelto - c:\\lists\\office.stp");
    // Reset after ApplyLanguage, because bringing the window to the starting language may itself
    // have counted as a change.
    state.ConfigChanged = 0;
    state.LoadInProgress = c.loadInProgress;
    // Created only after the starting language is in place, so it counts what the choice causes
    // and nothing from the preparation. Qt sends this signal only when the index really changes,
    // so a repeated choice gives 0, and a handler that set the list a second time to another entry
    // would give more than 1.
    QSignalSpy handlerRuns(window.controls.Combo1, &QComboBox::currentIndexChanged);

    c.choose(window);

    const bool french = c.after == Language::French;
    EXPECT_EQ(state.language, c.after) << c.name;
    EXPECT_EQ(window.menus.MnuLangueFr->isChecked(), french) << c.name;
    EXPECT_EQ(window.menus.MnuLangueUS->isChecked(), !french) << c.name;
    EXPECT_EQ(window.controls.Combo1->currentIndex(), french ? 1 : 0) << c.name;
    EXPECT_EQ(handlerRuns.count(), c.handlerRuns) << c.name << ": the handler runs once and stops";
    EXPECT_EQ(window.menus.MnuHelpX->text(), french ? "&Aide" : "&Help") << c.name;
    EXPECT_EQ(window.menus.MnuReadMe->text(), french ? "Lisez &moi  " : "Read &me ...") << c.name;
    EXPECT_EQ(window.controls.Label3->text(),
              QString::fromUtf8(french ? "Chemin d'accès & Nom du programme" : "Path & Program Name"))
        << c.name;
    // This caption reads the same in both languages, so it is compared with one fixed text.
    EXPECT_EQ(window.menus.MnuDoc->text(), "&Documentation") << c.name;
    // The texts are read without opening a help window, which shows that the switch itself
    // rebuilds them.
    EXPECT_EQ(FirstLine(companions.Help().Texts().Of(HelpTopic::Concepts)),
              french ? "Merci d'utiliser ce produit !" : "Thank you for using this product")
        << c.name;
    // The title carries the name of the open list, so recaptioning must not put a plain title over
    // it.
    EXPECT_EQ(window.windowTitle(), "Kavelto - c:\\lists\\office.stp") << c.name;
    EXPECT_EQ(state.ConfigChanged, c.configChanged) << c.name;
  }
}

TEST_F(MainScreenTest, AUserSwitchGivesTheMainWindowTheFocusButTheLoadDoesNot) {
  FillLanguageList(*window.controls.Combo1);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  for (int loadInProgress : {0, 1}) {
    companions.Help().ShowHelp();
    // Help has to be active first; otherwise the main window might be active already and the check
    // below would prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(companions.Help().HelpWindow()));
    state.LoadInProgress = loadInProgress;
    // Picks the other language each time, so both passes make a real switch and differ only in
    // whether a load is in progress.
    window.ApplyLanguage(state.language == Language::French ? Language::USEnglish : Language::French);
    QCoreApplication::processEvents();
    // Compares two truth values: with 0 the main window must be active, with 1 it must not be.
    EXPECT_EQ(QApplication::activeWindow() == &window, loadInProgress == 0) << loadInProgress;
  }
}

// The captions of a window's buttons, in the order of its button box.
QStringList ButtonCaptions(const QWidget& window) {
  QStringList captions;
  // The window must contain a button box, since the result of findChild is used without a check.
  for (const QAbstractButton* button : window.findChild<QDialogButtonBox*>()->buttons())
    captions << button->text();
  return captions;
}

TEST_F(MainScreenTest, QtsOwnButtonsAndFileDialogsFollowEverySwitch) {
  FillLanguageList(*window.controls.Combo1);
  const struct {
    std::function<void(MainScreen&)> choose;
    QStringList yesNo, retryCancel, open;
    QString fileNameLabel;
  } rows[] = {
      {[](MainScreen& w) { w.menus.MnuLangueFr->trigger(); },
       {"&Oui", "&Non"},
       {QString::fromUtf8("Réessayer"), "Annuler"},
       {"&Ouvrir", "Annuler"},
       "&Nom de fichier :"},
      {[](MainScreen& w) { w.controls.Combo1->setCurrentIndex(0); },
       {"&Yes", "&No"},
       {"Retry", "Cancel"},
       {"&Open", "Cancel"},
       "File &name:"},
  };
  for (const auto& row : rows) {
    // The dialogs below are built after the switch, so each row checks the captions new dialogs
    // get and not whether an open one changes.
    row.choose(window);
    EXPECT_EQ(ButtonCaptions(*MakeMessageBox("Save ?", MB_YESNO, "Kavelto", &window)), row.yesNo);
    EXPECT_EQ(ButtonCaptions(*MakeMessageBox("Retry ?", MB_RETRYCANCEL, "Kavelto", &window)),
              row.retryCancel);
    const auto fileDialog =
        MakeFileDialog({"Startup files (*.stp)|*.stp|", "stp", "", ""}, FileDialogKind::Open, &window);
    EXPECT_EQ(ButtonCaptions(*fileDialog), row.open);
    // The label is found by the object name it has inside Qt's own file dialog, so this check
    // needs that dialog and not the one of the system.
    EXPECT_EQ(fileDialog->findChild<QLabel*>("fileNameLabel")->text(), row.fileNameLabel);
  }
}

struct StoredLanguageCase {
  const char* name;
  const char* stored;  // the [Trellon] line, or empty for none
  Language language;
};

void PrintTo(const StoredLanguageCase& c, std::ostream* out) { *out << c.name; }

// MainScreenTest already derives from the GoogleTest base class, so only the parameter interface
// is added. TestWithParam would bring in that base a second time.
class StoredLanguageTest : public MainScreenTest, public ::testing::WithParamInterface<StoredLanguageCase> {};

TEST_P(StoredLanguageTest, TheStartAppliesTheStoredLanguageWithoutMarkingAChange) {
  // The file must be in place before Load reads it. For the row French it holds the section line
  // followed by Language=FR.
  WriteWindowsFile("win.ini", std::string("[Trellon]\r\n") + GetParam().stored);
  Load();
  const bool french = GetParam().language == Language::French;
  EXPECT_EQ(state.language, GetParam().language);
  EXPECT_EQ(window.menus.MnuLangueFr->isChecked(), french);
  EXPECT_EQ(window.controls.Combo1->currentIndex(), french ? 1 : 0);
  EXPECT_EQ(FirstLine(companions.Help().Texts().Of(HelpTopic::Options)),
            french ? "Options du programme" : "Program Options");
  EXPECT_TRUE(window.windowTitle().startsWith("Kavelto - "));
  // Applying a stored language isn't an edit by the user, so even the French row, which moves the
  // list, must leave the settings unchanged.
  EXPECT_EQ(state.ConfigChanged, 0);
}

// Only FR in capitals selects French. The lower-case fr and a section without the line both end in
// English, so English is also what an unknown or absent value gives in these rows.
INSTANTIATE_TEST_SUITE_P(
    Values, StoredLanguageTest,
    ::testing::Values(StoredLanguageCase{"French", "Language=FR\r\n", Language::French},
                      StoredLanguageCase{"LowerCaseFrench", "Language=fr\r\n", Language::USEnglish},
                      StoredLanguageCase{"English", "Language=US\r\n", Language::USEnglish},
                      StoredLanguageCase{"NoLine", "", Language::USEnglish}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kavelto::testing
