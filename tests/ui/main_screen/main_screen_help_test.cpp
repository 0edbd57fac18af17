// The main window's help commands: the help window and the read-me documents,
// and the help topics' cover of the menus.

#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

#include "app/ui/widgets/qt_text.h"
#include "platform/dos/dos_paths.h"
#include "tests/ui/main_screen/main_screen_fixture.h"

namespace kavelto::testing {
namespace {

TEST_F(MainScreenTest, HelpMeMnuHelpXAndF1OpenTheHelpWindowWithoutWaiting) {
  ShowEntries({});
  const std::pair<const char*, std::function<void()>> gestures[] = {
      {"HelpMe", [this] { window.controls.HelpMe->click(); }},
      {"MnuHelpX", [this] { window.menus.MnuHelpX->trigger(); }},
      {"F1 in a column", [this] { QTest::keyClick(window.controls.List1, Qt::Key_F1); }},
  };
  for (const auto& [name, gesture] : gestures) {
    gesture();
    Help* help = companions.Help().HelpWindow();
    ASSERT_NE(help, nullptr) << name;
    EXPECT_TRUE(help->isVisible()) << name;
    help->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(MainScreenTest, MnuDocAndMnuReadMeNameTheMissingDocument) {
  state.ProgramDirectory = platform::HostPathToDos(windowsDir.host().string());
  dialogs.answers = {Answer::Ok, Answer::Ok};
  window.menus.MnuDoc->trigger();
  window.menus.MnuReadMe->trigger();
  ASSERT_EQ(ShownTexts().size(), 2u);
  EXPECT_EQ(ShownTexts()[0], "Unable to find the following file\r\n" + state.ProgramDirectory +
                                 "\\Kavelto.wri\r\nReadMe file could'nt be displayed");
  EXPECT_EQ(ShownTexts()[1], "Unable to find the following file\r\n" + state.ProgramDirectory +
                                 "\\Kavelto.txt\r\nReadMe file could'nt be displayed");
}

// A menu item as the help names it: "&Security ..." is "Security".
QString NameInHelp(const QAction& item) {
  QString name = ShownCaption(ToStdString(item.text())).trimmed();
  if (name.endsWith("...")) name.chop(3);
  return name.trimmed();
}

// Every item of the menu itself; a submenu is one item, under its own caption.
std::vector<const QAction*> ItemsOf(const QMenu& menu) {
  std::vector<const QAction*> items;
  for (const QAction* item : menu.actions())
    if (!item->isSeparator()) items.push_back(item);
  return items;
}

// The items of every menu of the menu bar, and the commands on the bar itself.
std::vector<const QAction*> CommandsOf(const QMenuBar& bar) {
  std::vector<const QAction*> commands;
  for (const QAction* item : bar.actions()) {
    if (!item->menu()) commands.push_back(item);
    if (item->menu())
      for (const QAction* command : ItemsOf(*item->menu())) commands.push_back(command);
  }
  return commands;
}

TEST_F(MainScreenTest, TheHelpNamesEveryOptionInItsOptionsTopicAndEveryCommandInSomeTopic) {
  for (Language language : {Language::USEnglish, Language::French}) {
    window.ApplyLanguage(language);
    const HelpTexts& texts = companions.Help().Texts();
    const QString options = ToQString(texts.Of(HelpTopic::Options));
    const std::vector<const QAction*> optionItems = ItemsOf(*window.menus.MnuOption);
    ASSERT_FALSE(optionItems.empty());
    for (const QAction* item : optionItems)
      EXPECT_TRUE(options.contains(NameInHelp(*item))) << NameInHelp(*item).toStdString();

    QString allTopics;
    for (std::size_t topic = 0; topic < kHelpTopicCount; ++topic)
      allTopics += ToQString(texts.Of(static_cast<HelpTopic>(topic)));
    for (const QAction* command : CommandsOf(*window.menuBar()))
      EXPECT_TRUE(allTopics.contains(NameInHelp(*command))) << NameInHelp(*command).toStdString();
  }
}

// The user guide is in English: it names every command as the English menus do.
TEST_F(MainScreenTest, TheUserGuideNamesEveryCommandOfTheMenus) {
  std::ifstream file(KAVELTO_GUIDE);
  ASSERT_TRUE(file) << KAVELTO_GUIDE;
  const std::string text{std::istreambuf_iterator<char>(file), {}};
  // A name may run over a line break of the guide's paragraphs.
  const QString guide = ToQString(text).simplified();
  window.ApplyLanguage(Language::USEnglish);
  for (const QAction* command : CommandsOf(*window.menuBar()))
    EXPECT_TRUE(guide.contains(NameInHelp(*command))) << NameInHelp(*command).toStdString();
}

}  // namespace
}  // namespace kavelto::testing
