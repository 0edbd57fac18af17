#pragma once
// What the main window works with that is not the window itself: the desktop
// its runs activate windows on, the session its exit dialog and password prompt
// end, the shell takeover of its security commands, the sources of the About
// window's figures and the icons a run shows. main makes them for the
// program's life; tests hand in their own.

#include "app/launch/desktop.h"
#include "app/security/shell_takeover.h"
#include "app/session/session_end.h"
#include "app/sysinfo/about_sources.h"
#include "app/ui/widgets/program_icon.h"

namespace kavelto {

struct WindowServices {
  Desktop& desktop;
  SessionEnd& session;
  ShellTakeover& takeover;
  AboutSources& about;
  // A run selects every entry in turn: each program's icon is looked up once.
  ProgramIconCache& runIcons;
};

}  // namespace kavelto
