#pragma once
// The services a bench's main window works with, as the program has them: the
// platform's desktop, the shell takeover of the program's own path, the About
// window's sources and the run's icons; and a session that ends nothing.

#include "app/security/own_program_path.h"
#include "app/ui/main_screen/window_services.h"
#include "app/ui/widgets/own_window_platform.h"

namespace kavelto::bench {

struct BenchWindowServices {
  BenchWindowServices(ProgramState& state, Dialogs& dialogs) : takeover(state, dialogs, OwnProgramPath()) {}

  WindowServices Services() { return {desktop, session, takeover, about, runIcons}; }

  struct : SessionEnd {
    void LeaveWindows(std::uint32_t, const StatusLine&) override {}
  } session;
  PlatformDesktop desktop{OwnWindowIsOnX11()};
  ShellTakeover takeover;
  AboutSources about;
  ProgramIconCache runIcons;
};

}  // namespace kavelto::bench
