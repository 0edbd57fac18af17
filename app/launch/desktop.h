#pragma once
// The desktop services the launch engine uses besides starting programs:
// activating a top-level window by its exact title, sending it Enter, and the
// system log. The program uses the platform's; tests watch what the engine asks for.

#include <string_view>

#include "platform/desktop/window_activation.h"
#include "platform/system/system_log.h"

namespace kavelto {

class Desktop {
 public:
  virtual ~Desktop() = default;
  virtual bool ActivateWindow(std::string_view exactTitle) = 0;
  virtual bool SendEnter(std::string_view exactTitle) = 0;
  virtual void WriteSystemLog(std::string_view message) = 0;
};

// The platform's, over one connection for as long as it lives.
class PlatformDesktop final : public Desktop {
 public:
  bool ActivateWindow(std::string_view exactTitle) override {
    return connection_.ActivateTopLevelWindow(exactTitle);
  }
  bool SendEnter(std::string_view exactTitle) override {
    return connection_.SendKeystrokeTo(exactTitle, platform::Key::Enter);
  }
  void WriteSystemLog(std::string_view message) override { platform::WriteSystemLog(message); }

 private:
  platform::DesktopConnection connection_;
};

}  // namespace kavelto
