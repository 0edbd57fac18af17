// The time from the start of a session to the desktop panel's first window on
// the screen: kavelto-session hosting the desktop (its shell progman.exe, which
// is the desktop's start program, startxfce4 or startlxqt), beside that program
// started alone as the desktop's own session entry does, each on a fresh
// headless display with a fresh home and D-Bus bus, in alternating rounds of
// one run. Prints the median of each and their ratio, for Xfce and for LXQt,
// each where it is installed.
//
//   scripts/bench hosted_desktop_bench

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/session_manager/hosted_session.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using kavelto::testing::HostedSession;
using kavelto::testing::TestDesktop;

constexpr int kRounds = 5;

// Whether a viewable window of the X server has the panel's class.
bool PanelShown(xcb_connection_t* connection, xcb_window_t window, const std::string& panelClass) {
  std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
      xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr),
      &std::free);
  if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) return false;
  std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> wmClass(
      xcb_get_property_reply(
          connection, xcb_get_property(connection, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64),
          nullptr),
      &std::free);
  if (wmClass && xcb_get_property_value_length(wmClass.get()) > 0 &&
      static_cast<const char*>(xcb_get_property_value(wmClass.get())) == panelClass)
    return true;
  std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
      xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr), &std::free);
  if (!tree) return false;
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
    if (PanelShown(connection, children[i], panelClass)) return true;
  return false;
}

// Starts the session and waits for the panel's window; the time it took.
double SecondsToPanel(const TestDesktop& desktop, bool hosted) {
  HostedSession session(desktop);
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) throw std::runtime_error("no display");
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const auto start = Clock::now();
  if (hosted)
    session.Start();
  else
    session.StartDesktopAlone();
  while (!PanelShown(connection, root, desktop.panelClass)) {
    if (Clock::now() - start > 60s)
      throw std::runtime_error("the panel did not come up: " + session.Errors());
    std::this_thread::sleep_for(5ms);
  }
  const std::chrono::duration<double> took = Clock::now() - start;
  xcb_disconnect(connection);
  return took.count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void Measure(const TestDesktop& desktop) {
  std::vector<double> hosted, alone;
  for (int round = 0; round < kRounds; ++round) {
    hosted.push_back(SecondsToPanel(desktop, true));
    alone.push_back(SecondsToPanel(desktop, false));
    std::printf("%s round %d: kavelto-session %.3f s, %s alone %.3f s\n", desktop.name.c_str(), round + 1,
                hosted.back(), desktop.start.c_str(), alone.back());
  }
  const double hostedMedian = Median(hosted), aloneMedian = Median(alone);
  std::printf(
      "start to %s's panel window, median of %d: kavelto-session %.3f s, %s alone %.3f s, ratio %.2f\n",
      desktop.name.c_str(), kRounds, hostedMedian, desktop.start.c_str(), aloneMedian,
      hostedMedian / aloneMedian);
}

}  // namespace

int main() {
  bool measured = false;
  for (const TestDesktop* desktop : {&kavelto::testing::Xfce(), &kavelto::testing::Lxqt()}) {
    if (!HostedSession::Available(*desktop)) {
      std::fprintf(stderr,
                   "hosted_desktop_bench: Xvfb or %s's session, window manager or panel is not installed\n",
                   desktop->name.c_str());
      continue;
    }
    Measure(*desktop);
    measured = true;
  }
  return measured ? 0 : 1;
}
