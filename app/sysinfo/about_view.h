#pragma once
// What the About window's procedures need of the window, and nothing more.

#include <string_view>

namespace kavelto {

class AboutView {
 public:
  virtual ~AboutView() = default;

  virtual void CentreOnScreen() = 0;
  virtual void SetAboutText1(std::string_view text) = 0;
  virtual void SetVersionIndex(std::string_view text) = 0;
  virtual void SetCommand1Caption(std::string_view caption) = 0;
  virtual void SetDosVersion(std::string_view text) = 0;
  virtual void SetWinVersion(std::string_view text) = 0;
  virtual void SetWinMode(std::string_view text) = 0;
  virtual void SetSysInfoTxt(std::string_view text) = 0;
  virtual void SetMeterBar1(int percent) = 0;  // free GDI resources
  virtual void SetMeterBar2(int percent) = 0;  // free USER resources
  virtual void SetInfoSpace(std::string_view text) = 0;
  // Drive1 shows this drive as its current one, without running the drive
  // procedure.
  virtual void ShowDrive(char letter) = 0;
};

}  // namespace kavelto
