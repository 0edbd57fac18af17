/*
 * Turns what the start-up sequence, a running launch and the entry dialogs ask for into changes on
 * the main window. The start-up view compares each StartupScreen with the one it kept and acts on
 * the differences. The launch view sets the meter and the selection as they come, but scrolls and
 * yields only when its frame pacer says a frame is due. The three adapters hold a reference to the
 * window and work through its members, so the window must outlive them.
 */
#include "app/ui/main_screen/main_screen_ports.h"

#include <QLabel>
#include <QProgressBar>
#include <QScreen>

#include "app/ui/main_screen/main_screen.h"
#include "app/ui/main_screen/main_screen_captions.h"
#include "app/ui/main_screen/option_checks.h"
#include "app/ui/security/verify_password.h"
#include "app/ui/sign_on/sign_on.h"
#include "app/ui/widgets/qt_text.h"
#include "platform/system/end_program.h"

namespace kavelto {

// Loads and reads are compared as counts, so a second load is noticed even when it brings the same
// content.
void MainScreenStartupView::Show(const StartupScreen& screen) {
  if (screen.shown && !shown_.shown) ShowWindow(screen.version);
  const bool loadBegins = screen.loads != shown_.loads;
  if (loadBegins) window_.yields_.YieldBeforeWork();
  if (screen.busy != shown_.busy) window_.pointer_.SetBusy(screen.busy);
  // The languages must be in Combo1 before ShowSettings, because ApplyLanguage selects one of them
  // by index.
  if (loadBegins) FillLanguageList(*window_.controls.Combo1);
  if (screen.settingsReads != shown_.settingsReads) ShowSettings(screen);
  if (screen.listReads != shown_.listReads) window_.ShowList();
  // Kept last, since the comparisons above need the former screen.
  shown_ = screen;
}

// Captions in the current language, centred, meter hidden, shown.
void MainScreenStartupView::ShowWindow(std::string_view version) {
  SetMainCaptions(window_.menus, window_.controls, window_.state_.language);
  window_.adjustSize();  // the fixed size, also before the window is first shown
  const QRect screen = window_.screen()->geometry();
  const QSize size = window_.frameGeometry().size();
  // Half of the space left over goes on each side: a window 620 wide on a screen 1920 wide is put
  // at 650.
  window_.move((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2);
  window_.controls.MeterBar1->hide();
  window_.show();
  window_.controls.VersionId->setText(ToQString(version));
}

void MainScreenStartupView::ShowSettings(const StartupScreen& screen) {
  ShowOptionChecks(window_.menus, window_.state_.settings);
  window_.ApplyLanguage(screen.language);
  window_.setWindowTitle(ToQString(screen.title));
}

std::string MainScreenStartupView::Caption() const { return ToStdString(window_.windowTitle()); }

// The prompt returns only after a right password. Its loop also ends when the
// prompt gives up in a run started in a session, or when the application is
// made to quit; then nothing of the start-up may follow.
void MainScreenStartupView::VerifyPassword() {
  // The namespace is needed: inside this method the bare name means the method itself, not the
  // dialog class.
  kavelto::VerifyPassword prompt(window_.state_, window_.dialogs_, window_.services_.session, &window_);
  prompt.exec();
  if (!prompt.Passed()) platform::EndProgram(0);
}

// Blocks until the countdown dialog closes; true means that it was cancelled.
bool MainScreenStartupView::RunCountdown() {
  const Settings& settings = window_.state_.settings;
  SignOn signOn(settings.AutoTimeOut, settings.LanguageText, nullptr, &window_);
  signOn.exec();
  return signOn.Cancelled();
}

void MainScreenLaunchView::ShowStatus(std::string_view text) { window_.ShowStatus(text); }
int MainScreenLaunchView::MeterValue() const { return window_.controls.MeterBar1->value(); }
void MainScreenLaunchView::SetMeterValue(int percent) {
  QProgressBar* meter = window_.controls.MeterBar1;
  if (percent == meter->value()) return;
  // QProgressBar repaints at once inside setValue. With updates off that repaint is dropped, and
  // turning them on again queues an ordinary one.
  meter->setUpdatesEnabled(false);
  meter->setValue(percent);
  meter->setUpdatesEnabled(true);
}
void MainScreenLaunchView::ShowMeter() { window_.controls.MeterBar1->show(); }
void MainScreenLaunchView::SelectListRow(int row, const ProgramToStart& program) {
  window_.display_.SelectRunRow(row, program, window_.services_.runIcons);
}
void MainScreenLaunchView::SetBusyPointer(bool busy) { window_.pointer_.SetStarting(busy); }
std::string MainScreenLaunchView::Caption() const { return ToStdString(window_.windowTitle()); }
// Between frames this returns at once, so a run may call it often. Scrolling comes before the
// yield so that the messages handled there can draw the columns at the new row.
void MainScreenLaunchView::YieldToMessages() {
  if (!frames_.FrameDue()) return;
  window_.display_.ScrollToSelection();
  window_.yields_.YieldToMessages();
}
// Not held back by the frame pacer: it goes straight to the wait. The limit is a point in time,
// not a duration.
void MainScreenLaunchView::WaitForDescriptors(const std::vector<int>& descriptors,
                                              std::chrono::steady_clock::time_point until) {
  window_.yields_.WaitForDescriptors(descriptors, until);
}

void MainScreenEntryDialogHost::ShowStatus(std::string_view text) { window_.ShowStatus(text); }
void MainScreenEntryDialogHost::ShowList() { window_.ShowList(); }

}  // namespace kavelto
