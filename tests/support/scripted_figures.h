#pragma once
// Machine figures and free-space answers for the About window's tests, set by
// the test and counted as they are asked for.

#include "app/sysinfo/drive_space.h"
#include "app/sysinfo/system_figures_source.h"

namespace kavelto::testing {

struct ScriptedFigures : SystemFiguresSource {
  std::uint32_t freeSpace = 0;
  std::uint16_t gdi = 0;
  std::uint16_t user = 0;
  std::uint32_t version = 0;
  std::uint32_t winFlags = 0;
  int freeSpaceQueries = 0;

  std::uint32_t FreeSpace() override {
    ++freeSpaceQueries;
    return freeSpace;
  }
  std::uint16_t FreeSystemResources(std::uint16_t index) override {
    return index == 1 ? gdi : index == 2 ? user : 0;
  }
  std::uint32_t Version() override { return version; }
  std::uint32_t WinFlags() override { return winFlags; }
};

struct ScriptedDriveSpace : DriveSpace {
  DriveSpaceAnswer answer;
  int queries = 0;

  DriveSpaceAnswer OfCurrentDrive() override {
    ++queries;
    return answer;
  }
};

}  // namespace kavelto::testing
