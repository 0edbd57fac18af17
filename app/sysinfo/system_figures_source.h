#pragma once
// Where the About window's machine figures come from: the platform's Windows
// functions, or a script in tests.

#include <cstdint>

namespace kavelto {

class SystemFiguresSource {
 public:
  virtual ~SystemFiguresSource() = default;

  virtual std::uint32_t FreeSpace() = 0;                               // GetFreeSpace(0)
  virtual std::uint16_t FreeSystemResources(std::uint16_t index) = 0;  // 1 GDI, 2 USER
  virtual std::uint32_t Version() = 0;                                 // GetVersion
  virtual std::uint32_t WinFlags() = 0;                                // GetWinFlags
};

class HostSystemFigures : public SystemFiguresSource {
 public:
  std::uint32_t FreeSpace() override;
  std::uint16_t FreeSystemResources(std::uint16_t index) override;
  std::uint32_t Version() override;
  std::uint32_t WinFlags() override;
};

}  // namespace kavelto
