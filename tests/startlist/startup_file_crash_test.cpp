// A save killed at any moment leaves the old list or the new one, never a mix.

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/startlist/startup_file.h"
#include "tests/startlist/state_in_windows_dir.h"
#include "tests/support/temp_windows_dir.h"

namespace kavelto {
namespace {

constexpr int kKills = 40;
constexpr int kExitedOnItsOwn = 3;

// Saving must not ask anything: the child ends with a status the parent notices.
class NoDialogs : public Dialogs {
 public:
  Answer MessageBox(std::string_view, int, std::string_view) override { _exit(kExitedOnItsOwn); }
  void Beep() override {}
  std::optional<std::string> OpenFileName(const FileDialogRequest&) override { return {}; }
  std::optional<std::string> SaveFileName(const FileDialogRequest&) override { return {}; }
};

// List number g: its length and every field say which list it is.
int LengthOf(int g) { return (g * 37) % 400; }  // now and then 0: the file is removed

ProgramEntry EntryOf(int g, int i) {
  const std::string id = std::to_string(g) + "." + std::to_string(i);
  return {"list " + id, "c:\\apps\\" + id + ".exe", "On", "Min", "C:\\WORK\\" + id};
}

[[noreturn]] void SaveListsForever(int firstList) {
  ProgramState state = testing::StateInWindowsDir();
  NoDialogs dialogs;
  ReadStartupFile(state);  // the list the last child left, which this one replaces unasked
  for (int g = firstList;; ++g) {
    state.list.entries.clear();
    for (int i = 0; i < LengthOf(g); ++i) state.list.entries.push_back(EntryOf(g, i));
    SaveStartupFile(state, dialogs);
  }
}

// Empty, or exactly list g for the g its first entry names.
::testing::AssertionResult IsOneCompleteList(const std::vector<ProgramEntry>& entries) {
  if (entries.empty()) return ::testing::AssertionSuccess();
  const std::string& first = entries[0].ProgramDescription;
  const int g = std::stoi(first.substr(first.find(' ') + 1));
  if (static_cast<int>(entries.size()) != LengthOf(g)) {
    return ::testing::AssertionFailure() << entries.size() << " entries of list " << g;
  }
  for (int i = 0; i < LengthOf(g); ++i) {
    if (entries[i] != EntryOf(g, i)) {
      return ::testing::AssertionFailure() << "entry " << i << " is " << entries[i].ProgramDescription;
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(SaveStartupFileCrash, AKilledSaveLeavesTheOldListOrTheNew) {
  testing::TempWindowsDir windir;
  const auto seed = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayMicroseconds(500, 30000);
  int complete = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveListsForever(kill * 1000 + 1);
    usleep(delayMicroseconds(random));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended on its own, seed " << seed;

    ProgramState reader = testing::StateInWindowsDir();
    ReadStartupFile(reader);
    ASSERT_TRUE(IsOneCompleteList(reader.list.entries)) << "after kill " << kill << ", seed " << seed;
    if (!reader.list.entries.empty()) ++complete;
  }
  EXPECT_GT(complete, 0);  // the children did get to save
}

}  // namespace
}  // namespace kavelto
