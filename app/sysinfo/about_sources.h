#pragma once
// What the About window reads its figures from, kept by the main window for the
// program's life, so the library stays bound after its first query.

#include "app/sysinfo/drive_space.h"
#include "app/sysinfo/system_figures_source.h"

namespace kavelto {

struct AboutSources {
  HostSystemFigures figures;
  ZendrakDriveSpace driveSpace;
};

}  // namespace kavelto
