/*
 * Starts a private session bus and then one compositor as child processes, points this process's
 * environment at them and stops both again. The constructor's order matters: the runtime folder
 * holds the bus socket, the compositor is started with the bus address set, and the display
 * variables are set only once the compositor's sockets exist. Readiness is polled for, since
 * neither child reports it directly. The environment belongs to the whole process, so two
 * compositors alive at once would overwrite each other's variables.
 */
#include "tests/wayland/headless_compositor.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "platform/desktop/kwin_scripting.h"
#include "tests/support/desktop_user.h"

namespace kavelto::testing {
namespace {

namespace fs = std::filesystem;

constexpr auto kStartWait = std::chrono::seconds(30);
constexpr const char* kDisplayName = "wayland-test";

// Full paths, because execv does not search PATH and Available tests the same file.
const char* BinaryOf(Compositor compositor) {
  switch (compositor) {
    case Compositor::Sway:
      return "/usr/bin/sway";
    case Compositor::KWin:
      return "/usr/bin/kwin_wayland";
    case Compositor::Mutter:
      return "/usr/bin/mutter";
  }
  return "";
}

// The binary carries a file capability, which a container refuses to exec;
// a plain copy keeps the name KWin looks itself up by.
fs::path KWinWithoutCapability(const fs::path& folder) {
  const fs::path copy = folder / "bin" / "kwin_wayland";
  fs::create_directories(copy.parent_path());
  fs::copy_file(BinaryOf(Compositor::KWin), copy, fs::copy_options::overwrite_existing);
  fs::permissions(copy, fs::perms::owner_all);
  return copy;
}

// Sway gets no socket name here, so the constructor has to search for its socket; KWin and mutter
// are told to use kDisplayName.
std::vector<std::string> CommandOf(Compositor compositor, const fs::path& folder) {
  switch (compositor) {
    case Compositor::Sway: {
      const fs::path config = folder / "sway.conf";
      // Xwayland stays lazy, as in a user's session: it starts only for a
      // program that asks for X11.
      std::ofstream(config) << "xwayland enable\nexec printenv DISPLAY > " << (folder / "display").string()
                            << "\n";
      return {BinaryOf(compositor), "--config", config.string()};
    }
    case Compositor::KWin:
      return {KWinWithoutCapability(folder).string(),
              "--virtual",
              "--no-lockscreen",
              "--no-global-shortcuts",
              "--socket",
              kDisplayName,
              "--width",
              "800",
              "--height",
              "600"};
    case Compositor::Mutter:
      return {BinaryOf(compositor), "--headless", "--wayland",         "--no-x11",
              "--wayland-display",  kDisplayName, "--virtual-monitor", "800x600"};
  }
  return {};
}

// The first file of folder whose name starts with prefix and is no lock file.
std::optional<fs::path> SocketIn(const fs::path& folder, std::string_view prefix) {
  // The error code turns a folder that cannot be read into an empty listing, so a polling caller
  // simply tries again.
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(prefix) && !name.ends_with(".lock")) return entry.path();
  }
  return std::nullopt;
}

}  // namespace

bool HeadlessCompositor::Available(Compositor compositor) { return access(BinaryOf(compositor), X_OK) == 0; }

