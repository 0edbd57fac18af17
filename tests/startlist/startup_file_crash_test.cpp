// A save killed at any moment leaves the old list or the new one, never a mix.

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>

#include <fcntl.h>
#include <poll.h>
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

// Saves list after list; once the first is saved, writes a byte to the pipe
// saved, when given one (-1: none).
[[noreturn]] void SaveListsForever(int firstList, int saved) {
  ProgramState state = testing::StateInWindowsDir();
  NoDialogs dialogs;
  ReadStartupFile(state);  // the list the last child left, which this one replaces unasked
  for (int g = firstList;; ++g) {
    state.list.entries.clear();
    for (int i = 0; i < LengthOf(g); ++i) state.list.entries.push_back(EntryOf(g, i));
    SaveStartupFile(state, dialogs);
    if (saved >= 0) {
      [[maybe_unused]] const ssize_t told = write(saved, "s", 1);  // the parent sees a failure as none
      close(saved);
      saved = -1;
    }
  }
}

// Whether the child wrote to the pipe before it ended or the time was out.
bool SavedOnce(int saved) {
  pollfd ready{saved, POLLIN, 0};
  char byte = 0;
  return poll(&ready, 1, 30'000) == 1 && read(saved, &byte, 1) == 1;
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
    // Half the children are killed at a random moment from their start, the
    // others at one after their first save is done: on a loaded machine the
    // first save may take longer than any of the delays.
    const bool laterSave = kill % 2 == 1;
    int saved[2] = {-1, -1};
    if (laterSave) {
      ASSERT_EQ(pipe2(saved, O_CLOEXEC), 0);
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (laterSave) close(saved[0]);
      SaveListsForever(kill * 1000 + 1, saved[1]);
    }
    bool savedOnce = false;
    if (laterSave) {
      close(saved[1]);
      savedOnce = SavedOnce(saved[0]);
      close(saved[0]);
    }
    usleep(delayMicroseconds(random));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended on its own, seed " << seed;
    if (laterSave) {
      ASSERT_TRUE(savedOnce) << "the saving child saved nothing in 30 s";
    }

    ProgramState reader = testing::StateInWindowsDir();
    ReadStartupFile(reader);
    ASSERT_TRUE(IsOneCompleteList(reader.list.entries)) << "after kill " << kill << ", seed " << seed;
    if (!reader.list.entries.empty()) ++complete;
  }
  EXPECT_GT(complete, 0);  // the children did get to save
}

}  // namespace
}  // namespace kavelto
