#pragma once
// A desktop hosted by kavelto-session for a test: a headless display without a
// window manager, a D-Bus session bus, home and configuration folders of the
// test's own, system.ini's shell progman.exe, which the host-program table
// maps to x-session-manager when that is the desktop's start program (else to
// that program). The desktop's autostart folder holds an entry shown only in
// that desktop that reports the environment it got, a program that no session
// manager knows (sleep), and Kavelto, whose list writes a file. Every process
// of the run is killed at the end.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/session_manager/session_run.h"
#include "tests/support/temp_windows_dir.h"
#include "tests/support/xvfb_desktop.h"

namespace kavelto::testing {

// What a test needs to know of one desktop.
struct TestDesktop {
  std::string name;                       // for the test's name and messages
  std::string start;                      // the program its session entry runs
  std::string desktopName;                // its XDG_CURRENT_DESKTOP
  std::string sessionName;                // its session entry's file name
  std::vector<std::string> programs;      // its manager, window manager and panel, by /proc comm
  std::string panelClass;                 // the class of the panel's window
  std::vector<std::string> logOut;        // the command of its own Log Out, without a question
  std::vector<std::string> ownAutostart;  // the entries of /etc/xdg/autostart that are its own parts
  std::string settings;                   // its settings file below XDG_CONFIG_HOME, and what it holds
  std::string settingsText;
  // Whether its programs' SESSION_MANAGER is its own manager's rather than
  // kavelto-session's.
  bool ownsItsPrograms;
};

const TestDesktop& Xfce();
const TestDesktop& Lxqt();

class HostedSession {
 public:
  // True when Xvfb, dbus-daemon and the desktop's programs are installed.
  static bool Available(const TestDesktop& desktop);

  explicit HostedSession(const TestDesktop& desktop);
  ~HostedSession();
  HostedSession(const HostedSession&) = delete;
  HostedSession& operator=(const HostedSession&) = delete;

  const std::filesystem::path& Dir() const { return dir_; }
  const TempWindowsDir& Windows() const { return windows_; }
  const TestDesktop& Desktop() const { return desktop_; }

  // Starts kavelto-session.
  void Start();
  // Starts the desktop's own session instead, as its session entry does, for
  // a comparison.
  void StartDesktopAlone();
  // Waits until a program of that name (its /proc comm) runs below
  // kavelto-session; its process id, or -1 on time-out.
  pid_t WaitForProgram(const std::string& name, std::chrono::milliseconds timeout) const;
  // The processes below kavelto-session.
  std::vector<pid_t> Programs() const;
  bool WaitForFile(const std::string& name, std::chrono::milliseconds timeout) const;
  // A variable of the environment that the desktop-only autostart entry got;
  // nullopt when the entry did not have it.
  std::optional<std::string> AutostartVariable(const std::string& name) const;

  enum class Client { Agreeing, Refusing, Hanging };
  // Starts xsmp_client in the desktop's session (--refuse, --hang) and waits
  // until it has registered; its process id.
  pid_t StartClient(Client kind);
  // Runs a program built beside the tests as a program of the desktop does:
  // with the desktop's SESSION_MANAGER and kavelto-session's
  // KAVELTO_SESSION_MANAGER.
  ProbeResult RunInSession(const std::string& program, const std::vector<std::string>& arguments) const;
  // Starts leave_windows_probe that way and returns at once; its process id.
  pid_t StartProbe(const std::vector<std::string>& arguments) const;
  // Runs the desktop's own Log Out; its exit status.
  int LogOut() const;
  // Ends the session as the display manager does (SIGTERM).
  void Stop() const;

  std::optional<int> WaitForEnd(std::chrono::milliseconds timeout);
  bool Running();
  std::string Errors() const;

 private:
  const TestDesktop& desktop_;
  XvfbDesktop display_{XvfbDesktop::WindowManager::None};
  TempWindowsDir windows_;
  std::filesystem::path dir_;
  pid_t bus_ = -1;
  pid_t session_ = -1;
  std::optional<int> status_;
};

}  // namespace kavelto::testing
