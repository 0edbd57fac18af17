#include "platform/desktop/window_activation.h"

#include <chrono>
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

bool WaitUntilActive(X11Desktop& desktop, xcb_window_t window) {
  const auto deadline = std::chrono::steady_clock::now() + kActivationWait;
  while (desktop.ActiveWindow() != window) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kActivationPoll);
  }
  return true;
}

}  // namespace

bool ActivateTopLevelWindow(std::string_view exactTitle) {
  const auto desktop = X11Desktop::Connect();
  if (!desktop) return false;
  const auto window = desktop->FindByTitle(std::string(exactTitle));
  if (!window) return false;
  desktop->RequestActivation(*window);
  desktop->Sync();
  return true;
}

bool SendKeystrokeTo(std::string_view exactTitle, Key key) {
  const auto desktop = X11Desktop::Connect();
  if (!desktop) return false;
  const auto window = desktop->FindByTitle(std::string(exactTitle));
  return window && WaitUntilActive(*desktop, *window) && desktop->PressAndRelease(KeysymOf(key));
}

}  // namespace platform
