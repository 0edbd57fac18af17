// The About command of the main window.

#include "app/ui/about/about_frm.h"
#include "app/ui/main_screen/main_screen.h"

namespace kavelto {

void MainScreen::OnAbout() {
  AboutFrm about(state_.language, state_.ProgramDirectory, dialogs_, services_.about.figures,
                 services_.about.driveSpace, nullptr, this);
  about.exec();
}

}  // namespace kavelto
