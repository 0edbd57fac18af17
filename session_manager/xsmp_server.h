#pragma once
// The session's XSMP manager, on libSM's server side: it listens on a local
// socket that SESSION_MANAGER names, registers clients, and runs the global
// shutdown that a client asks for: every client saves (and may interact, one at
// a time, and cancel), then either every client is told the shutdown was
// cancelled or every client is told to die. A client that leaves a request to
// save unanswered for longer than the save timeout (while it is not talking to
// its user) is given up on, so one hung program cannot hold the session.
// Only the session's own user may connect; until a connection has
// authenticated, PendingConnections keeps it from stalling the manager.

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#include <poll.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "session_manager/ice_authority.h"
#include "session_manager/pending_connections.h"

namespace session_manager {

class XsmpServer {
 public:
  // Starts listening; throws std::runtime_error when it cannot. One per process
  // (libSM's server side is process-wide).
  explicit XsmpServer(std::chrono::milliseconds saveTimeout);
  ~XsmpServer();
  XsmpServer(const XsmpServer&) = delete;
  XsmpServer& operator=(const XsmpServer&) = delete;

  // The value for SESSION_MANAGER.
  const std::string& NetworkIds() const { return networkIds_; }

  // The descriptors to poll for input: the listeners and the connections.
  std::vector<pollfd> PollSet() const;
  // Accepts and reads whatever the polled descriptors have, and handles the
  // connections whose time came; called after every poll, also one that timed out.
  void Process(const std::vector<pollfd>& polled);

  // How long until something is due: an unanswered request to save times
  // out, a connection's time to authenticate ends, or listening resumes;
  // nullopt while nothing is.
  std::optional<std::chrono::milliseconds> TimeToNextDeadline() const;
  // Treats the clients whose request to save timed out as done; their process ids.
  std::vector<pid_t> GiveUpOnSilentClients();

  // A shutdown that every client agreed to, once, for the session to take
  // further before anything ends: to a hosted desktop's own manager, to the
  // windows of a hosted compositor.
  struct Forward {
    std::uint32_t exitCode;
    std::string desktopManager;  // its SESSION_MANAGER value, local transports only; empty: none
  };
  std::optional<Forward> TakeForward();
  // The forwarded shutdown was answered: agreed, the clients are told to die
  // and TakeAgreedShutdown gives the code; else the shutdown is cancelled
  // (refusedBy: the program that refused, when known).
  void EndOfForward(bool agreed, const std::string& refusedBy = {});
  // What a client hears, while a forwarded shutdown runs, that the session
  // waits for.
  void SetWaitingForDesktop(std::string program) { waitingForDesktop_ = std::move(program); }

  // Asked before a shutdown starts whether one with this exit code may happen;
  // a refused one is cancelled for its asker alone.
  void SetShutdownCheck(std::function<bool(std::uint32_t exitCode)> mayShutDown) {
    mayShutDown_ = std::move(mayShutDown);
  }

  // Which clients a shutdown asks only once every other one agreed to it: a
  // hosted desktop's own parts, which close their windows once asked (Qt 5's
  // fallback) even when another program then cancels. By process id.
  void SetAskedLast(std::function<bool(pid_t process)> askedLast) { askedLast_ = std::move(askedLast); }

  // The exit code of a shutdown every client (and a hosted desktop) agreed to,
  // once; the clients have been told to die.
  std::optional<std::uint32_t> TakeAgreedShutdown();
  // Tells every client to die, for an end nobody asked for (SIGTERM).
  void TellAllToDie();
  // The programs of an agreed shutdown have ended; the next request may come.
  void EndOfShutdown();
  // The process ids of the connected clients (from their sockets' credentials).
  std::set<pid_t> ClientProcesses() const;
  // The file names of the connected clients' programs, where they gave one.
  std::vector<std::string> ClientPrograms() const;
  bool HasClients() const { return !clients_.empty(); }

