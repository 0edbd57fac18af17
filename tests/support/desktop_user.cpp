/*
 * Plays the keyboard against a live X11 display: the key helpers end in Chord, while the waits
 * poll with WaitUntil until a titled window exists or is active. Choose joins both, so keys go out
 * only after the target window is active. The two free functions start a child and collect its
 * end; the pid from the first is what the second reaps.
 */
#include "tests/support/desktop_user.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

extern char** environ;

namespace kavelto::testing {

using namespace std::chrono_literals;

DesktopUser::DesktopUser() : desktop_(platform::X11Desktop::Connect()) {}

bool DesktopUser::WaitForActive(const std::string& title) {
  return WaitUntil([&] {
    const auto window = desktop_->FindByTitle(title);
    if (!window) return false;
    if (desktop_->ActiveWindow() != *window) desktop_->RequestActivation(*window);
    return desktop_->ActiveWindow() == *window;
  });
}

bool DesktopUser::IsShown(const std::string& title) { return desktop_->FindByTitle(title).has_value(); }

// Makes up to three attempts, each waiting 5 seconds for the dialog, and returns true only once
// that dialog is the active window.
bool DesktopUser::Choose(const std::string& window, char menu, char item, const std::string& dialog) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (!WaitForActive(window)) return false;
    Alt(menu);
    if (item) {
      std::this_thread::sleep_for(300ms);
      Press(static_cast<xcb_keysym_t>(item));
    }
    if (WaitUntil([&] { return IsShown(dialog); }, 5s)) return WaitForActive(dialog);
    // One Escape may close just the open menu, so a second leaves the menu bar too before Alt is
    // pressed again.
    Press(kEscapeKey);
    Press(kEscapeKey);
  }
  return false;
}

void DesktopUser::Alt(char letter) {
  constexpr xcb_keysym_t kAltKey = 0xffe9;
  Chord({kAltKey, static_cast<xcb_keysym_t>(letter)});
}

void DesktopUser::Type(std::string_view text) {
  for (const char c : text) Press(static_cast<xcb_keysym_t>(c));
}

// Each key is flushed to the server and given a moment, so a window that
// reacts to it has done so before the next one arrives.
void DesktopUser::Chord(std::initializer_list<xcb_keysym_t> keys) {
  EXPECT_TRUE(desktop_->PressAndRelease(keys)) << "no key for one of the keys";
  desktop_->Sync();
  std::this_thread::sleep_for(30ms);
}

pid_t SpawnWithErrorsTo(std::vector<std::string> words, const std::filesystem::path& errors) {
  std::vector<char*> argv;
  // The pointers lead into words, which is held by value and must stay unchanged until the spawn
  // returns.
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                   0600);
  pid_t pid = -1;
  EXPECT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0) << words[0];
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

std::optional<int> WaitForExit(pid_t child, std::chrono::milliseconds timeout) {
  int status = 0;
  std::optional<int> result;
  WaitUntil(
      [&] {
        // WNOHANG yields 0 while the child runs, so polling goes on. Success reaps the child, so a
        // second call for the same pid finds nothing and ends as nullopt.
        if (waitpid(child, &status, WNOHANG) != child) return false;
        result = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return true;
      },
      timeout);
  return result;
}

}  // namespace kavelto::testing
