#pragma once
// The About window's procedures: the fill on load, the refresh on each tick of
// its timer, the change of drive in its drive list and the close.

#include <cstdint>
#include <string>
#include <string_view>

#include "app/common/dialogs.h"
#include "app/common/language.h"
#include "app/sysinfo/about_view.h"
#include "app/sysinfo/drive_space.h"
#include "app/sysinfo/system_figures_source.h"

namespace kavelto {

class AboutProcedures {
 public:
  // programDirectory is the DOS path whose drive the close makes current again.
  AboutProcedures(AboutView& view, SystemFiguresSource& figures, DriveSpace& driveSpace, Dialogs& dialogs,
                  Language language, std::string programDirectory);

  void Fill();
  void Refresh();
  // driveText starts with the chosen drive ("c:").
  void DriveChanged(std::string_view driveText);
  void Close();

 private:
  void ShowFreeMemory(std::uint32_t bytes);
  void ShowResources();
  // InfoSpace after a query at load or refresh: the figure, or empty.
  void ShowFreeSpace();
  void ShowError(const RunTimeError& error);

  AboutView& view_;
  SystemFiguresSource& figures_;
  DriveSpace& driveSpace_;
  Dialogs& dialogs_;
  Language language_;
  std::string programDirectory_;
};

}  // namespace kavelto
