#pragma once
// The signals the session manager waits for, read from a descriptor so that
// one poll waits for them and for the clients: SIGCHLD (a program ended) and
// SIGTERM, SIGINT, SIGHUP (the session is to end). SIGPIPE is ignored.

namespace session_manager {

class SessionSignals {
 public:
  // Blocks the signals and opens the descriptor; throws std::runtime_error.
  SessionSignals();
  ~SessionSignals();
  SessionSignals(const SessionSignals&) = delete;
  SessionSignals& operator=(const SessionSignals&) = delete;

  int Descriptor() const { return fd_; }
  // Reads what arrived; true when an end was asked for (now or before).
  bool Read();
  bool EndRequested() const { return endRequested_; }

 private:
  int fd_ = -1;
  bool endRequested_ = false;
};

}  // namespace session_manager
