#include "platform/desktop/iconify_watcher.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/base/detached_spawn.h"
#include "platform/desktop/desktop_entries.h"
#include "platform/desktop/session_process.h"
#include "platform/desktop/window_route.h"
#include "platform/desktop/x11_desktop.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr auto kPollInterval = std::chrono::milliseconds(50);
// The helper lists the windows in a few milliseconds; a start is not held up
// for longer by one that cannot.
constexpr int kBaselineWaitMs = 2000;

std::string Milliseconds(std::chrono::milliseconds wait) { return std::to_string(wait.count()); }

std::optional<xcb_window_t> FirstWindowOfSession(X11Desktop& desktop, pid_t session) {
  for (const xcb_window_t window : desktop.TopLevelWindows()) {
    const auto process = desktop.ProcessOf(window);
    if (process && IsOfSession(*process, session)) return window;
  }
  return std::nullopt;
}

std::string HelperPath() {
  if (!CanStartMinimized()) return {};
  std::error_code error;
  const auto executable = fs::read_symlink("/proc/self/exe", error);
  if (error) return {};
  const auto helper = (executable.parent_path() / kIconifyHelperName).string();
  return access(helper.c_str(), X_OK) == 0 ? helper : std::string();
}

// A FIFO in a folder of its own, through which the helper says that it has
// listed the windows.
class ReadySignal {
 public:
  ReadySignal() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string pattern = (runtime && *runtime ? std::string(runtime) : "/tmp") + "/kavelto-ready-XXXXXX";
    if (!mkdtemp(pattern.data())) return;
    folder_ = pattern;
    if (mkfifo(Path().c_str(), 0600) != 0) return;
    // Opened without blocking before the helper starts, so the wait below is a
    // poll with a time limit whatever the helper does.
    fd_ = open(Path().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  }
  ~ReadySignal() {
    if (fd_ >= 0) close(fd_);
    std::error_code ignored;
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
  }
  ReadySignal(const ReadySignal&) = delete;
  ReadySignal& operator=(const ReadySignal&) = delete;

  [[nodiscard]] bool Open() const { return fd_ >= 0; }
  std::string Path() const { return (folder_ / "ready").string(); }
  void Wait() const {
    pollfd watched{fd_, POLLIN, 0};
    static_cast<void>(poll(&watched, 1, kBaselineWaitMs));
  }

 private:
  fs::path folder_;
  int fd_ = -1;
};

}  // namespace

bool CanStartMinimized() { return SessionWindowRoute() != WindowRoute::None; }

IconifyWatch::IconifyWatch(std::string_view program) : helper_(HelperPath()) {
  if (helper_.empty() || SessionWindowRoute() != WindowRoute::ForeignToplevel) return;
  const ReadySignal ready;
  if (ready.Open()) {
    std::vector<std::string> argv{helper_, std::string(NameOf(WindowRoute::ForeignToplevel)),
                                  Milliseconds(kIconifyWait), ready.Path()};
    for (std::string& appId : ExpectedAppIds(program)) argv.push_back(std::move(appId));
    SpawnDetached(argv, "/", ChildOutput::Discard);
    ready.Wait();
  }
  helper_.clear();
}

void IconifyWatch::Started(pid_t session) {
  if (helper_.empty()) return;
  SpawnDetached({helper_, std::string(NameOf(SessionWindowRoute())), std::to_string(session),
                 Milliseconds(kIconifyWait)},
                "/", ChildOutput::Discard);
}

bool IconifyFirstWindowOfSession(pid_t session, std::chrono::milliseconds wait) {
  const auto desktop = X11Desktop::Connect();
  if (!desktop || !desktop->HasWindowManager()) return false;
  const auto deadline = std::chrono::steady_clock::now() + wait;
  // The windows are looked at once even when wait is zero.
  do {
    if (const auto window = FirstWindowOfSession(*desktop, session)) {
      desktop->RequestIconic(*window);
      // The round trip makes sure the server has handled the request before the connection closes
      // on return.
      desktop->Sync();
      return true;
    }
    std::this_thread::sleep_for(kPollInterval);
  } while (std::chrono::steady_clock::now() < deadline);
  return false;
}

}  // namespace platform
