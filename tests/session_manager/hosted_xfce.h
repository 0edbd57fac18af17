#pragma once
// Xfce hosted by kavelto-session for a test: a headless display without a
// window manager, a D-Bus session bus, home and configuration folders of the
// test's own, system.ini's shell progman.exe, which the host-program table
// maps to x-session-manager when that is startxfce4 (else to startxfce4).
// Xfce's autostart folder holds an entry shown only in Xfce that reports the
// environment it got, a program that no session manager knows (sleep), and
// Kavelto, whose list writes a file. Every process of
// the run is killed at the end.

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

class HostedXfce {
 public:
  // True when Xvfb, startxfce4, xfwm4, xfce4-panel and dbus-daemon are installed.
  static bool Available();

  HostedXfce();
  ~HostedXfce();
  HostedXfce(const HostedXfce&) = delete;
  HostedXfce& operator=(const HostedXfce&) = delete;

  const std::filesystem::path& Dir() const { return dir_; }
  const TempWindowsDir& Windows() const { return windows_; }

  // Starts kavelto-session.
  void Start();
  // Starts Xfce's own session (startxfce4) instead, as its session entry
  // does, for a comparison.
  void StartDesktopAlone();
  // Waits until a program of that name (its /proc comm) runs below
  // kavelto-session; its process id, or -1 on time-out.
  pid_t WaitForProgram(const std::string& name, std::chrono::milliseconds timeout) const;
  // The processes below kavelto-session.
  std::vector<pid_t> Programs() const;
  bool WaitForFile(const std::string& name, std::chrono::milliseconds timeout) const;
  // A variable of the environment that the Xfce-only autostart entry got;
  // nullopt when the entry did not have it.
  std::optional<std::string> AutostartVariable(const std::string& name) const;

  enum class Client { Agreeing, Refusing, Hanging };
  // Starts xsmp_client in Xfce's session (--refuse, --hang) and waits until it
  // has registered; its process id.
  pid_t StartClient(Client kind);
  // Runs a program built beside the tests as a program of the desktop does:
  // with Xfce's SESSION_MANAGER and kavelto-session's KAVELTO_SESSION_MANAGER.
  ProbeResult RunInSession(const std::string& program, const std::vector<std::string>& arguments) const;
  // Starts leave_windows_probe that way and returns at once; its process id.
  pid_t StartProbe(const std::vector<std::string>& arguments) const;
  // Ends the session as the display manager does (SIGTERM).
  void Stop() const;

  std::optional<int> WaitForEnd(std::chrono::milliseconds timeout);
  bool Running();
  std::string Errors() const;

 private:
  XvfbDesktop display_{XvfbDesktop::WindowManager::None};
  TempWindowsDir windows_;
  std::filesystem::path dir_;
  pid_t bus_ = -1;
  pid_t session_ = -1;
  std::optional<int> status_;
};

}  // namespace kavelto::testing
