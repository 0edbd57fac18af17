/*
 * Passes each figure straight from the platform call to the caller, with nothing cached, so a
 * refresh that asks again gets a new reading.
 */
#include "app/sysinfo/system_figures_source.h"

#include "platform/system/system_figures.h"

namespace kavelto {

std::uint32_t HostSystemFigures::FreeSpace() { return platform::GetFreeSpace(0); }

std::uint16_t HostSystemFigures::FreeSystemResources(std::uint16_t index) {
  return platform::GetFreeSystemResources(index);
}

std::uint32_t HostSystemFigures::Version() { return platform::GetVersion(); }

std::uint32_t HostSystemFigures::WinFlags() { return platform::GetWinFlags(); }

}  // namespace kavelto
