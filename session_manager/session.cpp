#include "session_manager/session.h"

#include <poll.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>

#include "platform/desktop/window_closing.h"
#include "platform/session/desktop_session_manager.h"
#include "platform/session/exit_windows.h"
#include "platform/session/reboot_row.h"
#include "platform/session/session_client.h"
#include "platform/session/xsmp_names.h"
#include "platform/system/system_log.h"
#include "session_manager/desktop_refusal_watch.h"
#include "session_manager/hosted_compositor.h"
#include "session_manager/message_box.h"
#include "session_manager/self_start.h"
#include "session_manager/session_programs.h"
#include "session_manager/shell_start.h"

namespace session_manager {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr std::string_view kTitle = "kavelto-session";

int PollTimeout(milliseconds timeout) { return timeout.count() < 0 ? -1 : static_cast<int>(timeout.count()); }

}  // namespace

Session::Session(milliseconds gracePeriod, milliseconds saveTimeout)
    : gracePeriod_(gracePeriod), server_(saveTimeout), shellEnvironment_(server_.NetworkIds()) {
  setenv(platform::kKaveltoManagerVariable.data(), server_.NetworkIds().c_str(), 1);
  server_.SetShutdownCheck([this](std::uint32_t exitCode) { return MayEndWith(exitCode); });
  server_.SetAskedLast([this](pid_t process) { return IsPartOfTheDesktop(process); });
}

bool Session::IsPartOfTheDesktop(pid_t process) const {
  // Its manager and what it started itself: its modules and autostart entries.
  return desktop_ > 0 && desktopPrograms_ == DesktopPrograms::HeldByKavelto &&
         (process == desktop_ || ParentOf(process) == desktop_);
}

bool Session::MayEndWith(std::uint32_t exitCode) {
  if (exitCode != platform::EW_REBOOTSYSTEM) return true;
  const std::string problem = platform::RebootRowProblem();
  if (problem.empty()) return true;
  Tell(problem + "; the session goes on.", false);
  return false;
}

// When nothing could start, the box stays out of boxes_ and so counts as a program: the session
// then lasts until the user has closed it.
void Session::Tell(const std::string& text, bool boxCountsAsProgram) {
  std::fprintf(stderr, "%s: %s\n", kTitle.data(), text.c_str());
  const pid_t box = ShowMessageBox(std::string(kTitle), text);
  if (box > 0 && !boxCountsAsProgram) boxes_.insert(box);
}

bool Session::StartShellAndTell() {
  const ShellStart start = StartShell(shellEnvironment_);
  if (!start.complaint.empty()) Tell(start.complaint, !start.started);
  desktop_ = start.desktop ? start.process : -1;
  desktopPrograms_ = start.desktop ? start.desktop->programs : DesktopPrograms::HeldByItsManager;
  desktopEnded_ = false;
  return start.started;
}

void Session::WaitAndHandle(milliseconds timeout) {
  std::vector<pollfd> polled = server_.PollSet();
  polled.push_back({signals_.Descriptor(), POLLIN, 0});
  // A poll that fails or times out leaves every revents 0.
  poll(polled.data(), polled.size(), PollTimeout(timeout));
  if (polled.back().revents != 0) {
    signals_.Read();
    ReapAndNoteTheDesktop();
  }
  polled.pop_back();
  server_.Process(polled);
}

void Session::ReapAndNoteTheDesktop() {
  for (const pid_t ended : ReapEndedChildren()) {
    if (ended != desktop_) continue;
    desktopEnded_ = true;
    desktop_ = -1;
  }
}

void Session::WaitForNextEvent() {
  WaitAndHandle(server_.TimeToNextDeadline().value_or(milliseconds(-1)));
  for (const pid_t silent : server_.GiveUpOnSilentClients())
    std::fprintf(stderr, "%s: program %d did not answer the request to save in time; going on without it.\n",
                 kTitle.data(), static_cast<int>(silent));
}

bool Session::DesktopAgrees(const XsmpServer::Forward& forward, std::string& refusedBy) {
  const auto desktop = platform::SessionClient::Connect(forward.desktopManager);
  if (!desktop) {
    std::fprintf(stderr, "%s: the desktop's session manager does not answer; nothing ends.\n", kTitle.data());
    return false;
  }
  // The desktop's manager holds its programs now; the asking program hears it
  // named (its XSMP vendor, xfce4-session for Xfce) while it decides.
  server_.SetWaitingForDesktop(desktop->Vendor());
  DesktopRefusalWatch refusal;
  constexpr milliseconds kLookAgain{10};
  // An end of the session asked for meanwhile (SIGTERM) does not wait for it.
  const auto pump = [this, &desktop, &refusal] {
    WaitAndHandle(kLookAgain);
    refusal.Read();
    if (signals_.EndRequested()) desktop->Abandon();
  };
  if (desktop->RequestShutdown(forward.exitCode, "", pump) == platform::ShutdownOutcome::Agreed) return true;
  refusedBy = refusal.Refuser();
  return false;
}

