/*
 * Finds, activates and iconifies windows and fakes key presses through XCB. A request returns a
 * cookie at once and its reply is fetched later, so the listing code sends many requests before it
 * waits for an answer. With a window manager the EWMH properties tell the windows, the active one
 * and their stacking; without one, the root's children and the input focus stand in.
 * ActivateByTitle remembers the last listing and the window found in front, and trusts the latter
 * only until an event arrives.
 */
#include "platform/desktop/x11_desktop.h"

#include <xcb/xcb_icccm.h>
#include <xcb/xtest.h>

#include <cstdlib>

namespace platform {
namespace {

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// XCB allocates replies with malloc, so free must release them. A null reply, which stands for an
// error, is fine: unique_ptr then calls no deleter.
template <typename Reply>
ReplyPtr<Reply> Owned(Reply* reply) {
  return ReplyPtr<Reply>(reply, &std::free);
}

}  // namespace

std::unique_ptr<X11Desktop> X11Desktop::Connect() {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return nullptr;
  int screen = 0;
  xcb_connection_t* connection = xcb_connect(display, &screen);
  if (xcb_connection_has_error(connection)) {
    // xcb_connect returns a connection object even on failure, and that object has to be released
    // too.
    xcb_disconnect(connection);
    return nullptr;
  }
  return std::unique_ptr<X11Desktop>(new X11Desktop(connection, screen));
}

// Takes over the connection, which the destructor closes. If the server has no screen of that
// number, root_ stays XCB_WINDOW_NONE.
X11Desktop::X11Desktop(xcb_connection_t* connection, int screen)
    : connection_(connection), screenNumber_(screen), root_(XCB_WINDOW_NONE) {
  auto it = xcb_setup_roots_iterator(xcb_get_setup(connection_));
  for (int i = 0; i < screenNumber_ && it.rem > 0; ++i) xcb_screen_next(&it);
  if (it.rem > 0) root_ = it.data->root;
  // ewmhReady_ must be tested before ewmh_ is used, because a failed set-up leaves no usable atoms
  // in it.
  ewmhReady_ = xcb_ewmh_init_atoms_replies(&ewmh_, xcb_ewmh_init_atoms(connection_, &ewmh_), nullptr);
}

X11Desktop::~X11Desktop() {
  if (ewmhReady_) xcb_ewmh_connection_wipe(&ewmh_);
  xcb_disconnect(connection_);
}

bool X11Desktop::HasFailed() const { return xcb_connection_has_error(connection_) != 0; }

// A window manager that follows EWMH names a window of its own in a property of the root; that is
// the sign looked for. Each call with EWMH ready costs a round trip.
bool X11Desktop::HasWindowManager() {
  xcb_window_t check = XCB_WINDOW_NONE;
  return ewmhReady_ &&
         xcb_ewmh_get_supporting_wm_check_reply(&ewmh_, xcb_ewmh_get_supporting_wm_check(&ewmh_, root_),
                                                &check, nullptr) &&
         check != XCB_WINDOW_NONE;
}

std::vector<xcb_window_t> X11Desktop::TopLevelWindows() { return ListTopLevelWindows().windows; }

// Everything is asked for before the first answer is read.
X11Desktop::TopLevelList X11Desktop::ListTopLevelWindows() {
  TopLevelList list;
  // Asked for in every case, though only needed without a window manager, as it is not yet known
  // whether there is one.
  const auto focus = xcb_get_input_focus(connection_);
  bool listed = false;
  if (ewmhReady_) {
    const auto check = xcb_ewmh_get_supporting_wm_check(&ewmh_, root_);
    const auto clients = xcb_ewmh_get_client_list(&ewmh_, screenNumber_);
    const auto stacking = xcb_ewmh_get_client_list_stacking(&ewmh_, screenNumber_);
    const auto active = xcb_ewmh_get_active_window(&ewmh_, screenNumber_);
    xcb_window_t checkWindow = XCB_WINDOW_NONE;
    list.managed = xcb_ewmh_get_supporting_wm_check_reply(&ewmh_, check, &checkWindow, nullptr) &&
                   checkWindow != XCB_WINDOW_NONE;
    xcb_ewmh_get_windows_reply_t reply;
    if (xcb_ewmh_get_client_list_reply(&ewmh_, clients, &reply, nullptr)) {
      // The client list counts only while a window manager keeps it; otherwise listed stays false
      // and the root's children are used. The reply is wiped either way.
      listed = list.managed;
      if (listed) list.windows.assign(reply.windows, reply.windows + reply.windows_len);
      xcb_ewmh_get_windows_reply_wipe(&reply);
    }
    if (xcb_ewmh_get_client_list_stacking_reply(&ewmh_, stacking, &reply, nullptr)) {
      // Bottom to top.
      if (list.managed && reply.windows_len > 0) list.topmost = reply.windows[reply.windows_len - 1];
      xcb_ewmh_get_windows_reply_wipe(&reply);
    }
    xcb_window_t activeWindow = XCB_WINDOW_NONE;
    // The reply is fetched before managed is tested, so that it is collected even when its value
    // is not used.
    if (xcb_ewmh_get_active_window_reply(&ewmh_, active, &activeWindow, nullptr) && list.managed)
      list.active = activeWindow;
  }
  const auto focused = Owned(xcb_get_input_focus_reply(connection_, focus, nullptr));
  if (!list.managed && focused) list.active = focused->focus;
  // An empty list from a window manager is a valid answer and does not lead to the fallback.
  if (listed) return list;
  // The root's children are in their stacking order, bottom to top.
  list.windows = MappedChildrenOfRoot();
  // With a window manager topmost comes from its stacking list alone, because the root's children
  // may then be its frames and not the programs' windows.
  if (!list.managed && !list.windows.empty()) list.topmost = list.windows.back();
  return list;
}

// Keeps the children that are viewable and not override-redirect, which leaves out menus and
// tooltips. All attributes are asked for first, so many windows cost little more time than one. A
// window that vanishes in between has no reply and is skipped.
std::vector<xcb_window_t> X11Desktop::MappedChildrenOfRoot() {
  std::vector<xcb_window_t> windows;
  const auto tree = Owned(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr));
  if (!tree) return windows;
  // Points into the reply, so tree must stay alive until the last loop is done.
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  std::vector<xcb_get_window_attributes_cookie_t> asked;
  for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
    asked.push_back(xcb_get_window_attributes(connection_, children[i]));
  for (std::size_t i = 0; i < asked.size(); ++i) {
    const auto attributes = Owned(xcb_get_window_attributes_reply(connection_, asked[i], nullptr));
    if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE && !attributes->override_redirect)
      windows.push_back(children[i]);
  }
  return windows;
}

