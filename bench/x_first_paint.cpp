/*
 * Starts an Xvfb of its own and tells from its events and pixels when a program's window first
 * shows. The constructor settles on a free display, connects, and asks for events about the root
 * window's children; the other methods share that one connection. Drain has to run before the
 * program starts, so that WaitForMap can take the first map event it meets as the new window's.
 * WaitForFirstPaint then polls that window with Painted, both stages counting against the same
 * absolute deadline.
 */
#include "bench/x_first_paint.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

extern char** environ;

namespace kavelto::bench {
namespace {

using Clock = std::chrono::steady_clock;

// Tried in ascending order until a server comes up, so at most 99 attempts.
constexpr int kFirstDisplay = 301;
constexpr int kLastDisplay = 399;
constexpr auto kServerTimeout = std::chrono::seconds(10);

// Cut off at zero because poll takes a negative timeout as waiting for ever. With 0.4 ms left the
// result is 0: poll returns at once and the caller's loop checks the clock again.
int MillisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

pid_t StartServer(int number, int readyFd) {
  std::vector<std::string> words{"Xvfb",        ":" + std::to_string(number),
                                 "-displayfd",  std::to_string(readyFd),
                                 "-screen",     "0",
                                 "1024x768x24", "-nolisten",
                                 "tcp",         "-br"};
  std::vector<char*> argv;
  // The pointers lead into the strings in words, which must stay unchanged until the spawn call
  // returns.
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  // Its warnings about the machine's fonts and folders are not the bench's.
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int failed = posix_spawnp(&pid, "Xvfb", &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  return failed == 0 ? pid : -1;
}

// Xvfb writes its display number to the descriptor once it accepts
// connections, and closes it unwritten when the display is taken.
bool ServerReady(int fd) {
  const auto deadline = Clock::now() + kServerTimeout;
  std::string text;
  while (Clock::now() < deadline) {
    pollfd ready{fd, POLLIN, 0};
    // A timeout or an interrupted poll goes back to the loop condition, which alone decides when
    // to give up.
    if (poll(&ready, 1, MillisecondsUntil(deadline)) <= 0) continue;
    char buffer[16];
    const ssize_t got = read(fd, buffer, sizeof buffer);
    // Zero is end of file: the server has closed its end, or exited, without writing a number.
    if (got <= 0) return false;
    text.append(buffer, static_cast<std::size_t>(got));
    // The number may arrive in pieces, "30" and then "1\n", so the newline marks it as complete.
    if (text.find('\n') != std::string::npos) return true;
  }
  return false;
}

void Stop(pid_t pid) {
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
}

}  // namespace

XFirstPaint::XFirstPaint() {
  for (int number = kFirstDisplay; number <= kLastDisplay && server_ < 0; ++number) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    // Both ends were made close-on-exec; clearing the flag on the write end lets Xvfb inherit it
    // under the number given in its arguments.
    fcntl(fds[1], F_SETFD, 0);
    const pid_t server = StartServer(number, fds[1]);
    // While this process held a write end, a server that exits would cause no end of file, and
    // ServerReady would wait its full ten seconds.
    close(fds[1]);
    const bool ready = server > 0 && ServerReady(fds[0]);
    close(fds[0]);
    if (ready) {
      server_ = server;
      display_ = ":" + std::to_string(number);
    } else if (server > 0) {
      Stop(server);
    }
  }
  if (server_ < 0) throw std::runtime_error("Xvfb did not start on any display from :301 up");
  connection_ = xcb_connect(display_.c_str(), nullptr);
  // xcb_connect returns a connection object even on failure, so the error has to be asked for.
  if (xcb_connection_has_error(connection_)) throw std::runtime_error("no connection to " + display_);
  root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
  // Reports the mapping of the root's direct children, which are the top-level windows as no
  // window manager reparents them.
  const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &events);
  xcb_flush(connection_);
}

XFirstPaint::~XFirstPaint() {
  xcb_disconnect(connection_);
  Stop(server_);
}

void XFirstPaint::Drain() {
  // The reply is a round trip: events the server sent before it are in the queue by then, so the
  // loop below discards them too.
  free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
  while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) free(event);
}

xcb_window_t XFirstPaint::WaitForMap(Clock::time_point deadline) {
  const int fd = xcb_get_file_descriptor(connection_);
  while (Clock::now() < deadline) {
    // XCB's own queue comes before poll, since an event already read from the socket would not
    // make the descriptor readable again.
    std::unique_ptr<xcb_generic_event_t, decltype(&free)> event(xcb_poll_for_event(connection_), &free);
    if (!event) {
      if (xcb_connection_has_error(connection_)) return XCB_NONE;
      pollfd ready{fd, POLLIN, 0};
      poll(&ready, 1, MillisecondsUntil(deadline));
      continue;
    }
    // The top bit marks an event sent by another client; without it 0x93 becomes 0x13, the map
    // event.
    if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY) continue;
    const auto* mapped = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
    // Menus and tool tips are not the program's window.
    if (!mapped->override_redirect) return mapped->window;
  }
  return XCB_NONE;
}

bool XFirstPaint::Painted(xcb_window_t window) {
  std::unique_ptr<xcb_get_geometry_reply_t, decltype(&free)> geometry(
      xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr), &free);
  // No reply means the window is gone, which counts as not painted, and the caller keeps trying
  // until its deadline.
  if (!geometry || geometry->width == 0 || geometry->height == 0) return false;
  std::unique_ptr<xcb_get_image_reply_t, decltype(&free)> row(
      xcb_get_image_reply(connection_,
                          xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0,
                                        static_cast<int16_t>(geometry->height / 2), geometry->width, 1, ~0u),
                          nullptr),
      &free);
  if (!row) return false;
  const uint8_t* pixels = xcb_get_image_data(row.get());
  const int length = xcb_get_image_data_length(row.get());
  return std::any_of(pixels, pixels + length, [](uint8_t byte) { return byte != 0; });
}

bool XFirstPaint::WaitForFirstPaint(Clock::time_point deadline) {
  const xcb_window_t window = WaitForMap(deadline);
  if (window == XCB_NONE) return false;
  while (Clock::now() < deadline) {
    if (Painted(window)) return true;
    // The pause keeps the polling from flooding the server, and adds up to about 0.2 ms to the
    // measured time.
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return false;
}

}  // namespace kavelto::bench