 private:
  struct Client {
    SmsConn connection = nullptr;
    IceConn ice = nullptr;
    pid_t process = -1;
    bool registered = false;
    std::string id;  // once registered
    bool saving = false;
    bool wantsPhase2 = false;
    bool inPhase2 = false;
    std::chrono::steady_clock::time_point askedAt;  // of the last request it has to answer
    bool askLater = false;                          // in a shutdown, to be asked once the others agreed
    std::uint32_t exitCode = 0;
    std::string desktopManager;  // the hosted desktop's manager, as the client sees it
    std::string program;         // the file name of its program (SmProgram)
  };
  enum class Phase { Idle, Saving, Forwarding, Dying };
  struct ShutdownRequest {
    SmsConn from;  // nullptr once it has gone
    std::uint32_t exitCode;
    std::string desktopManager;
    int saveType;
    int interactStyle;
    bool fast;
  };

  static Status NewClient(SmsConn connection, SmPointer self, unsigned long* mask, SmsCallbacks* callbacks,
                          char** failureReason);
  static SmsCallbacks CallbacksFor(XsmpServer* self);

  Client* Find(SmsConn connection);
  void Accept(IceListenObj listener);
  // After a failed accept the listeners rest, longer each time it fails again;
  // the failure is told at most once a minute.
  void PauseListening();
  void Read(IceConn ice, bool hungUp);
  void HandleDuePendingConnections();
  void Drop(IceConn ice);
  void Forget(SmsConn connection);

  // false refuses the previous id; the client then registers afresh.
  bool OnRegister(SmsConn connection, char* previousId);
  std::set<std::string> HeldIds() const;
  void OnSaveYourselfRequest(SmsConn connection, int saveType, bool shutdown, int interactStyle, bool fast,
                             bool global);
  void OnInteractRequest(SmsConn connection);
  void OnInteractDone(SmsConn connection, bool cancel);
  void OnPhase2Request(SmsConn connection);
  void OnSaveYourselfDone(SmsConn connection);
  void OnProperties(SmsConn connection, int count, SmProp** properties);

  void AskToSave(Client& client, int saveType, bool shutdown, int interactStyle, bool fast);
  void AskPhase2(Client& client);
  // Saving and owing an answer: not talking to its user and not waiting for phase 2.
  bool OwesAnswer(const Client& client) const;
  bool AnyClientSaving() const;
  void StartShutdown(const ShutdownRequest& request);
  // Asks the clients left for later; false when there were none.
  bool AskTheOnesLeft();
  void RefuseShutdown(Client& asker);
  void CancelShutdown();
  void Advance();
  void GrantNextInteraction();
  // The program a shutdown waits for now: the one talking to its user, else
  // the first that owes an answer; empty when none.
  std::string WaitingFor() const;
  // Answers a client's request for its properties with the session's report:
  // what the shutdown waits for and who refused the last one.
  void ReturnReport(SmsConn connection);

  std::chrono::milliseconds saveTimeout_;
  std::function<bool(std::uint32_t)> mayShutDown_;
  std::function<bool(pid_t)> askedLast_;
  int listenerCount_ = 0;
  IceListenObj* listeners_ = nullptr;
  std::unique_ptr<IceAuthority> authority_;
  std::string networkIds_;
  std::vector<IceConn> connections_;  // accepted ones, the XSMP clients among them
  PendingConnections pending_;        // those of them that have not authenticated
  std::chrono::steady_clock::time_point listenAgainAt_{};
  std::chrono::milliseconds acceptPause_{0};  // zero while accepting works
  std::optional<std::chrono::steady_clock::time_point> acceptFailureToldAt_;
  std::map<SmsConn, Client> clients_;
  std::set<std::string> givenIds_;  // every client id given out

  Phase phase_ = Phase::Idle;
  std::optional<ShutdownRequest> waitingRequest_;  // until the clients' first saves are done
  ShutdownRequest request_{};                      // the one running
  std::uint32_t shutdownCode_ = 0;
  std::string forwardTo_;  // the desktop's manager that the shutdown goes on to, if any
  std::optional<Forward> forward_;
  std::string refusedBy_;  // the program that refused the last shutdown, when known
  std::string waitingForDesktop_;
  std::deque<SmsConn> interactions_;  // the first one is interacting
  std::optional<std::uint32_t> agreed_;
};

}  // namespace session_manager
