#pragma once
// One XSMP client connection to a session manager, used to ask it for a global
// shutdown and to wait for its answer. The program's toolkit keeps its own
// connection; this one only asks.

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// How a shutdown request ended.
enum class ShutdownOutcome {
  Agreed,     // every client agreed: the manager told this client to die
  Cancelled,  // a client cancelled the shutdown
  Lost,       // the connection broke before an answer came
};

class SessionClient {
 public:
  // Connects to the manager at networkIds (a SESSION_MANAGER value); nullptr
  // when it is empty or the manager does not answer.
  static std::unique_ptr<SessionClient> Connect(const std::string& networkIds);
  ~SessionClient();
  SessionClient(const SessionClient&) = delete;
  SessionClient& operator=(const SessionClient&) = delete;

  // The manager's vendor string.
  const std::string& Vendor() const { return vendor_; }

  using WaitingFor = std::function<void(const std::string& program)>;

  // Sends the exit code (and, when not empty, the hosted desktop's manager that
  // kavelto-session is to ask next) as properties, then a global shutdown
  // request that lets every client interact, and waits for the outcome. pump
  // runs between looks at the connection, so the caller's own windows (and its
  // toolkit's connection, which gets the save-yourself too) are served meanwhile.
  // kavelto-session is asked what it waits for a few times a second; waitingFor
  // hears each change (an empty name when it waits for nobody it can name).
  ShutdownOutcome RequestShutdown(std::uint32_t exitCode, const std::string& desktopManager,
                                  const std::function<void()>& pump, const WaitingFor& waitingFor = {});
  // Ends the wait of RequestShutdown, which answers Lost: for a pump whose
  // caller cannot wait any longer.
  void Abandon() { outcome_ = ShutdownOutcome::Lost; }
  // After a cancelled request to kavelto-session: the program that refused,
  // when it could tell.
  const std::string& RefusedBy() const { return refusedBy_; }

 private:
  explicit SessionClient(SmcConn connection);
  static SmcCallbacks Callbacks(SessionClient* self);
  void SetProperties(std::uint32_t exitCode, const std::string& desktopManager);
  [[nodiscard]] bool ProcessPendingMessages();
  [[nodiscard]] bool WaitForFirstSave(const std::function<void()>& pump);
  // Asks kavelto-session for its report properties; the reply comes later.
  void AskForReport();
  // Asks once more and waits for that reply (a short while at most).
  void WaitForReport(const std::function<void()>& pump);

  SmcConn connection_;
  IceIOErrorHandler previousIoErrorHandler_;
  std::string vendor_;
  bool shutdownRequested_ = false;
  bool saving_ = false;  // a save-yourself is answered but not yet complete
  bool firstSaveSeen_ = false;
  bool inShutdown_ = false;  // the save-yourself of the requested shutdown came
  std::optional<ShutdownOutcome> outcome_;
  bool reportAsked_ = false;  // a request for the report is on its way
  std::string waitingFor_;
  std::string refusedBy_;
};

}  // namespace platform
