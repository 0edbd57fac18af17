#include "tests/support/desktop_user.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/file_bytes.h"

extern char** environ;

namespace kavelto::testing {

DesktopUser::DesktopUser()
    : desktop_(platform::X11Desktop::Connect()), connection_(xcb_connect(nullptr, nullptr)) {}

DesktopUser::~DesktopUser() { xcb_disconnect(connection_); }

bool DesktopUser::WaitForActive(const std::string& title) {
  return WaitUntil([&] {
    const auto window = desktop_->FindByTitle(title);
    if (!window) return false;
    if (desktop_->ActiveWindow() != *window) desktop_->RequestActivation(*window);
    return desktop_->ActiveWindow() == *window && HasKeyboardFocus(*window);
  });
}

// Keys go where the server's focus is. The window manager's word alone can be
// stale: a new window may reuse the id of a window it named active before.
bool DesktopUser::HasKeyboardFocus(xcb_window_t window) {
  xcb_get_input_focus_reply_t* focus =
      xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr);
  const bool focused = focus && focus->focus == window;
  free(focus);
  return focused;
}

bool DesktopUser::IsShown(const std::string& title) { return desktop_->FindByTitle(title).has_value(); }

bool DesktopUser::Choose(const std::string& window, char menu, char item, const std::string& dialog) {
  if (!WaitForActive(window)) return false;
  Alt(menu);
  if (item) {
    // The item's key goes to the menu once it is open.
    if (!WaitUntil([&] { return PopupIsOpen(); })) return false;
    Press(static_cast<xcb_keysym_t>(item));
  }
  return WaitForActive(dialog);
}

// A menu is an unmanaged window of its own (override-redirect), mapped while it
// is open; the windows a window manager frames are not.
bool DesktopUser::PopupIsOpen() {
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
  xcb_query_tree_reply_t* tree =
      xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root), nullptr);
  if (!tree) return false;
  std::vector<xcb_get_window_attributes_cookie_t> cookies;
  const xcb_window_t* children = xcb_query_tree_children(tree);
  for (int i = 0; i < xcb_query_tree_children_length(tree); ++i)
    cookies.push_back(xcb_get_window_attributes(connection_, children[i]));
  free(tree);
  bool open = false;
  for (const auto cookie : cookies) {
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(connection_, cookie, nullptr);
    if (!attributes) continue;
    open = open || (attributes->override_redirect && attributes->map_state == XCB_MAP_STATE_VIEWABLE);
    free(attributes);
  }
  return open;
}

void DesktopUser::Alt(char letter) {
  constexpr xcb_keysym_t kAltKey = 0xffe9;
  Chord({kAltKey, static_cast<xcb_keysym_t>(letter)});
}

void DesktopUser::Type(std::string_view text) {
  for (const char c : text) Press(static_cast<xcb_keysym_t>(c));
}

// The server queues the keys for the window that has the focus, in order; a
// key that opens another window is followed by a wait for that window.
void DesktopUser::Chord(std::initializer_list<xcb_keysym_t> keys) {
  EXPECT_TRUE(desktop_->PressAndRelease(keys)) << "no key for one of the keys";
  desktop_->Sync();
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

bool AProcessHasArgument(std::string_view text) {
  for (const auto& process : std::filesystem::directory_iterator("/proc")) {
    if (ReadFileBytes(process.path() / "cmdline").value_or("").find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace kavelto::testing
