#pragma once
// A headless X11 desktop for one test: an Xvfb server on a free display with the
// openbox window manager (or none, for a desktop that brings its own),
// $DISPLAY pointing at it for the fixture's life.

#include <sys/types.h>

#include <string>

namespace kavelto::testing {

class XvfbDesktop {
 public:
  // True when the Xvfb binary is there; tests skip without it.
  static bool Available();

  enum class WindowManager { Openbox, None };

  // Starts the server and the window manager and waits until both are ready;
  // throws when they do not come up.
  explicit XvfbDesktop(WindowManager windowManager = WindowManager::Openbox);
  ~XvfbDesktop();
  XvfbDesktop(const XvfbDesktop&) = delete;
  XvfbDesktop& operator=(const XvfbDesktop&) = delete;

 private:
  void StopAll();

  pid_t server_ = -1;
  pid_t windowManager_ = -1;
  std::string previousDisplay_;
  bool hadDisplay_ = false;
};

}  // namespace kavelto::testing
