// What an imported list starts, beside what GLib's launcher starts for the same
// autostart entries: the fixture's entries go through the import window, the
// list is saved, read back and run, and every program, its arguments and its
// folder must be GLib's. The recorder stands for every program.

#include <stdlib.h>

#include <QCheckBox>
#include <QLabel>
#include <QToolButton>
#include <map>

#include "app/launch/launch_engine.h"
#include "app/startlist/startup_file.h"
#include "app/ui/desktop_import/frm_desktop_import.h"
#include "platform/system/windows_directory.h"
#include "tests/launch/recording_launch_view.h"
#include "tests/support/recorder_log.h"
#include "tests/support/scoped_dos_directory.h"
#include "tests/ui/desktop_import/glib_autostart.h"
#include "tests/ui/main_screen/main_screen_fixture.h"

namespace kavelto {
namespace {

namespace fs = std::filesystem;
using testing::GlibVerdict;
using testing::RecordedStart;

const fs::path kFixture = KAVELTO_GLIB_FIXTURE;

struct ProgramEnded {};

// What the import window offered, as the user found it.
struct Offer {
  std::map<std::string, bool> ticked;  // by name
  std::string skipped;
};

// The fixture's text with @BIN@ and @HOME@ for the test's folders.
std::string WithFolders(std::string text, const std::string& bin, const std::string& home) {
  for (const auto& [mark, folder] :
       {std::pair{std::string("@BIN@"), bin}, std::pair{std::string("@HOME@"), home}})
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + folder.size()))
      text.replace(at, mark.size(), folder);
  return text;
}

class ImportMatchesGlib : public testing::MainScreenTest {
 protected:
  void SetUp() override {
    MainScreenTest::SetUp();
    for (const char* name : {"bin", "home/work", "home/apps", "home/.wine"})
      fs::create_directories(root(name));
    // The programs the entries name: copies of the recorder, each its own file;
    // gnome-terminal is the first terminal GLib looks for.
    for (const char* name : {"bin/rec", "bin/rec.v2", "bin/my prog", "bin/wine", "bin/notepad",
                             "bin/gnome-terminal", "home/apps/rel"})
      fs::copy_file(testing::RecorderPath(), root(name));
    // The host-program table gives notepad another program: an entry starts its own.
    WriteWindowsFile("hostprog.ini", "[Programs]\nnotepad.exe=kavelto-test-no-such-opener\n");
    CopyFixture();
    SetEnvironment({{"PATH", root("bin").string() + ":" + Variable("PATH")},
                    {"HOME", root("home")},
                    {"XDG_CONFIG_HOME", root("config")},
                    {"XDG_CONFIG_DIRS", root("etc-xdg")},
                    {"XDG_CURRENT_DESKTOP", "ubuntu:GNOME"},
                    {"LC_ALL", "C"},
                    // GLib's launcher tells the session bus of each start: no bus here.
                    {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + root("no-bus").string()}});
    state.WindowsDirectory = platform::GetWindowsDirectory();
  }
  void TearDown() override {
    for (const auto& [name, value] : previous_)
      value.empty() ? unsetenv(name.c_str()) : setenv(name.c_str(), value.c_str(), 1);
    platform::SetEndProgramHandler({});
    MainScreenTest::TearDown();
  }

