// The About command of the main window.

#include <memory>

#include "app/ui/about_frm.h"
#include "app/ui/main_screen.h"
#include "app/ui/qt_interval_timer.h"

namespace kavelto {

void MainScreen::OnAbout() {
  AboutFrm about(state_.language, state_.ProgramDirectory, dialogs_, aboutSources_.figures,
                 aboutSources_.driveSpace, std::make_unique<QtIntervalTimer>(), this);
  about.exec();
}

}  // namespace kavelto