HeadlessCompositor::HeadlessCompositor(Compositor compositor, const fs::path& folder) : folder_(folder) {
  const fs::path runtime = folder / "run";
  fs::create_directories(runtime);
  fs::permissions(runtime, fs::perms::owner_all);
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  setenv("HOME", folder.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
  // Inherited addresses would lead the compositor or its clients to the session the tests were
  // started from.
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SWAYSOCK");
  const std::string bus = "unix:path=" + (runtime / "bus").string();
  // With --nofork the daemon stays the child that was forked, so bus_ is the process to stop.
  bus_ = Start({"/usr/bin/dbus-daemon", "--session", "--nofork", "--address=" + bus}, folder / "bus.log");
  if (!WaitUntil([&] { return fs::exists(runtime / "bus"); }, kStartWait))
    throw std::runtime_error("the session bus did not come up");
  setenv("DBUS_SESSION_BUS_ADDRESS", bus.c_str(), 1);
  // wlroots on a machine without a display or input devices.
  setenv("WLR_BACKENDS", "headless", 1);
  setenv("WLR_RENDERER", "pixman", 1);
  setenv("WLR_LIBINPUT_NO_DEVICES", "1", 1);
  compositor_ = Start(CommandOf(compositor, folder), folder / "compositor.log");
  const bool ready = WaitUntil(
      [&] {
        switch (compositor) {
          case Compositor::Sway:
            return SocketIn(runtime, "sway-ipc.") && SocketIn(runtime, "wayland-");
          case Compositor::KWin:
            // The socket alone is not enough for KWin: the window routes also need its scripting
            // service.
            return fs::exists(runtime / kDisplayName) && platform::KWinScriptingRuns();
          case Compositor::Mutter:
            return fs::exists(runtime / kDisplayName);
        }
        return false;
      },
      kStartWait);
  if (!ready) {
    // A constructor that throws gets no destructor call, so the children are stopped here.
    StopAll();
    throw std::runtime_error("the compositor did not come up:\n" + Log());
  }
  if (compositor == Compositor::Sway) {
    const fs::path display = folder / "display";
    // The shell creates the file before printenv fills it, and a bare newline is 1 byte; ":0" with
    // its newline is 3.
    if (!WaitUntil([&] { return fs::exists(display) && fs::file_size(display) > 1; }, kStartWait))
      throw std::runtime_error("sway did not say its X display:\n" + Log());
    std::ifstream(display) >> xwaylandDisplay_;
    // WAYLAND_DISPLAY takes a name inside XDG_RUNTIME_DIR, while SWAYSOCK takes the full path.
    setenv("WAYLAND_DISPLAY", SocketIn(runtime, "wayland-")->filename().c_str(), 1);
    setenv("SWAYSOCK", SocketIn(runtime, "sway-ipc.")->c_str(), 1);
  } else {
    setenv("WAYLAND_DISPLAY", kDisplayName, 1);
  }
  // Programs started from here are native Wayland clients.
  setenv("QT_QPA_PLATFORM", "wayland", 1);
  // These were meant for the compositor alone; programs started later would inherit them.
  unsetenv("WLR_BACKENDS");
  unsetenv("WLR_RENDERER");
  unsetenv("WLR_LIBINPUT_NO_DEVICES");
}

HeadlessCompositor::~HeadlessCompositor() { StopAll(); }

pid_t HeadlessCompositor::Start(const std::vector<std::string>& argv, const fs::path& log) {
  std::vector<char*> words;
  for (const std::string& word : argv) words.push_back(const_cast<char*>(word.c_str()));
  words.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    // The group's id becomes the child's pid, which is what lets StopAll signal the negated pid.
    setpgid(0, 0);
    // Opening stdout empties the log and stderr then appends to it. _exit leaves the parent's
    // copied buffers and exit handlers alone.
    if (!freopen(log.c_str(), "w", stdout) || !freopen(log.c_str(), "a", stderr)) _exit(126);
    execv(words[0], words.data());
    _exit(127);
  }
  if (child < 0) throw std::runtime_error("cannot fork");
  return child;
}

// Each runs in a process group of its own, with what it started.
void HeadlessCompositor::StopAll() {
  // The compositor goes first, while its bus still runs. Each id is reset to -1 afterwards, so a
  // second call does nothing.
  for (pid_t* process : {&compositor_, &bus_}) {
    // Negating -1 would signal process 1, and 0 would mean the caller's own group.
    if (*process <= 0) continue;
    kill(-*process, SIGTERM);
    if (!WaitForExit(*process, std::chrono::seconds(10))) {
      kill(-*process, SIGKILL);
      waitpid(*process, nullptr, 0);
    }
    *process = -1;
  }
}

// Reads the file afresh on each call, so a caller can poll it for new output; a log that cannot be
// opened gives an empty text.
std::string HeadlessCompositor::Log() const {
  std::ifstream in(folder_ / "compositor.log");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace kavelto::testing
