/*
 * Activates windows and sends keys over an X connection that DesktopConnection keeps between
 * calls. Both of its methods get the connection from Desktop, which replaces it when needed. The
 * free functions make a DesktopConnection for a single call, so they connect anew each time.
 */
#include "platform/desktop/window_activation.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/desktop/x11_desktop.h"

namespace platform {
namespace {

constexpr xcb_keysym_t kReturnKeysym = 0xff0d;
constexpr auto kActivationWait = std::chrono::milliseconds(1000);
constexpr auto kActivationPoll = std::chrono::milliseconds(20);

xcb_keysym_t KeysymOf(Key key) {
  switch (key) {
    case Key::Enter:
      return kReturnKeysym;
  }
  return kReturnKeysym;
}

// The window is compared before the clock, so one that is already active costs no sleep.
bool WaitUntilActive(X11Desktop& desktop, xcb_window_t window) {
  const auto deadline = std::chrono::steady_clock::now() + kActivationWait;
  while (desktop.ActiveWindow() != window) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kActivationPoll);
  }
  return true;
}

}  // namespace

// Defined here, where X11Desktop is a complete type, as the unique_ptr needs to destroy it.
DesktopConnection::DesktopConnection() = default;
DesktopConnection::~DesktopConnection() = default;

X11Desktop* DesktopConnection::Desktop() {
  const char* display = std::getenv("DISPLAY");
  const std::string wanted = display ? display : "";
  if (desktop_ && (wanted != display_ || desktop_->HasFailed())) desktop_.reset();
  // A failed attempt leaves desktop_ null, so the next call tries to connect again.
  if (!desktop_) {
    desktop_ = X11Desktop::Connect();
    display_ = wanted;
  }
  return desktop_.get();
}

bool DesktopConnection::ActivateTopLevelWindow(std::string_view exactTitle) {
  X11Desktop* desktop = Desktop();
  return desktop && desktop->ActivateByTitle(std::string(exactTitle));
}

bool DesktopConnection::SendKeystrokeTo(std::string_view exactTitle, Key key) {
  X11Desktop* desktop = Desktop();
  if (!desktop) return false;
  const auto window = desktop->FindByTitle(std::string(exactTitle));
  // The order of the tests keeps the key back until the window is known to be active.
  return window && WaitUntilActive(*desktop, *window) && desktop->PressAndRelease(KeysymOf(key));
}

bool ActivateTopLevelWindow(std::string_view exactTitle) {
  return DesktopConnection().ActivateTopLevelWindow(exactTitle);
}

bool SendKeystrokeTo(std::string_view exactTitle, Key key) {
  return DesktopConnection().SendKeystrokeTo(exactTitle, key);
}

}  // namespace platform
