#pragma once
// The services a main window under test works with: a desktop and a session
// that record what they are asked (the session refuses, so a prompt stays open
// after giving up), the shell takeover of the program's own path, and the
// About window's sources and the run's icons as the program has them.

#include "app/security/own_program_path.h"
#include "app/ui/main_screen/window_services.h"
#include "tests/launch/recording_launch_view.h"
#include "tests/support/recording_session.h"

namespace kavelto::testing {

struct TestWindowServices {
  TestWindowServices(ProgramState& state, Dialogs& dialogs) : takeover(state, dialogs, OwnProgramPath()) {}

  WindowServices Services() { return {desktop, session, takeover, about, runIcons}; }

  RecordingDesktop desktop;
  RecordingSession session;
  ShellTakeover takeover;
  AboutSources about;
  ProgramIconCache runIcons;
};

}  // namespace kavelto::testing