std::optional<std::string> Session::WindowThatStays() {
  const auto compositor = CompositorContact::Find(Descendants());
  if (!compositor) return std::nullopt;
  // The clients agreed already and are told to die; the asking one among them
  // must be there to hear how it went.
  const auto closing =
      platform::AskWindowsToClose(compositor->Route(), {server_.ClientProcesses(), server_.ClientPrograms()});
  if (!closing) return std::nullopt;
  const auto deadline = Clock::now() + gracePeriod_;
  for (;;) {
    const auto open = closing->StillOpen();
    if (open.empty() || signals_.EndRequested()) return std::nullopt;
    server_.SetWaitingForDesktop(open.front());
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return open.front();
    constexpr milliseconds kLookAgain{20};
    WaitAndHandle(std::min(left, kLookAgain));
  }
}

void Session::TakeFurther(const XsmpServer::Forward& forward) {
  if (std::string refusedBy; !forward.desktopManager.empty() && !DesktopAgrees(forward, refusedBy)) {
    server_.EndOfForward(false, refusedBy);
    return;
  }
  const auto stays = WindowThatStays();
  if (stays)
    std::fprintf(stderr, "%s: %s keeps its window open; nothing ends.\n", kTitle.data(), stays->c_str());
  server_.EndOfForward(!stays, stays.value_or(""));
}

bool Session::DesktopLogsOut() {
  if (desktop_ <= 0 || desktopPrograms_ != DesktopPrograms::HeldByKavelto) return false;
  if (platform::StartDesktopLogOut()) return true;
  std::fprintf(stderr, "%s: the desktop's session manager does not answer on the session bus.\n",
               kTitle.data());
  return false;
}

void Session::EndPrograms(bool desktopEnding) {
  const auto deadline = Clock::now() + gracePeriod_;
  std::set<pid_t> signalled;
  for (;;) {
    ReapAndNoteTheDesktop();
    if (!HasChildren()) break;
    // A hosted desktop that was told to end ends its own programs; the rest
    // waits until it has.
    const auto clients = server_.ClientProcesses();
    if (!desktopEnding || desktop_ <= 0 || signals_.EndRequested())
      for (const pid_t program : Descendants())
        if (!clients.contains(program) && signalled.insert(program).second) kill(program, SIGTERM);
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) break;
    constexpr milliseconds kLookAgain{20};
    WaitAndHandle(std::min(left, kLookAgain));
  }
  // Whatever is left did not end in time. Killing may let further adopted
  // programs appear, so it goes on until nothing is left.
  for (ReapAndNoteTheDesktop(); HasChildren(); ReapAndNoteTheDesktop()) {
    for (const pid_t program : Descendants()) kill(program, SIGKILL);
    WaitAndHandle(milliseconds(10));
  }
  boxes_.clear();
}

int Session::Run() {
  // Its shell would be yet another session inside this one, and so on.
  if (const auto enclosing = EnclosingSession()) {
    Tell("kavelto-session " + std::to_string(*enclosing) +
             " already runs this session; a second one does not start inside it.",
         true);
    return EXIT_FAILURE;
  }
  if (!BecomeSubreaper())
    std::fprintf(stderr, "%s: cannot adopt detached programs; they will not keep the session.\n",
                 kTitle.data());
  if (!StartShellAndTell() && !AnyProgramRuns({})) return EXIT_FAILURE;
  for (;;) {
    WaitForNextEvent();
    // The desktop's manager and the compositor's windows are asked here,
    // outside the server's callbacks; an end asked for meanwhile stops the wait.
    if (const auto forward = server_.TakeForward(); forward && !signals_.EndRequested())
      TakeFurther(*forward);
    if (signals_.EndRequested()) {
      server_.TellAllToDie();
      EndPrograms(false);
      return EXIT_SUCCESS;
    }
    if (const auto code = server_.TakeAgreedShutdown()) {
      // A desktop that holds its programs was asked through its manager and
      // now ends them; one whose programs are this session's logs out now.
      EndPrograms(desktopPrograms_ == DesktopPrograms::HeldByItsManager || DesktopLogsOut());
      server_.EndOfShutdown();
      if (*code == platform::EW_RESTARTWINDOWS) {
        if (!StartShellAndTell() && !AnyProgramRuns({})) return EXIT_FAILURE;
        continue;
      }
      if (*code == platform::EW_REBOOTSYSTEM) {
        // Nobody is left to be told: the system log keeps it.
        const std::string failure = platform::RunRebootRow();
        if (failure.empty()) return EXIT_SUCCESS;
        const std::string line = std::string(kTitle) + ": " + failure;
        std::fprintf(stderr, "%s\n", line.c_str());
        platform::WriteSystemLog(line);
        return EXIT_FAILURE;
      }
      return EXIT_SUCCESS;
    }
    // The desktop's own log-out ends the whole session, also the programs it
    // left behind.
    if (desktopEnded_ || !AnyProgramRuns(boxes_)) {
      server_.TellAllToDie();
      EndPrograms(false);
      return EXIT_SUCCESS;
    }
  }
}

}  // namespace session_manager
