/*
 * Shows a text in a window of its own, drawn with plain xcb calls by a forked child.
 * ShowMessageBox forks and hands the child's pid back at once; the child stays in RunBox, which
 * breaks the text into lines, works out the layout from them, creates and maps the window, then
 * handles events until one of them closes it. Drawing and the click test use the same layout
 * values, so the button is hit where it is seen. The child leaves through _exit and never returns
 * into the session's code.
 */
#include "session_manager/message_box.h"

#include <linux/close_range.h>
#include <signal.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xcb_icccm.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <vector>

namespace session_manager {
namespace {

constexpr int kMargin = 16;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;
constexpr int kLongestLine = 72;

// The text broken at blanks into lines of at most kLongestLine characters.
std::vector<std::string> Lines(const std::string& text) {
  // Words are taken at white space, so line breaks and repeated blanks in the text are lost. A
  // line of 68 characters still takes a word of 3 (68 + 1 + 3 = 72), while one of 4 starts the
  // next line. A word longer than 72 stays whole on a line of its own, and an empty text gives no
  // lines.
  std::vector<std::string> lines;
  std::istringstream words(text);
  std::string word;
  std::string line;
  while (words >> word) {
    if (!line.empty() && line.size() + 1 + word.size() > kLongestLine) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const auto cookie = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  // Waits for the server's answer, which xcb allocates with malloc, hence std::free. Without an
  // answer the atom is XCB_ATOM_NONE.
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// A window coordinate as X takes it: a position far outside any window is
// drawn at the edge of the range, where it stays unseen.
std::int16_t Coordinate(int value) {
  return static_cast<std::int16_t>(std::clamp<int>(value, INT16_MIN, INT16_MAX));
}

void DrawText(xcb_connection_t* connection, xcb_window_t window, xcb_gcontext_t gc, int x, int y,
              const std::string& text) {
  // The request counts its characters in one byte, so anything after the first 255 is not drawn.
  const auto length = static_cast<std::uint8_t>(std::min<std::size_t>(text.size(), 255));
  xcb_image_text_8(connection, length, window, gc, Coordinate(x), Coordinate(y), text.c_str());
}

[[noreturn]] void RunBox(const std::string& title, const std::string& text) {
  // The session's connections stay the manager's alone: a copy here would keep
  // a client's connection open after the manager closed it.
  close_range(STDERR_FILENO + 1, ~0U, 0);
  // A blocked signal stays blocked across fork. With the mask emptied, the SIGTERM that
  // EndPrograms sends can end the box.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  // Even a failed xcb_connect returns a connection object, so the error has to be asked for.
  if (xcb_connection_has_error(connection)) _exit(1);
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  const xcb_font_t font = xcb_generate_id(connection);
  xcb_open_font(connection, font, std::strlen("fixed"), "fixed");

  const auto lines = Lines(text);
  constexpr int kCharWidth = 6, kLineHeight = 15;  // the "fixed" font's cell
  std::size_t longest = 0;
  for (const auto& line : lines) longest = std::max(longest, line.size());
  // A text too long for the screen (a word that cannot be broken, many lines)
  // gives a box as large as the screen, which shows as much of it as fits.
  const std::size_t shownLines = std::min<std::size_t>(lines.size(), screen->height_in_pixels / kLineHeight);
  // At least 240, so that the clamp below never gets an upper bound under its lower one.
  const std::size_t screenWidth = std::max<std::size_t>(screen->width_in_pixels, 240);
  const int width =
      static_cast<int>(std::clamp<std::size_t>(2 * kMargin + kCharWidth * longest, 240, screenWidth));
  // Two lines, the longer of 72 characters, give a width of 32 + 432 = 464, a text height of 30
  // and a height of 48 + 30 + 26 = 104. The button then starts at x 192 and y 62, which leaves one
  // margin below it.
  const int textHeight = kLineHeight * static_cast<int>(shownLines);
  const int height = 3 * kMargin + textHeight + kButtonHeight;
  const int buttonX = (width - kButtonWidth) / 2, buttonY = 2 * kMargin + textHeight;

  const xcb_window_t window = xcb_generate_id(connection);
  // The values must stand in the order of their mask bits: the background pixel first, then the
  // events.
  const std::uint32_t values[] = {
      screen->white_pixel, XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_KEY_PRESS};
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root,
                    Coordinate((screen->width_in_pixels - width) / 2),
                    Coordinate((screen->height_in_pixels - height) / 2), static_cast<std::uint16_t>(width),
                    static_cast<std::uint16_t>(height), 1, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                    XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
  xcb_icccm_set_wm_name(connection, window, XCB_ATOM_STRING, 8, static_cast<std::uint32_t>(title.size()),
                        title.c_str());
  // A dialog that the window manager keeps above the desktop's windows, where
  // the user sees it whatever else the session shows.
  const xcb_atom_t dialog = Atom(connection, "_NET_WM_WINDOW_TYPE_DIALOG");
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, Atom(connection, "_NET_WM_WINDOW_TYPE"),
                      XCB_ATOM_ATOM, 32, 1, &dialog);
  const xcb_atom_t above = Atom(connection, "_NET_WM_STATE_ABOVE");
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, Atom(connection, "_NET_WM_STATE"),
                      XCB_ATOM_ATOM, 32, 1, &above);
  // WM_CLASS is two strings, instance and class, each with its terminating zero; sizeof counts the
  // last one too.
  constexpr char kClass[] = "kavelto-session\0kavelto-session";
  xcb_icccm_set_wm_class(connection, window, sizeof kClass, kClass);
  xcb_atom_t deleteWindow = Atom(connection, "WM_DELETE_WINDOW");
  xcb_icccm_set_wm_protocols(connection, window, Atom(connection, "WM_PROTOCOLS"), 1, &deleteWindow);
  const xcb_gcontext_t gc = xcb_generate_id(connection);
  const std::uint32_t gcValues[] = {screen->black_pixel, screen->white_pixel, font};
  xcb_create_gc(connection, gc, window, XCB_GC_FOREGROUND | XCB_GC_BACKGROUND | XCB_GC_FONT, gcValues);
  // Mapped only after the properties are set, so the window manager finds them when it first
  // handles the window.
  xcb_map_window(connection, window);
  xcb_flush(connection);

  while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
    // The top bit marks an event sent by another client, as the window manager's WM_DELETE_WINDOW
    // message is; without the mask that message would not be recognised.
    const auto type = event->response_type & 0x7f;
    bool done = type == XCB_KEY_PRESS || type == XCB_CLIENT_MESSAGE;
    if (type == XCB_BUTTON_PRESS) {
      const auto* press = reinterpret_cast<xcb_button_press_event_t*>(event);
      // The position is relative to the window, and the right and lower edges are exclusive: with
      // buttonX 192, x counts from 192 to 271.
      done = press->event_x >= buttonX && press->event_x < buttonX + kButtonWidth &&
             press->event_y >= buttonY && press->event_y < buttonY + kButtonHeight;
    }
    if (type == XCB_EXPOSE) {
      // The server need not keep the window's content, so each expose draws everything again. The
      // y is the text's baseline: 28 for the first line, 43 for the second.
      for (std::size_t i = 0; i < shownLines; ++i)
        DrawText(connection, window, gc, kMargin, kMargin + kLineHeight * static_cast<int>(i + 1) - 3,
                 lines[i]);
      const xcb_rectangle_t button{static_cast<std::int16_t>(buttonX), static_cast<std::int16_t>(buttonY),
                                   kButtonWidth, kButtonHeight};
      xcb_poly_rectangle(connection, window, gc, 1, &button);
      DrawText(connection, window, gc, buttonX + (kButtonWidth - 2 * kCharWidth) / 2, buttonY + 17, "OK");
      xcb_flush(connection);
    }
    std::free(event);
    if (done) break;
  }
  xcb_disconnect(connection);
  // Skips the exit handlers and the stdio buffers copied from the session, which would otherwise
  // run or be written a second time.
  _exit(0);
}

}  // namespace

pid_t ShowMessageBox(const std::string& title, const std::string& text) {
  const char* display = std::getenv("DISPLAY");
  // The caller gets -1 here as well as when fork fails, so only a positive result is a process to
  // keep track of.
  if (display == nullptr || *display == '\0') return -1;
  const pid_t box = fork();
  if (box == 0) RunBox(title, text);
  return box;
}

}  // namespace session_manager
