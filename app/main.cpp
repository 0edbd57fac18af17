// Kavelto: wires the program-wide state, the message boxes, the session and the
// main window together and runs the start-up sequence.

#include <QApplication>
#include <QSessionManager>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/launch/desktop.h"
#include "app/security/own_program_path.h"
#include "app/security/session_shell.h"
#include "app/security/shell_takeover.h"
#include "app/session/session_exit.h"
#include "app/startlist/program_state.h"
#include "app/ui/main_screen/main_screen.h"
#include "app/ui/main_screen/session_end_watcher.h"
#include "app/ui/main_screen/window_companions.h"
#include "app/ui/widgets/deferred_icon_style.h"
#include "app/ui/widgets/heap_release.h"
#include "app/ui/widgets/own_window_platform.h"
#include "app/ui/widgets/program_font.h"
#include "app/ui/widgets/qt_dialogs.h"
#include "platform/profile/drive_map_file.h"
#include "platform/session/exit_windows.h"

namespace {

// Whether Qt has a display to show the windows on: an X or Wayland display, or
// a platform (offscreen, vnc, ...) that needs neither. Without one Qt would
// abort with a core dump.
bool HasDisplay() {
  const auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
  };
  const std::string_view platform = set("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "";
  if (set("DISPLAY") || set("WAYLAND_DISPLAY")) return true;
  return !platform.empty() && !platform.starts_with("xcb") && !platform.starts_with("wayland");
}

}  // namespace

int main(int argc, char* argv[]) {
  if (!HasDisplay()) {
    std::fputs(
        "No display found: Kavelto is a desktop program and needs one (DISPLAY or WAYLAND_DISPLAY).\n"
        "To run it without a display, use Qt's offscreen platform:\n"
        "    QT_QPA_PLATFORM=offscreen kavelto\n",
        stderr);
    return 1;
  }
  QApplication application(argc, argv);
  // The program ends from its own commands, never because its last window closed.
  QApplication::setQuitOnLastWindowClosed(false);
  kavelto::UseDeferredIconStyle();
  kavelto::UseProgramFont();
  platform::MapDrivesFromFile();

  kavelto::ProgramState state;
  state.StartedAsSessionShell = kavelto::StartedAsSessionShell();
  kavelto::QtDialogs dialogs;

  // ExitWindows serves the windows while the session's programs answer; Qt's
  // own session connection is among them.
  kavelto::SessionExit session(
      [](std::uint32_t returnCode, std::uint16_t reserved, platform::ExitWindowsProgress& progress) {
        progress.pump = [] { QCoreApplication::processEvents(); };
        return platform::ExitWindows(returnCode, reserved, progress);
      },
      state, dialogs);
  kavelto::PlatformDesktop desktop(kavelto::OwnWindowIsOnX11());
  kavelto::ShellTakeover takeover(state, dialogs, kavelto::OwnProgramPath());
  kavelto::AboutSources about;
  kavelto::ProgramIconCache runIcons;
  kavelto::MainScreen window(state, dialogs, {desktop, session, takeover, about, runIcons});
  dialogs.SetParent(&window);
  kavelto::WindowCompanions companions(state, dialogs, window);
  // When the session asks, Kavelto agrees at once: it asks nothing and saves
  // nothing (Qt answers the save-yourself when the handler returns). Once the
  // session does end, the window closes without a question.
  QObject::connect(&application, &QGuiApplication::commitDataRequest, [](QSessionManager&) {});
  kavelto::SessionEndWatcher sessionEndWatcher(window);

  kavelto::HeapReleaseAfterFirstPaint heapRelease(window);
  companions.Startup().OnLoad();
  return application.exec();
}
