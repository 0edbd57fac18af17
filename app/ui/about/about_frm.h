#pragma once
// The About window: product line and version, the DOS and Windows versions,
// processor and mode, free memory and resources, and the free space of a drive
// chosen in its drive list, refreshed every second while it is open. It is
// modal: exec() returns when it is closed, and the close makes the program's own
// drive current again.

#include <QDialog>
#include <string>

#include "app/common/dialogs.h"
#include "app/common/language.h"
#include "app/launch/tick_source.h"
#include "app/sysinfo/about_procedures.h"
#include "app/sysinfo/about_view.h"
#include "app/sysinfo/drive_space.h"
#include "app/sysinfo/system_figures_source.h"

class QFrame;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace kavelto {

class DriveListBox;

class AboutFrm : public QDialog, public AboutView {
  Q_OBJECT

 public:
  // Loads the window: builds it and runs the fill; the refresh ticks start.
  // ticks: where the seconds come from; the window's own Timer1 when null.
  AboutFrm(Language language, std::string programDirectory, Dialogs& dialogs, SystemFiguresSource& figures,
           DriveSpace& driveSpace, TickSource* ticks = nullptr, QWidget* parent = nullptr);
  ~AboutFrm() override;

  // AboutView
  void CentreOnScreen() override;
  void ShowProgramText(std::string_view text) override;
  void ShowProgramVersion(std::string_view text) override;
  void SetCloseCaption(std::string_view caption) override;
  void ShowDosVersion(std::string_view text) override;
  void ShowWindowsVersion(std::string_view text) override;
  void ShowProcessorAndMode(std::string_view text) override;
  void ShowFreeMemory(std::string_view text) override;
  void ShowFreeGdiResources(int percent) override;
  void ShowFreeUserResources(int percent) override;
  void ShowFreeSpace(std::string_view text) override;
  void ShowDrive(char letter) override;

  QLabel* Picture1;
  QLabel* Picture2;
  QLabel* AboutText1;
  QLabel* VersionIndex;
  QFrame* Line1;
  QGroupBox* Frame3D2;
  QLabel* DosVersion;
  QLabel* WinVersion;
  QLabel* WinMode;
  QLabel* SysInfoTxt;
  QLabel* Label4;
  QProgressBar* MeterBar1;
  QLabel* Label5;
  QProgressBar* MeterBar2;
  QGroupBox* Frame3D1;
  DriveListBox* Drive1;
  QLabel* InfoSpace;
  QPushButton* Command1;

  // Escape and the title bar's close button close as Command1 does.
  void reject() override;

 private:
  void CreateControls(Language language);
  void FitProcessorLine();
  void CloseWindow();

  AboutProcedures procedures_;
  TickSource* ticks_;
};

}  // namespace kavelto