// Titles gives one entry per window, even for a window without a title, so front() always exists
// here.
std::string X11Desktop::Title(xcb_window_t window) { return Titles({window}).front(); }

std::vector<std::string> X11Desktop::Titles(const std::vector<xcb_window_t>& windows) {
  return ReadTitles(AskTitles(windows));
}

// Both names of every window are asked for before the first answer is read.
X11Desktop::TitleCookies X11Desktop::AskTitles(const std::vector<xcb_window_t>& windows) {
  TitleCookies cookies;
  for (const xcb_window_t window : windows) {
    // Without EWMH names stays empty while legacyNames still has one cookie per window, which is
    // why ReadTitles counts by legacyNames.
    if (ewmhReady_) cookies.names.push_back(xcb_ewmh_get_wm_name(&ewmh_, window));
    cookies.legacyNames.push_back(xcb_icccm_get_wm_name(connection_, window));
  }
  return cookies;
}

// Gives one title per window in the order asked, empty where neither name can be read. The cookies
// can be used only once: each has to be read here or dropped by DiscardTitles.
std::vector<std::string> X11Desktop::ReadTitles(const TitleCookies& cookies) {
  std::vector<std::string> titles;
  for (std::size_t i = 0; i < cookies.legacyNames.size(); ++i) {
    std::string title;
    xcb_ewmh_get_utf8_strings_reply_t name;
    // ewmhReady_ comes first because names has no element i without it.
    if (ewmhReady_ && xcb_ewmh_get_wm_name_reply(&ewmh_, cookies.names[i], &name, nullptr)) {
      title.assign(name.strings, name.strings_len);
      xcb_ewmh_get_utf8_strings_reply_wipe(&name);
    }
    xcb_icccm_get_text_property_reply_t legacy;
    if (!title.empty()) {
      // The UTF-8 name wins. The older name was asked for as well, and its reply would stay queued
      // in the connection if it were not discarded.
      xcb_discard_reply(connection_, cookies.legacyNames[i].sequence);
    } else if (xcb_icccm_get_wm_name_reply(connection_, cookies.legacyNames[i], &legacy, nullptr)) {
      title.assign(legacy.name, legacy.name_len);
      xcb_icccm_get_text_property_reply_wipe(&legacy);
    }
    titles.push_back(std::move(title));
  }
  return titles;
}

