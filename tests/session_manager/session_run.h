#pragma once
// One kavelto-session for a test, on a headless desktop of its own: a fresh
// Windows directory whose system.ini names a shell script the test writes, an
// ICE authority file of its own, and the session's SESSION_MANAGER as the
// shell saw it. The session is ended (SIGTERM) if it still runs at the end.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/temp_windows_dir.h"
#include "tests/support/xvfb_desktop.h"

namespace kavelto::testing {

struct ProbeResult {
  int exitCode = -1;
  std::string output;
};

// The exit status of process (128 + the signal for one killed), kept in status
// once it has ended; nullopt while it still runs after timeout.
std::optional<int> WaitForExitStatus(pid_t process, std::optional<int>& status,
                                     std::chrono::milliseconds timeout);
// Kills every process whose environment holds marker: also those that left the
// session's process group (daemons do) and were adopted elsewhere once it ended.
void KillMarked(const std::string& marker);

class SessionRun {
 public:
  // The script runs with /bin/sh as the session's shell. It may use $DIR (a
  // folder of the test), $CLIENT (the xsmp_client helper) and $READY (the
  // folder the clients report to).
  explicit SessionRun(const std::string& shellBody,
                      std::chrono::milliseconds gracePeriod = std::chrono::seconds(1),
                      std::chrono::milliseconds saveTimeout = std::chrono::seconds(10));
  ~SessionRun();
  SessionRun(const SessionRun&) = delete;
  SessionRun& operator=(const SessionRun&) = delete;

  // Writes a script into the test's folder and returns its DOS path, for
  // system.ini or hostprog.ini.
  std::string WriteScript(const std::string& name, const std::string& body) const;
  // The same for a script that stands in as the session's shell: it first
  // writes the SESSION_MANAGER it was given, for Start.
  std::string WriteShellScript(const std::string& name, const std::string& body) const;
  const std::filesystem::path& Dir() const { return dir_; }
  const TempWindowsDir& Windows() const { return windows_; }

  // Words that come before kavelto-session's own when it is started (a
  // program that prepares its surroundings, then runs it).
  void SetLauncher(std::vector<std::string> words) { launcher_ = std::move(words); }
  // Starts kavelto-session and waits until its shell has written SESSION_MANAGER.
  void Start();
  // Starts kavelto-session and returns at once, for a test whose shell is not
  // the test's script.
  void Launch();
  // Waits until count clients have registered; their process ids.
  std::vector<pid_t> WaitForClients(std::size_t count) const;
  // Waits until the file exists in the test's folder; false on time-out.
  bool WaitForFile(const std::string& name,
                   std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
  // Runs a program built beside the tests inside the session's SESSION_MANAGER.
  ProbeResult RunInSession(const std::string& program, const std::vector<std::string>& arguments) const;
  // The session's exit status once it has ended, within timeout.
  std::optional<int> WaitForEnd(std::chrono::milliseconds timeout);
  bool Running();
  // The process id of kavelto-session once started.
  pid_t Process() const { return session_; }
  // The SESSION_MANAGER its shell was given.
  const std::string& SessionManager() const { return sessionManager_; }
  // What kavelto-session wrote to standard error.
  std::string Errors() const;

 private:
  XvfbDesktop desktop_;
  TempWindowsDir windows_;
  std::filesystem::path dir_;
  std::chrono::milliseconds gracePeriod_;
  std::chrono::milliseconds saveTimeout_;
  std::string sessionManager_;
  std::vector<std::string> launcher_;
  pid_t session_ = -1;
  std::optional<int> status_;
};

// Starts a program with SESSION_MANAGER set to sessionManager, its output to
// outputFd (-1: nowhere), its errors appended to errorFile.
pid_t StartWithSessionManager(const std::string& sessionManager, const std::vector<std::string>& words,
                              int outputFd, const std::filesystem::path& errorFile);
// Runs a program built beside the tests that way (at most 20 s) and collects its output.
ProbeResult RunWithSessionManager(const std::string& sessionManager, const std::string& program,
                                  const std::vector<std::string>& arguments,
                                  const std::filesystem::path& errorFile);

// Whether a process runs (a zombie counts as ended).
bool ProcessRuns(pid_t process);
// The process id written in a file of the test's folder.
pid_t ProcessIdIn(const std::filesystem::path& file);

}  // namespace kavelto::testing
