#include "app/ui/main_screen/main_screen_ports.h"

#include "app/ui/main_screen/main_screen.h"

namespace kavelto {

void MainScreenStartupView::SetMainCaptions() { window_.SetMainCaptions(); }
void MainScreenStartupView::CentreOnScreen() { window_.CentreOnScreen(); }
void MainScreenStartupView::HideMeter() { window_.HideMeter(); }
void MainScreenStartupView::ShowWindow() { window_.ShowWindow(); }
void MainScreenStartupView::SetVersionText(std::string_view version) { window_.SetVersionText(version); }
void MainScreenStartupView::YieldToMessages() { window_.YieldToMessages(); }
void MainScreenStartupView::SetBusyPointer(bool busy) { window_.SetBusyPointer(busy); }
void MainScreenStartupView::FillLanguageList() { window_.FillLanguageList(); }
void MainScreenStartupView::ShowOptionChecks() { window_.ShowOptionChecks(); }
void MainScreenStartupView::ApplyLanguage(Language language) { window_.ApplyLanguage(language); }
void MainScreenStartupView::SetTitle(std::string_view title) { window_.SetTitle(title); }
std::string MainScreenStartupView::Caption() const { return window_.Caption(); }
void MainScreenStartupView::ShowList() { window_.ShowList(); }
void MainScreenStartupView::VerifyPassword() { window_.VerifyPassword(); }
bool MainScreenStartupView::RunCountdown() { return window_.RunCountdown(); }

void MainScreenLaunchView::ShowStatus(std::string_view text) { window_.ShowStatus(text); }
int MainScreenLaunchView::MeterValue() const { return window_.MeterValue(); }
void MainScreenLaunchView::SetMeterValue(int percent) { window_.SetMeterValue(percent); }
void MainScreenLaunchView::ShowMeter() { window_.ShowMeter(); }
void MainScreenLaunchView::SelectListRow(int row, const ProgramToStart& program) {
  window_.SelectListRow(row, program);
}
void MainScreenLaunchView::SetBusyPointer(bool busy) { window_.SetStartingPointer(busy); }
std::string MainScreenLaunchView::Caption() const { return window_.Caption(); }
void MainScreenLaunchView::YieldToMessages() { window_.YieldOncePerFrame(); }

void MainScreenEntryDialogHost::ShowStatus(std::string_view text) { window_.ShowStatus(text); }
void MainScreenEntryDialogHost::ShowList() { window_.ShowList(); }

}  // namespace kavelto