void X11Desktop::DiscardTitles(const TitleCookies& cookies) {
  for (const auto& cookie : cookies.names) xcb_discard_reply(connection_, cookie.sequence);
  for (const auto& cookie : cookies.legacyNames) xcb_discard_reply(connection_, cookie.sequence);
}

// Relies on the _NET_WM_PID property, which programs set on their own windows; nullopt when a
// window has none.
std::optional<pid_t> X11Desktop::ProcessOf(xcb_window_t window) {
  std::uint32_t pid = 0;
  if (!ewmhReady_ || !xcb_ewmh_get_wm_pid_reply(&ewmh_, xcb_ewmh_get_wm_pid(&ewmh_, window), &pid, nullptr))
    return std::nullopt;
  return static_cast<pid_t>(pid);
}

std::optional<xcb_window_t> X11Desktop::FindByTitle(const std::string& exactTitle) {
  const std::vector<xcb_window_t> windows = TopLevelWindows();
  return FirstTitled(windows, Titles(windows), exactTitle);
}

// titles must run parallel to windows. Titles are compared byte for byte, and of several equal
// ones the first in the listing wins.
std::optional<xcb_window_t> X11Desktop::FirstTitled(const std::vector<xcb_window_t>& windows,
                                                    const std::vector<std::string>& titles,
                                                    const std::string& exactTitle) {
  for (std::size_t i = 0; i < windows.size(); ++i)
    if (titles[i] == exactTitle) return windows[i];
  return std::nullopt;
}

// The titles of the windows listed last time are asked for along with the list,
// and used when the list is the same. The root is watched from before the first
// listing, so that no change after it goes unseen.
bool X11Desktop::ActivateByTitle(const std::string& exactTitle) {
  // Waiting events are drained before inFront_ is used, since any of them may mean that the window
  // is no longer in front or has a new title.
  if (DesktopChanged()) inFront_.reset();
  // The quick way: nothing has been reported since the window was confirmed in front, so no
  // request is sent.
  if (inFront_ && inFront_->first == exactTitle) return true;
  if (!watchingRoot_) Watch(root_, XCB_EVENT_MASK_PROPERTY_CHANGE);
  watchingRoot_ = true;
  // On the first call lastListed_ is empty and nothing is asked for.
  const TitleCookies guessed = AskTitles(lastListed_);
  const TopLevelList list = ListTopLevelWindows();
  std::vector<std::string> titles;
  // The order of the windows must match as well, because the titles are paired with them by
  // position.
  if (list.windows == lastListed_) {
    titles = ReadTitles(guessed);
  } else {
    DiscardTitles(guessed);
    titles = Titles(list.windows);
    lastListed_ = list.windows;
  }
  const auto window = FirstTitled(list.windows, titles, exactTitle);
  if (!window) return false;
  // The window has to be both active and topmost, otherwise it is requested again. inFront_ is not
  // set on this path, so the next call checks what came of the request. The true returned below
  // means that the window was found, not that it is active already.
  if (list.active != *window || list.topmost != *window) {
    RequestActivation(*window, list.managed);
    Sync();
  } else if (list.managed) {
    // A new title given before the server took the watch would go unseen: the
    // title is read again after it.
    Watch(*window, XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY);
    // Only reached with a window manager: it keeps the root properties whose changes reveal that
    // another window came to the front. If the title has changed, inFront_ stays empty and the
    // next call searches again.
    if (Titles({*window}) == std::vector<std::string>{exactTitle}) inFront_.emplace(exactTitle, *window);
  }
  return true;
}

// Events come only from what ActivateByTitle watches; errors (a watched window
// gone) count as changes too.
bool X11Desktop::DesktopChanged() {
  bool changed = false;
  // Polling does not wait. The whole queue is emptied, so that one burst of events resets inFront_
  // once and not on several later calls.
  while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
    std::free(event);
    changed = true;
  }
  return changed;
}

