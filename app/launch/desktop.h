#pragma once
// The desktop services the launch engine uses besides starting programs:
// activating the program's own window and any other top-level window by its
// exact title, sending it Enter, whether the desktop lets a program start
// minimized, and the system log. The program uses the platform's; tests watch
// what the engine asks for.

#include <string_view>

#include "platform/desktop/iconify_watcher.h"
#include "platform/desktop/window_activation.h"
#include "platform/system/system_log.h"

namespace kavelto {

class Desktop {
 public:
  virtual ~Desktop() = default;
  virtual bool ActivateWindow(std::string_view exactTitle) = 0;
  // The program's own window, before each entry of a run.
  virtual void ActivateOwnWindow(std::string_view exactTitle) = 0;
  virtual bool SendEnter(std::string_view exactTitle) = 0;
  [[nodiscard]] virtual bool CanStartMinimized() = 0;
  virtual void WriteSystemLog(std::string_view message) = 0;
};

// The platform's, over one connection for as long as it lives. The own window
// is activated through X11 only when it is an X11 window: on Wayland that
// would start Xwayland for nothing.
class PlatformDesktop final : public Desktop {
 public:
  explicit PlatformDesktop(bool ownWindowOnX11) : ownWindowOnX11_(ownWindowOnX11) {}

  bool ActivateWindow(std::string_view exactTitle) override {
    return connection_.ActivateTopLevelWindow(exactTitle);
  }
  void ActivateOwnWindow(std::string_view exactTitle) override {
    if (ownWindowOnX11_) static_cast<void>(connection_.ActivateTopLevelWindow(exactTitle));
  }
  bool SendEnter(std::string_view exactTitle) override {
    return connection_.SendKeystrokeTo(exactTitle, platform::Key::Enter);
  }
  bool CanStartMinimized() override { return platform::CanStartMinimized(); }
  void WriteSystemLog(std::string_view message) override { platform::WriteSystemLog(message); }

 private:
  platform::DesktopConnection connection_;
  bool ownWindowOnX11_;
};

}  // namespace kavelto
