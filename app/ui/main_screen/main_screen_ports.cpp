#include "app/ui/main_screen/main_screen_ports.h"

#include <QLabel>
#include <QProgressBar>
#include <QScreen>

#include "app/ui/main_screen/main_screen.h"
#include "app/ui/widgets/qt_descriptor_wait.h"
#include "app/ui/widgets/qt_text.h"

namespace kavelto {

void MainScreenStartupView::Show(const StartupScreen& screen) {
  if (screen.shown && !shown_.shown) ShowWindow(screen.version);
  const bool loadBegins = screen.loads != shown_.loads;
  if (loadBegins) window_.YieldToMessages();
  if (screen.busy != shown_.busy) window_.SetBusyPointer(screen.busy);
  if (loadBegins) window_.FillLanguageList();
  if (screen.settingsReads != shown_.settingsReads) {
    window_.ShowOptionChecks();
    window_.ApplyLanguage(screen.language);
    window_.SetTitle(screen.title);
  }
  if (screen.listReads != shown_.listReads) window_.ShowList();
  shown_ = screen;
}

// Captions in the current language, centred, meter hidden, shown.
void MainScreenStartupView::ShowWindow(std::string_view version) {
  window_.SetMainCaptions();
  window_.adjustSize();  // the fixed size, also before the window is first shown
  const QRect screen = window_.screen()->geometry();
  const QSize size = window_.frameGeometry().size();
  window_.move((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2);
  window_.MeterBar1->hide();
  window_.show();
  window_.VersionId->setText(ToQString(version));
}

std::string MainScreenStartupView::Caption() const { return window_.Caption(); }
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
void MainScreenLaunchView::WaitForDescriptors(const std::vector<int>& descriptors,
                                              std::chrono::steady_clock::time_point until) {
  WaitInEventLoop(descriptors, until);
}

void MainScreenEntryDialogHost::ShowStatus(std::string_view text) { window_.ShowStatus(text); }
void MainScreenEntryDialogHost::ShowList() { window_.ShowList(); }

}  // namespace kavelto
