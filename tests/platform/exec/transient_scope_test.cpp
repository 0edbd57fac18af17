// Programs started in transient scopes of a real systemd user manager, with a
// real journal: the scope holds the program from its first instruction, the
// journal has its output under the scope's name, and its end is watched.

#include "platform/exec/transient_scope.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/base/readable_wait.h"
#include "platform/dos/dos_paths.h"
#include "platform/exec/start_watch.h"
#include "platform/exec/winexec.h"
#include "tests/support/recorder_log.h"
#include "tests/support/scoped_dos_directory.h"
#include "tests/support/temp_windows_dir.h"
#include "tests/support/unprivileged_run.h"
#include "tests/support/user_manager.h"

namespace fs = std::filesystem;

namespace {

std::string Contents(const fs::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Named as desktops name their launches: the program's name escaped as systemd
// escapes a unit name's part, and a random number.
TEST(ScopeName, IsTheEscapedProgramAndARandomNumber) {
  const struct {
    std::string program;
    std::string name;
  } rows[] = {
      {"xterm", "app-kavelto-xterm-0000000000001a2b.scope"},
      {"my-tool_2.1", "app-kavelto-my\\x2dtool_2.1-0000000000001a2b.scope"},
      {".hidden", "app-kavelto-\\x2ehidden-0000000000001a2b.scope"},
      {"sp ace\xc3\xa9", "app-kavelto-sp\\x20ace\\xc3\\xa9-0000000000001a2b.scope"},
  };
  for (const auto& row : rows) EXPECT_EQ(platform::ScopeNameFor(row.program, 0x1a2b), row.name);
  // A long name is cut to keep within a unit name's 255 characters, never inside an escape.
  for (const std::string& program :
       {std::string(300, 'a'), std::string(300, '-'), "a" + std::string(300, '-')}) {
    const std::string name = platform::ScopeNameFor(program, 0x1a2b);
    EXPECT_LE(name.size(), 255u) << program;
    EXPECT_TRUE(name.ends_with("-0000000000001a2b.scope")) << name;
    const std::string entry = name.substr(12, name.size() - 12 - 23);
    EXPECT_EQ(entry.size() % (program[1] == '-' ? 4 : 1), program[0] == 'a' && program[1] == '-' ? 1u : 0u)
        << "whole escapes only: " << entry;
  }
}

class TransientScopeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string why = kavelto::testing::UserManager::WhyUnavailable(); !why.empty())
      GTEST_SKIP() << why;
  }

  kavelto::testing::TempWindowsDir folder_;
  kavelto::testing::ScopedDosDirectory dosDirectory_;
  kavelto::testing::RecorderLog log_;
};

void WatchToTheEnd(platform::StartWatch& watch, std::vector<platform::ProgramEnd>& failures) {
  while (watch.Watching()) {
    platform::WaitUntilReadable(watch.Descriptors(), *watch.End());
    for (auto& failure : watch.TakeFailures()) failures.push_back(failure);
  }
}

// Where a user manager runs, each program gets a scope of its own: it runs in
// it from its first instruction, its output is in the journal under the
// scope's name, its end is watched as any start's, and it gets no descriptor
// but the standard ones.
TEST_F(TransientScopeTest, AProgramRunsInAScopeOfItsOwnWithItsOutputInTheJournal) {
  const kavelto::testing::UserManager manager(folder_.host());
  if (HasFatalFailure()) return;
  ASSERT_EQ(chown(std::getenv("KAVELTO_RECORDER_LOG"), 65534, 65534), 0);  // the recorder writes as nobody
  const fs::path seen = folder_.file("seen");
  const fs::path scopesFile = folder_.file("scopes");
  kavelto::testing::RunAsUnprivileged(folder_.host(), [&] {
    ASSERT_TRUE(manager.UseAsClient()) << "the manager is not on the session bus";
    platform::UserScopes scopes;
    ASSERT_TRUE(scopes.Available());
    ASSERT_TRUE(platform::ChDir(platform::HostPathToDos(folder_.host().string())));
    platform::StartWatch watch(std::chrono::minutes(1));
    const std::string script =
        "cat /proc/self/cgroup > " + seen.string() + "; echo out line; echo err line >&2; exit 3";
    const platform::StartedProgram failing = platform::StartWatchedCommand(
        platform::ResolveCommandLine("/bin/sh -c \"" + script + "\""), platform::SW_SHOWNORMAL, &scopes);
    const platform::StartedProgram recorder =
        platform::StartWatchedCommand(platform::ResolveCommandLine(kavelto::testing::RecorderPath().string()),
                                      platform::SW_SHOWNORMAL, &scopes);
    ASSERT_GT(failing.pid, 0);
    ASSERT_GT(recorder.pid, 0);
    EXPECT_TRUE(failing.scope.starts_with("app-kavelto-sh-")) << failing.scope;
    EXPECT_TRUE(recorder.scope.starts_with("app-kavelto-recorder-")) << recorder.scope;
    EXPECT_NE(failing.scope, recorder.scope);
    // What the system would not run is refused as without a scope.
    const fs::path notRunnable = folder_.file("not-runnable");
    const fs::path noProgram = folder_.file("no-program");
    std::ofstream(notRunnable) << "#!/bin/sh\n";
    std::ofstream(noProgram) << "echo from a shell\n";
    fs::permissions(noProgram, fs::perms::owner_all);
    for (const fs::path& file : {notRunnable, noProgram}) {
      const platform::ResolvedCommand command = platform::ResolveCommandLine(file.string());
      const unsigned withScope =
          platform::StartWatchedCommand(command, platform::SW_SHOWNORMAL, &scopes).answer;
      EXPECT_LE(withScope, platform::kLastWinExecError) << file;
      EXPECT_EQ(withScope, platform::StartWatchedCommand(command, platform::SW_SHOWNORMAL).answer) << file;
    }
    ASSERT_TRUE(watch.Watch(failing.pid, "sh", failing.scope));
    ASSERT_TRUE(watch.Watch(recorder.pid, "recorder", recorder.scope));
    std::vector<platform::ProgramEnd> failures;
    WatchToTheEnd(watch, failures);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].exitStatus, 3);
    EXPECT_EQ(failures[0].scope, failing.scope);
    // Ended, and not reaped while the watch lasts: the journal still finds its scope.
    EXPECT_EQ(manager.JournalOf(failing.scope, 2), (std::vector<std::string>{"out line", "err line"}));
    std::ofstream(scopesFile) << failing.scope;
  });
  const std::string scope = Contents(scopesFile);
  ASSERT_FALSE(scope.empty());
  const std::string cgroups = Contents(seen);
  EXPECT_NE(cgroups.find("/user@65534.service/app.slice/" + scope + "\n"), std::string::npos) << cgroups;
  const auto starts = log_.WaitForStarts(1);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].openFds, "0,1,2");
  EXPECT_TRUE(starts[0].stdinIsDevNull);
  EXPECT_EQ(starts[0].sid, starts[0].pid) << "in a session of its own";
}

}  // namespace
