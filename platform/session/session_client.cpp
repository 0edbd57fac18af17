#include "platform/session/session_client.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <X11/ICE/ICElib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/session/xsmp_names.h"

namespace platform {
namespace {

// libICE's own handler ends the process when a connection breaks; a broken
// connection here is only a failed request.
void KeepRunningOnIoError(IceConn) {}

// One XSMP property of text values.
class Property {
 public:
  Property(const char* name, const char* type, std::vector<std::string> values)
      : name_(name), type_(type), texts_(std::move(values)) {
    for (auto& text : texts_) values_.push_back({static_cast<int>(text.size()), text.data()});
    property_ = {name_.data(), type_.data(), static_cast<int>(values_.size()), values_.data()};
  }
  Property(const Property&) = delete;
  Property& operator=(const Property&) = delete;
  SmProp* get() { return &property_; }

 private:
  std::string name_;
  std::string type_;
  std::vector<std::string> texts_;
  std::vector<SmPropValue> values_;
  SmProp property_{};
};

std::string OwnProgram() {
  std::error_code error;
  auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? "kavelto" : path.string();
}

// Holds SIGPIPE back for a scope, so that a manager that goes away is a failed
// request rather than the end of the program; one that came meanwhile is dropped.
class SigpipeHeld {
 public:
  SigpipeHeld() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
  }
  ~SigpipeHeld() {
    const timespec now{0, 0};
    while (sigtimedwait(&pipe_, nullptr, &now) == SIGPIPE) {
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  SigpipeHeld(const SigpipeHeld&) = delete;
  SigpipeHeld& operator=(const SigpipeHeld&) = delete;

 private:
  sigset_t pipe_;
  sigset_t previous_;
};

}  // namespace

SmcCallbacks SessionClient::Callbacks(SessionClient* self) {
  SmcCallbacks callbacks{};
  // Its own save-yourself has nothing to save: it agrees at once.
  callbacks.save_yourself.callback = [](SmcConn connection, SmPointer data, int, Bool shutdown, int, Bool) {
    auto* client = static_cast<SessionClient*>(data);
    client->saving_ = client->firstSaveSeen_ = true;
    client->inShutdown_ = client->shutdownRequested_ && shutdown;
    SmcSaveYourselfDone(connection, True);
  };
  callbacks.save_yourself.client_data = self;
  callbacks.die.callback = [](SmcConn, SmPointer data) {
    static_cast<SessionClient*>(data)->outcome_ = ShutdownOutcome::Agreed;
  };
  callbacks.die.client_data = self;
  // A shutdown that a program cancelled may go on as a mere save, which ends
  // with SaveComplete instead of Die; some managers tell the asking client no
  // more than that.
  callbacks.save_complete.callback = [](SmcConn, SmPointer data) {
    auto* client = static_cast<SessionClient*>(data);
    client->saving_ = false;
    if (client->inShutdown_) client->outcome_ = ShutdownOutcome::Cancelled;
  };
  callbacks.save_complete.client_data = self;
  callbacks.shutdown_cancelled.callback = [](SmcConn, SmPointer data) {
    auto* client = static_cast<SessionClient*>(data);
    if (client->shutdownRequested_) client->outcome_ = ShutdownOutcome::Cancelled;
  };
  callbacks.shutdown_cancelled.client_data = self;
  return callbacks;
}

void SessionClient::AskForReport() {
  const auto reply = [](SmcConn, SmPointer data, int count, SmProp** properties) {
    auto* client = static_cast<SessionClient*>(data);
    client->reportAsked_ = false;
    for (int i = 0; i < count; ++i) {
      const SmProp* property = properties[i];
      const std::string value = property->num_vals > 0
                                    ? std::string(static_cast<const char*>(property->vals[0].value),
                                                  static_cast<std::size_t>(property->vals[0].length))
                                    : std::string();
      if (kWaitingForProperty == property->name) client->waitingFor_ = value;
      if (kRefusedByProperty == property->name) client->refusedBy_ = value;
      SmFreeProperty(properties[i]);
    }
    std::free(properties);
  };
  if (reportAsked_) return;
  reportAsked_ = SmcGetProperties(connection_, reply, this) != 0;
  IceFlush(SmcGetIceConnection(connection_));
}

void SessionClient::WaitForReport(const std::function<void()>& pump) {
  using namespace std::chrono_literals;
  const auto deadline = std::chrono::steady_clock::now() + 2s;
  while (reportAsked_ && std::chrono::steady_clock::now() < deadline)
    if (!ProcessPendingMessages()) return;
  AskForReport();
  while (reportAsked_ && std::chrono::steady_clock::now() < deadline) {
    if (!ProcessPendingMessages()) return;
    if (pump) pump();
  }
}

std::unique_ptr<SessionClient> SessionClient::Connect(const std::string& networkIds) {
  if (networkIds.empty()) return nullptr;
  std::unique_ptr<SessionClient> client(new SessionClient(nullptr));
  SmcCallbacks callbacks = Callbacks(client.get());
  constexpr unsigned long kMask =
      SmcSaveYourselfProcMask | SmcDieProcMask | SmcSaveCompleteProcMask | SmcShutdownCancelledProcMask;
  char* clientId = nullptr;
  char error[256] = "";
  client->connection_ =
      SmcOpenConnection(const_cast<char*>(networkIds.c_str()), nullptr, SmProtoMajor, SmProtoMinor, kMask,
                        &callbacks, nullptr, &clientId, sizeof error, error);
  std::free(clientId);
  if (client->connection_ == nullptr) return nullptr;
  char* vendor = SmcVendor(client->connection_);
  client->vendor_ = vendor != nullptr ? vendor : "";
  std::free(vendor);
  return client;
}

SessionClient::SessionClient(SmcConn connection)
    : connection_(connection), previousIoErrorHandler_(IceSetIOErrorHandler(KeepRunningOnIoError)) {}

SessionClient::~SessionClient() {
  if (connection_ != nullptr) SmcCloseConnection(connection_, 0, nullptr);
  IceSetIOErrorHandler(previousIoErrorHandler_);
}

void SessionClient::SetProperties(std::uint32_t exitCode, const std::string& desktopManager) {
  const std::string program = OwnProgram();
  Property programName(SmProgram, SmARRAY8, {program});
  Property restart(SmRestartCommand, SmLISTofARRAY8, {program});
  Property clone(SmCloneCommand, SmLISTofARRAY8, {program});
  Property user(SmUserID, SmARRAY8, {std::to_string(getuid())});
  // The asking connection is not to be brought back in a saved session.
  Property never(SmRestartStyleHint, SmCARD8, {std::string(1, static_cast<char>(SmRestartNever))});
  Property code(kExitCodeProperty.data(), SmARRAY8, {std::to_string(exitCode)});
  Property desktop(kDesktopManagerProperty.data(), SmARRAY8, {desktopManager});
  std::vector<SmProp*> properties{programName.get(), restart.get(), clone.get(),
                                  user.get(),        never.get(),   code.get()};
  if (!desktopManager.empty()) properties.push_back(desktop.get());
  SmcSetProperties(connection_, static_cast<int>(properties.size()), properties.data());
}

bool SessionClient::ProcessPendingMessages() {
  IceConn ice = SmcGetIceConnection(connection_);
  pollfd ready{IceConnectionNumber(ice), POLLIN, 0};
  constexpr int kLookEveryMs = 10;
  if (poll(&ready, 1, kLookEveryMs) <= 0) return true;
  return IceProcessMessages(ice, nullptr, nullptr) == IceProcessMessagesSuccess;
}

// A new client is sent a first save-yourself right after it registers, and a
// manager may drop a client that asks for a shutdown before that save is
// complete; so the request waits for it (a manager that sends none is given
// a moment).
bool SessionClient::WaitForFirstSave(const std::function<void()>& pump) {
  using namespace std::chrono_literals;
  const auto start = std::chrono::steady_clock::now();
  while (!firstSaveSeen_ || saving_) {
    const auto waited = std::chrono::steady_clock::now() - start;
    if ((!firstSaveSeen_ && waited > 1s) || waited > 5s) break;
    if (!ProcessPendingMessages()) return false;
    if (pump) pump();
  }
  return true;
}

ShutdownOutcome SessionClient::RequestShutdown(std::uint32_t exitCode, const std::string& desktopManager,
                                               const std::function<void()>& pump,
                                               const WaitingFor& waitingFor) {
  const SigpipeHeld held;
  if (!WaitForFirstSave(pump)) return ShutdownOutcome::Lost;
  SetProperties(exitCode, desktopManager);
  shutdownRequested_ = true;
  outcome_.reset();
  inShutdown_ = false;
  // fast: desktops' managers take it to mean that the user has already
  // confirmed (no logout dialog of their own); the programs may still interact.
  SmcRequestSaveYourself(connection_, SmSaveBoth, True, SmInteractStyleAny, True, True);
  IceFlush(SmcGetIceConnection(connection_));
  // Only kavelto-session reports; another desktop's manager would give this
  // client's own properties back, which say nothing.
  const bool reports = vendor_ == kSessionVendor;
  constexpr auto kReportEvery = std::chrono::milliseconds(200);
  auto nextReport = std::chrono::steady_clock::now();
  std::string told;
  while (!outcome_) {
    if (!ProcessPendingMessages()) return ShutdownOutcome::Lost;
    if (reports && std::chrono::steady_clock::now() >= nextReport) {
      AskForReport();
      nextReport = std::chrono::steady_clock::now() + kReportEvery;
    }
    if (waitingFor && waitingFor_ != told) waitingFor(told = waitingFor_);
    if (pump) pump();
  }
  shutdownRequested_ = false;
  if (reports && *outcome_ == ShutdownOutcome::Cancelled) WaitForReport(pump);
  return *outcome_;
}

}  // namespace platform
