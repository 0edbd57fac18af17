#pragma once
// What the window manager was told of a top-level window, read from the X
// server of $DISPLAY: its window types and states, as atom names.

#include <set>
#include <string>

namespace kavelto::testing {

struct WindowKind {
  std::set<std::string> types;   // _NET_WM_WINDOW_TYPE
  std::set<std::string> states;  // _NET_WM_STATE
};

// The kind of the managed window (_NET_CLIENT_LIST) titled title; empty sets
// when there is none.
WindowKind KindOfWindow(const std::string& title);

}  // namespace kavelto::testing
