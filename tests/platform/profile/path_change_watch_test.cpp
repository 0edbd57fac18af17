// The watch that lets a read of an unchanged profile file skip its stat must
// report every change that could make the path lead elsewhere or the file hold
// other bytes.
#include "platform/profile/path_change_watch.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "tests/platform/profile/profile_test_files.h"
#include "tests/support/temp_windows_dir.h"

namespace {

namespace fs = std::filesystem;
using kavelto::testing::TempWindowsDir;
using kavelto::testing::WriteBytes;
using platform::profile::PathChangeWatch;

// outer/inner/f.ini, with a second folder beside outer for links.
struct Tree {
  TempWindowsDir folder;
  fs::path outer = folder.file("outer");
  fs::path inner = outer / "inner";
  fs::path file = inner / "f.ini";
  fs::path beside = folder.file("beside");

  Tree() {
    fs::create_directories(inner);
    fs::create_directories(beside);
    WriteBytes(file, "[A]\r\nk=1\r\n");
  }
};

// Watches path once no folder above it is changing: the system's temporary
// folder, above every test's, changes all the time while tests run side by side.
std::optional<std::uint64_t> WatchQuietly(PathChangeWatch& watch, const fs::path& path) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const auto from = watch.Watch(path.string());
    if (from && watch.Changes() == *from) return from;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return std::nullopt;
}

TEST(PathChangeWatch, AnUnchangedPathStaysUnchanged) {
  Tree tree;
  PathChangeWatch watch;
  bool unchanged = false;
  for (int attempt = 0; attempt < 20 && !unchanged; ++attempt) {
    const auto from = WatchQuietly(watch, tree.file);
    ASSERT_TRUE(from) << "the temporary folder's filesystem reports its changes";
    std::ifstream(tree.file).get();
    struct stat status {};
    ASSERT_EQ(stat(tree.file.c_str(), &status), 0);
    unchanged = watch.Changes() == *from;
  }
  EXPECT_TRUE(unchanged) << "reading the file and taking its status change nothing";
}

TEST(PathChangeWatch, EveryChangeOnThePathIsReported) {
  const std::pair<const char*, std::function<void(const Tree&)>> changes[] = {
      {"bytes added", [](const Tree& t) { std::ofstream(t.file, std::ios::app) << "j=2\r\n"; }},
      {"truncated", [](const Tree& t) { fs::resize_file(t.file, 0); }},
      {"rights changed", [](const Tree& t) { fs::permissions(t.file, fs::perms::owner_read); }},
      {"time changed", [](const Tree& t) { fs::last_write_time(t.file, fs::file_time_type{}); }},
      {"removed", [](const Tree& t) { fs::remove(t.file); }},
      {"replaced by a rename",
       [](const Tree& t) {
         WriteBytes(t.inner / "new.ini", "[A]\r\nk=2\r\n");
         fs::rename(t.inner / "new.ini", t.file);
       }},
      {"written through a link in another folder",
       [](const Tree& t) {
         fs::create_hard_link(t.file, t.beside / "link.ini");
         std::ofstream(t.beside / "link.ini", std::ios::app) << "j=2\r\n";
       }},
      {"its folder renamed", [](const Tree& t) { fs::rename(t.inner, t.beside / "inner"); }},
      {"a folder above renamed", [](const Tree& t) { fs::rename(t.outer, t.beside / "outer"); }},
      {"its folder's rights changed", [](const Tree& t) { fs::permissions(t.inner, fs::perms::owner_all); }},
      {"a folder above made a link",
       [](const Tree& t) {
         fs::rename(t.outer, t.beside / "outer");
         fs::create_directory_symlink(t.beside / "outer", t.outer);
       }},
  };
  for (const auto& [what, change] : changes) {
    Tree tree;
    PathChangeWatch watch;
    const auto from = WatchQuietly(watch, tree.file);
    ASSERT_TRUE(from) << what;
    change(tree);
    EXPECT_NE(watch.Changes(), *from) << what;
  }
}

TEST(PathChangeWatch, APathItCannotFollowIsRefused) {
  Tree tree;
  fs::create_directory_symlink(tree.inner, tree.beside / "link");
  PathChangeWatch watch;
  EXPECT_FALSE(watch.Watch((tree.beside / "link" / "f.ini").string())) << "through a symbolic link";
  EXPECT_FALSE(watch.Watch((tree.inner / "missing.ini").string())) << "missing";
  EXPECT_FALSE(watch.Watch((tree.inner / ".." / "inner" / "f.ini").string())) << "not canonical";
  EXPECT_FALSE(watch.Watch("f.ini")) << "relative";
  EXPECT_TRUE(WatchQuietly(watch, tree.file));
}

// A child forked after the watch was made (a saving child in a test, say)
// shares its inotify queue: were it to read the events of its own write there,
// the parent would never see that write.
TEST(PathChangeWatch, AChildProcessTakesNoChangeFromItsParent) {
  Tree tree;
  PathChangeWatch watch;
  const auto from = WatchQuietly(watch, tree.file);
  ASSERT_TRUE(from);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::ofstream(tree.file, std::ios::app) << "j=2\r\n";
    const std::uint64_t seen = watch.Changes();
    _exit(seen != *from ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the child sees its change";
  EXPECT_NE(watch.Changes(), *from) << "the parent sees the child's change";
}

// A folder mounted over changes what the path leads to without any event on
// the folders. Run in a child of its own mount namespace, which needs the
// right to mount.
TEST(PathChangeWatch, AMountIsReported) {
  Tree tree;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      _exit(2);
    PathChangeWatch watch;
    const auto from = WatchQuietly(watch, tree.file);
    if (!from || mount("tmpfs", tree.inner.c_str(), "tmpfs", 0, nullptr) != 0) _exit(3);
    _exit(watch.Changes() != *from ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "no right to make a mount namespace here";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
