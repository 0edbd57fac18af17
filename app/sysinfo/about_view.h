#pragma once
// What the About window's procedures need of the window, and nothing more.

#include <string_view>

namespace kavelto {

class AboutView {
 public:
  virtual ~AboutView() = default;

  virtual void CentreOnScreen() = 0;
  // The fixed texts: the program's own lines, its version, the button's caption.
  virtual void ShowProgramText(std::string_view text) = 0;     // AboutText1
  virtual void ShowProgramVersion(std::string_view text) = 0;  // VersionIndex
  virtual void SetCloseCaption(std::string_view caption) = 0;  // Command1
  // The system's lines, and the figures the refresh renews every second.
  virtual void ShowDosVersion(std::string_view text) = 0;        // DosVersion
  virtual void ShowWindowsVersion(std::string_view text) = 0;    // WinVersion
  virtual void ShowProcessorAndMode(std::string_view text) = 0;  // WinMode
  virtual void ShowFreeMemory(std::string_view text) = 0;        // SysInfoTxt
  virtual void ShowFreeGdiResources(int percent) = 0;            // MeterBar1
  virtual void ShowFreeUserResources(int percent) = 0;           // MeterBar2
  virtual void ShowFreeSpace(std::string_view text) = 0;         // InfoSpace
  // Drive1 shows this drive as its current one, without running the drive
  // procedure.
  virtual void ShowDrive(char letter) = 0;
};

}  // namespace kavelto