  static std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
  }
  fs::path root(const std::string& name) const { return windowsDir.file(name); }

  void SetEnvironment(const std::vector<std::pair<std::string, std::string>>& variables) {
    for (const auto& [name, value] : variables) {
      previous_.emplace_back(name, Variable(name.c_str()));
      setenv(name.c_str(), value.c_str(), 1);
    }
  }

  void CopyFixture() {
    for (const auto& [from, to] : {std::pair{"user", "config"}, std::pair{"system", "etc-xdg"}}) {
      fs::create_directories(root(to));
      for (const auto& file : fs::recursive_directory_iterator(kFixture / from)) {
        const fs::path target = root(to) / fs::relative(file.path(), kFixture / from);
        if (file.is_directory()) {
          fs::create_directories(target);
          continue;
        }
        std::ifstream in(file.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream(target, std::ios::binary)
            << WithFolders(text, root("bin").string(), root("home").string());
      }
    }
  }

  // GLib starts each entry it starts, one at a time, from the home folder as the
  // session does: what each started, by name. Those it refused to start are
  // named in refusedByGlib.
  std::map<std::string, RecordedStart> StartWithGlib(const std::vector<testing::GlibAutostartEntry>& entries,
                                                     std::vector<std::string>& refusedByGlib) {
    std::map<std::string, RecordedStart> started;
    for (const auto& entry : entries) {
      if (entry.verdict != GlibVerdict::Starts) continue;
      std::string error;
      if (!testing::LaunchWithGlib(entry.file, root("home"), error)) {
        refusedByGlib.push_back(entry.name + ": " + error);
        continue;
      }
      const auto starts = log_.WaitForStarts(started.size() + 1);
      EXPECT_EQ(starts.size(), started.size() + 1) << entry.fileName << " recorded nothing";
      if (starts.size() == started.size() + 1) started[entry.name] = starts.back();
    }
    return started;
  }

  // The import through its window: every entry offered ticked is taken, the
  // desktop's own start-up left as it is; then the list is saved.
  Offer ImportAndSave() {
    Offer offer;
    auto* poll = new QTimer(&window);
    QObject::connect(poll, &QTimer::timeout, [poll, &offer] {
      auto* dialog = qobject_cast<FrmDesktopImport*>(QApplication::activeModalWidget());
      if (!dialog) return;
      poll->stop();
      poll->deleteLater();
      for (QCheckBox* box : dialog->ChkEntries) offer.ticked[box->text().toStdString()] = box->isChecked();
      offer.skipped = dialog->LblSkipped->text().toStdString();
      dialog->CmdOk->click();
    });
    poll->start(5);
    dialogs.answers = {Answer::No};
    window.menus.MnuImportDesktop->trigger();
    window.controls.Save->click();
    return offer;
  }

  // The saved list, read back and run as the next start runs it: what each of
  // its entries started, by description.
  std::map<std::string, RecordedStart> RunSavedList(std::size_t startsBefore) {
    ProgramState saved;
    DetermineStartupFile(saved);
    ReadStartupFile(saved);
    platform::SetEndProgramHandler([](int) { throw ProgramEnded{}; });
    LaunchEngine engine(saved, view_, dialogs, desktop_);
    EXPECT_THROW(engine.RunStartupList(), ProgramEnded);
    const auto starts = log_.WaitForStarts(startsBefore + saved.list.entries.size());
    std::map<std::string, RecordedStart> started;
    for (std::size_t i = startsBefore; i < starts.size() && i - startsBefore < saved.list.entries.size(); ++i)
      started[saved.list.entries[i - startsBefore].ProgramDescription] = starts[i];
    EXPECT_EQ(started.size(), saved.list.entries.size()) << "every entry of the list started once";
    return started;
  }

  std::vector<std::pair<std::string, std::string>> previous_;  // the environment to put back
  testing::RecorderLog log_;
  testing::ScopedDosDirectory dosDirectory_;
  testing::RecordingLaunchView view_;
  testing::RecordingDesktop desktop_;
};

TEST_F(ImportMatchesGlib, TheImportedListStartsWhatGlibStartsAndOffersNothingElseTicked) {
  Load();
  const auto entries = testing::GlibAutostartEntries(root("home"));
  ASSERT_GE(entries.size(), 30u);
  std::vector<std::string> refusedByGlib;
  auto byGlib = StartWithGlib(entries, refusedByGlib);
  ASSERT_EQ(refusedByGlib.size(), 1u) << ::testing::PrintToString(refusedByGlib);
  EXPECT_THAT(refusedByGlib[0], ::testing::StartsWith("Missing Path: "));
  const Offer offer = ImportAndSave();

  // Started by GLib, yet not for a list: the line would not survive it.
  const std::map<std::string, std::string> refused{
      {"Line Break", "its command holds a control character"},
      {"Carriage Return", "its command holds a control character"}};
  const auto byList = RunSavedList(byGlib.size());
  // GLib before 2.76 looks a relative program up from the session's folder, not
  // from the entry's Path it then runs it in, and so starts nothing of it; the
  // list follows the later GLib, which starts it there.
  if (!testing::GlibFindsARelativeProgramFromPath()) {
    RecordedStart later;
    later.exe = fs::canonical(root("home/apps/rel"));
    later.args = {"relative-in-path"};
    later.cwd = fs::canonical(root("home/apps"));
    byGlib.emplace("Relative Path", later);
  }

  for (const auto& entry : entries) {
    SCOPED_TRACE(entry.fileName);
    const auto offered = offer.ticked.find(entry.name);
    const bool isOffered = offered != offer.ticked.end();
    const auto glib = byGlib.find(entry.name);
    if (glib == byGlib.end()) {
      // A settings key decides: offered, for the user to tick; nothing else is.
      EXPECT_EQ(isOffered, entry.verdict == GlibVerdict::DependsOnSettings);
      EXPECT_FALSE(isOffered && offered->second) << "offered ticked, and GLib starts nothing of it";
      EXPECT_EQ(byList.count(entry.name), 0u);
      continue;
    }
    if (const auto why = refused.find(entry.name); why != refused.end()) {
      EXPECT_FALSE(isOffered);
      EXPECT_NE(offer.skipped.find("\n" + entry.name + ": " + why->second), std::string::npos)
          << offer.skipped;
      continue;
    }
    EXPECT_TRUE(isOffered && offered->second) << "GLib starts it, the import does not offer it ticked";
    const auto list = byList.find(entry.name);
    ASSERT_NE(list, byList.end());
    EXPECT_EQ(list->second.exe, glib->second.exe);
    EXPECT_EQ(list->second.args, glib->second.args);
    EXPECT_EQ(list->second.cwd, glib->second.cwd);
  }
  EXPECT_EQ(byList.size() + refused.size(), byGlib.size());
  EXPECT_TRUE(desktop_.systemLog.empty()) << desktop_.systemLog.front();
}

}  // namespace
}  // namespace kavelto
