#pragma once
// The desktop services the launch engine uses besides starting programs:
// activating a top-level window by its exact title and sending it Enter. The
// program uses the platform's; tests watch what the engine asks for.

#include <string_view>

#include "platform/desktop/window_activation.h"

namespace kavelto {

class Desktop {
 public:
  virtual ~Desktop() = default;
  virtual bool ActivateWindow(std::string_view exactTitle) = 0;
  virtual bool SendEnter(std::string_view exactTitle) = 0;
};

class PlatformDesktop final : public Desktop {
 public:
  bool ActivateWindow(std::string_view exactTitle) override {
    return platform::ActivateTopLevelWindow(exactTitle);
  }
  bool SendEnter(std::string_view exactTitle) override {
    return platform::SendKeystrokeTo(exactTitle, platform::Key::Enter);
  }
};

}  // namespace kavelto