// The mask replaces the one this connection set on the window before. The request stays buffered
// until a later call flushes it or waits for a reply.
void X11Desktop::Watch(xcb_window_t window, std::uint32_t events) {
  xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &events);
}

xcb_window_t X11Desktop::ActiveWindow() {
  xcb_window_t active = XCB_WINDOW_NONE;
  if (HasWindowManager() && xcb_ewmh_get_active_window_reply(
                                &ewmh_, xcb_ewmh_get_active_window(&ewmh_, screenNumber_), &active, nullptr))
    return active;
  // Reached without a window manager or when its property cannot be read. The focus may also be
  // None or PointerRoot, which match no real window.
  const auto focus = Owned(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
  return focus ? focus->focus : xcb_window_t{XCB_WINDOW_NONE};
}

// A window manager is asked as a pager would ask (source 2), which window
// managers honour without their focus-stealing rules.
void X11Desktop::RequestActivation(xcb_window_t window) { RequestActivation(window, HasWindowManager()); }

// managed must be true only when ewmh_ is ready, as the first branch uses it.
void X11Desktop::RequestActivation(xcb_window_t window, bool managed) {
  if (managed) {
    xcb_ewmh_request_change_active_window(&ewmh_, screenNumber_, window, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER,
                                          XCB_CURRENT_TIME, XCB_WINDOW_NONE);
  } else {
    // With no window manager to ask, the window is raised and given the focus directly.
    const std::uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(connection_, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
  }
  // Sends the buffered requests without waiting until the server has handled them; Sync does wait.
  xcb_flush(connection_);
}

// ICCCM's WM_CHANGE_STATE message, which window managers answer by iconifying.
void X11Desktop::RequestIconic(xcb_window_t window) {
  // 15 is the length of the name, and 0 has the atom created if it does not exist yet.
  const auto atom = Owned(
      xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, 15, "WM_CHANGE_STATE"), nullptr));
  if (!atom) return;
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = atom->atom;
  message.data.data32[0] = XCB_ICCCM_WM_STATE_ICONIC;
  // The event goes to the root with the substructure masks, so that it reaches the window manager;
  // the window meant is named inside the message.
  xcb_send_event(connection_, 0, root_,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(connection_);
}

std::optional<xcb_keycode_t> X11Desktop::KeycodeOf(xcb_keysym_t keysym) {
  const xcb_setup_t* setup = xcb_get_setup(connection_);
  // X keycodes lie between 8 and 255, so there are at most 248 of them.
  const auto count = static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1);
  const auto mapping = Owned(xcb_get_keyboard_mapping_reply(
      connection_, xcb_get_keyboard_mapping(connection_, setup->min_keycode, count), nullptr));
  if (!mapping) return std::nullopt;
  const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(mapping.get());
  const int perKey = mapping->keysyms_per_keycode;
  // The table holds perKey keysyms for each keycode in turn. With 7 per key and a lowest keycode
  // of 8, a match at index 196 is key 28, column 0, and so keycode 36. A match in any column
  // counts.
  for (int key = 0; key < count; ++key)
    for (int column = 0; column < perKey; ++column)
      if (symbols[key * perKey + column] == keysym)
        return static_cast<xcb_keycode_t>(setup->min_keycode + key);
  return std::nullopt;
}

// Looks up all the keycodes before the first press, so an unknown keysym sends nothing instead of
// leaving keys held down.
bool X11Desktop::PressAndRelease(std::initializer_list<xcb_keysym_t> keysyms) {
  std::vector<xcb_keycode_t> keycodes;
  for (const xcb_keysym_t keysym : keysyms) {
    const auto keycode = KeycodeOf(keysym);
    if (!keycode) return false;
    keycodes.push_back(*keycode);
  }
  for (const xcb_keycode_t keycode : keycodes)
    xcb_test_fake_input(connection_, XCB_KEY_PRESS, keycode, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0, 0);
  // Released in reverse order, as a chord is: a modifier given first is pressed first and let go
  // last.
  for (auto keycode = keycodes.rbegin(); keycode != keycodes.rend(); ++keycode)
    xcb_test_fake_input(connection_, XCB_KEY_RELEASE, *keycode, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0, 0);
  Sync();
  return true;
}

// The server handles a connection's requests in order, so the reply to this one shows that all
// earlier ones were processed. The focus itself is not used.
void X11Desktop::Sync() {
  std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

}  // namespace platform
