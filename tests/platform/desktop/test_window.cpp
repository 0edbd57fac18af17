// test-window TITLE LOG: a top-level X11 window for the desktop tests. It
// appends to LOG "mapped", "key <keycode>" for each key press it receives, and
// "iconic" when the window manager iconifies it; it ends after a minute at most.

#include <xcb/xcb.h>
#include <xcb/xcb_icccm.h>

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

constexpr auto kLifetime = std::chrono::seconds(60);

// Waits for the server's answer. The 0 asks the server to create the atom if nobody has yet, so
// XCB_ATOM_NONE comes back only when the request fails.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  auto* reply =
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

// Opens and closes the file for each line, so a test that watches the log sees the line at once.
void Log(const char* file, const std::string& line) {
  std::ofstream(file, std::ios::app) << line << std::endl;
}

// WM_STATE starts with the state as a 32-bit value. The length check keeps a window without the
// property, whose reply holds no data, from being read as a state.
bool IsIconic(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t wmState) {
  auto* reply = xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, wmState, wmState, 0, 2), nullptr);
  const bool iconic =
      reply && xcb_get_property_value_length(reply) >= 4 &&
      *static_cast<std::uint32_t*>(xcb_get_property_value(reply)) == XCB_ICCCM_WM_STATE_ICONIC;
  std::free(reply);
  return iconic;
}

void SetProperties(xcb_connection_t* connection, xcb_window_t window, const std::string& title) {
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                      title.size(), title.data());
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, Atom(connection, "_NET_WM_NAME"),
                      Atom(connection, "UTF8_STRING"), 8, title.size(), title.data());
  // A format 32 property is read in 32-bit units, hence the variable of exactly that width.
  const std::uint32_t pid = getpid();
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, Atom(connection, "_NET_WM_PID"),
                      XCB_ATOM_CARDINAL, 32, 1, &pid);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) return 3;
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  const xcb_window_t window = xcb_generate_id(connection);
  // Without the property mask the change of WM_STATE would go unnoticed.
  const std::uint32_t events =
      XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 200, 100, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK, &events);
  // Set before mapping, so that the window manager finds title and process id when it first sees
  // the window.
  SetProperties(connection, window, argv[1]);
  const xcb_atom_t wmState = Atom(connection, "WM_STATE");
  xcb_map_window(connection, window);
  // Requests wait in a buffer on the client's side; the flush sends the map request before the log
  // mentions it.
  xcb_flush(connection);
  Log(argv[2], "mapped");

  bool loggedIconic = false;
  const auto end = std::chrono::steady_clock::now() + kLifetime;
  while (std::chrono::steady_clock::now() < end) {
    pollfd ready{xcb_get_file_descriptor(connection), POLLIN, 0};
    // The timeout of 200 ms lets the loop check its deadline even when no event comes.
    poll(&ready, 1, 200);
    // Takes every queued event before polling again: those already read from the socket, for
    // instance while IsIconic waited for its reply, would not wake poll.
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
      // The top bit marks an event sent by another client; without it both kinds compare alike.
      const auto type = event->response_type & 0x7f;
      if (type == XCB_KEY_PRESS) {
        const auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
        Log(argv[2], "key " + std::to_string(key->detail));
      } else if (type == XCB_PROPERTY_NOTIFY && !loggedIconic && IsIconic(connection, window, wmState)) {
        loggedIconic = true;
        Log(argv[2], "iconic");
      }
      std::free(event);
    }
    if (xcb_connection_has_error(connection)) break;
  }
  xcb_disconnect(connection);
  return 0;
}
