// The time from the start of a session to the Xfce panel's first window on
// the screen: kavelto-session hosting Xfce (its shell progman.exe, which is
// startxfce4), beside startxfce4 started alone as Xfce's own session entry
// does, each on a fresh headless display with a fresh home and D-Bus bus, in
// alternating rounds of one run. Prints the median of each and their ratio.
//
//   scripts/bench hosted_desktop_bench

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "tests/session_manager/hosted_xfce.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using kavelto::testing::HostedXfce;

constexpr int kRounds = 5;

// Whether a viewable window of the X server has the panel's class.
bool PanelShown(xcb_connection_t* connection, xcb_window_t window) {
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
      std::strcmp(static_cast<const char*>(xcb_get_property_value(wmClass.get())), "xfce4-panel") == 0)
    return true;
  std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
      xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr), &std::free);
  if (!tree) return false;
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
    if (PanelShown(connection, children[i])) return true;
  return false;
}

// Starts the session and waits for the panel's window; the time it took.
double SecondsToPanel(bool hosted) {
  HostedXfce xfce;
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) throw std::runtime_error("no display");
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const auto start = Clock::now();
  if (hosted)
    xfce.Start();
  else
    xfce.StartDesktopAlone();
  while (!PanelShown(connection, root)) {
    if (Clock::now() - start > 60s) throw std::runtime_error("the panel did not come up: " + xfce.Errors());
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

}  // namespace

int main() {
  if (!HostedXfce::Available()) {
    std::fprintf(stderr,
                 "hosted_desktop_bench: Xvfb, Xfce's session, window manager or panel is not installed\n");
    return 1;
  }
  std::vector<double> hosted, alone;
  for (int round = 0; round < kRounds; ++round) {
    hosted.push_back(SecondsToPanel(true));
    alone.push_back(SecondsToPanel(false));
    std::printf("round %d: kavelto-session %.3f s, startxfce4 alone %.3f s\n", round + 1, hosted.back(),
                alone.back());
  }
  const double hostedMedian = Median(hosted), aloneMedian = Median(alone);
  std::printf(
      "start to Xfce's panel window, median of %d: kavelto-session %.3f s, startxfce4 alone %.3f s, "
      "ratio %.2f\n",
      kRounds, hostedMedian, aloneMedian, hostedMedian / aloneMedian);
  return 0;
}
