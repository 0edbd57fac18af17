#include "session_manager/xsmp_server.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "platform/session/xsmp_names.h"

// libICE's transport layer, which libICE exports; it keeps the listeners off the
// network, so only programs of this machine can reach the manager.
extern "C" int _IceTransNoListen(const char* protocol);

namespace session_manager {
namespace {

// libICE's own handler ends the process when a connection breaks; here a broken
// connection only ends that client.
void KeepRunningOnIoError(IceConn) {}

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The peer's process and user, from the socket; a peer that cannot be told
// has no user (uid -1, which nobody has).
ucred PeerCredentials(IceConn ice) {
  ucred credentials{-1, static_cast<uid_t>(-1), static_cast<gid_t>(-1)};
  socklen_t length = sizeof credentials;
  if (getsockopt(IceConnectionNumber(ice), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
    return {-1, static_cast<uid_t>(-1), static_cast<gid_t>(-1)};
  return credentials;
}

// Closes a connection no protocol has started on.
void Close(IceConn ice) {
  IceSetShutdownNegotiation(ice, False);
  IceCloseConnection(ice);
}

// libSM allocates the id with malloc, so it is copied and freed here. The fallback combines the
// process id with a counter: in process 1234 the first is "2kavelto-1234-1", the next
// "2kavelto-1234-2".
std::string NewClientId(SmsConn connection) {
  static unsigned sequence = 0;
  char* generated = SmsGenerateClientID(connection);
  if (generated != nullptr) {
    std::string id = generated;
    std::free(generated);
    return id;
  }
  // Without a host address libSM cannot make one; any unique text will do.
  return "2kavelto-" + std::to_string(getpid()) + "-" + std::to_string(++sequence);
}

// The last part of a program's path, which names it to the user.
std::string FileName(std::string_view path) {
  const auto slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// One property of text, as libSM hands it out and frees it.
SmProp* TextProperty(std::string_view name, const std::string& value) {
  auto* property = static_cast<SmProp*>(std::malloc(sizeof(SmProp)));
  property->name = strdup(std::string(name).c_str());
  property->type = strdup(SmARRAY8);
  property->num_vals = 1;
  property->vals = static_cast<SmPropValue*>(std::malloc(sizeof(SmPropValue)));
  property->vals[0].length = static_cast<int>(value.size());
  property->vals[0].value = strdup(value.c_str());
  return property;
}

// The entries of a SESSION_MANAGER list that stay on this machine (local/ and
// unix/), so that a client cannot send the manager to a network address.
std::string LocalTransports(std::string_view networkIds) {
  std::string local;
  for (std::size_t start = 0; start <= networkIds.size();) {
    const auto end = std::min(networkIds.find(',', start), networkIds.size());
    const auto id = networkIds.substr(start, end - start);
    if (id.starts_with("local/") || id.starts_with("unix/"))
      local += (local.empty() ? "" : ",") + std::string(id);
    start = end + 1;
  }
  return local;
}

}  // namespace

XsmpServer::XsmpServer(std::chrono::milliseconds saveTimeout) : saveTimeout_(saveTimeout) {
  IceSetIOErrorHandler(KeepRunningOnIoError);
  char error[256] = "";
  if (!SmsInitialize(platform::kSessionVendor.data(), "1.0", &XsmpServer::NewClient, this, nullptr,
                     sizeof error, error))
    throw std::runtime_error(std::string("cannot set up XSMP: ") + error);
  // Has to come before the listeners are opened, since it decides which transports
  // IceListenForConnections uses.
  _IceTransNoListen("tcp");
  if (!IceListenForConnections(&listenerCount_, &listeners_, sizeof error, error))
    throw std::runtime_error(std::string("cannot listen for session clients: ") + error);
  // The authority is built from the open listeners, so it can only be made once listening has
  // succeeded.
  authority_ = std::make_unique<IceAuthority>(listenerCount_, listeners_);
  char* ids = IceComposeNetworkIdList(listenerCount_, listeners_);
  networkIds_ = ids;
  std::free(ids);
}

// Drop removes the connection from connections_, which is what ends the loop. The authority goes
// before the listeners it was built from.
XsmpServer::~XsmpServer() {
  while (!connections_.empty()) Drop(connections_.back());
  authority_.reset();
  IceFreeListenObjs(listenerCount_, listeners_);
}

SmsCallbacks XsmpServer::CallbacksFor(XsmpServer* self) {
  SmsCallbacks callbacks{};
  callbacks.register_client.callback = [](SmsConn c, SmPointer data, char* previousId) -> Status {
    return static_cast<XsmpServer*>(data)->OnRegister(c, previousId);
  };
  callbacks.interact_request.callback = [](SmsConn c, SmPointer data, int) {
    static_cast<XsmpServer*>(data)->OnInteractRequest(c);
  };
  callbacks.interact_done.callback = [](SmsConn c, SmPointer data, Bool cancel) {
    static_cast<XsmpServer*>(data)->OnInteractDone(c, cancel);
  };
  callbacks.save_yourself_request.callback = [](SmsConn c, SmPointer data, int type, Bool shutdown, int style,
                                                Bool fast, Bool global) {
    static_cast<XsmpServer*>(data)->OnSaveYourselfRequest(c, type, shutdown, style, fast, global);
  };
  callbacks.save_yourself_phase2_request.callback = [](SmsConn c, SmPointer data) {
    static_cast<XsmpServer*>(data)->OnPhase2Request(c);
  };
  callbacks.save_yourself_done.callback = [](SmsConn c, SmPointer data, Bool) {
    static_cast<XsmpServer*>(data)->OnSaveYourselfDone(c);
  };
  callbacks.close_connection.callback = [](SmsConn c, SmPointer data, int count, char** reasons) {
    SmFreeReasons(count, reasons);
    auto* server = static_cast<XsmpServer*>(data);
    IceConn ice = SmsGetIceConnection(c);
    server->Forget(c);
    // Inside IceProcessMessages the close completes when it returns, which then
    // reports the connection closed.
    IceSetShutdownNegotiation(ice, False);
    IceCloseConnection(ice);
  };
  callbacks.set_properties.callback = [](SmsConn c, SmPointer data, int count, SmProp** properties) {
    static_cast<XsmpServer*>(data)->OnProperties(c, count, properties);
  };
  callbacks.delete_properties.callback = [](SmsConn, SmPointer, int count, char** names) {
    for (int i = 0; i < count; ++i) std::free(names[i]);
    std::free(names);
  };
  callbacks.get_properties.callback = [](SmsConn c, SmPointer data) {
    static_cast<XsmpServer*>(data)->ReturnReport(c);
  };
  for (SmPointer* data :
       {&callbacks.register_client.manager_data, &callbacks.interact_request.manager_data,
        &callbacks.interact_done.manager_data, &callbacks.save_yourself_request.manager_data,
        &callbacks.save_yourself_phase2_request.manager_data, &callbacks.save_yourself_done.manager_data,
        &callbacks.close_connection.manager_data, &callbacks.set_properties.manager_data,
        &callbacks.delete_properties.manager_data, &callbacks.get_properties.manager_data})
    *data = self;
  return callbacks;
}

Status XsmpServer::NewClient(SmsConn connection, SmPointer data, unsigned long* mask, SmsCallbacks* callbacks,
                             char** /*failureReason*/) {
  auto* self = static_cast<XsmpServer*>(data);
  *callbacks = CallbacksFor(self);
  *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
          SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask |
          SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask |
          SmsGetPropertiesProcMask;
  Client client;
  client.connection = connection;
  client.ice = SmsGetIceConnection(connection);
  client.process = PeerCredentials(client.ice).pid;
  self->clients_[connection] = client;
  return 1;
}

std::vector<pollfd> XsmpServer::PollSet() const {
  std::vector<pollfd> set;
  if (Clock::now() >= listenAgainAt_)
    for (int i = 0; i < listenerCount_; ++i)
      set.push_back({IceGetListenConnectionNumber(listeners_[i]), POLLIN, 0});
  for (IceConn ice : connections_)
    if (pending_.Polled(ice)) set.push_back({IceConnectionNumber(ice), POLLIN, 0});
  return set;
}

void XsmpServer::Process(const std::vector<pollfd>& polled) {
  for (const pollfd& entry : polled) {
    if (entry.revents == 0) continue;
    for (int i = 0; i < listenerCount_; ++i)
      if (IceGetListenConnectionNumber(listeners_[i]) == entry.fd) Accept(listeners_[i]);
    const auto open = std::find_if(connections_.begin(), connections_.end(),
                                   [&](IceConn ice) { return IceConnectionNumber(ice) == entry.fd; });
    if (open != connections_.end()) Read(*open, (entry.revents & (POLLHUP | POLLERR)) != 0);
  }
  HandleDuePendingConnections();
}

void XsmpServer::HandleDuePendingConnections() {
  const auto now = Clock::now();
  for (IceConn ice : pending_.TakeExpired(now)) Drop(ice);
  for (IceConn ice : pending_.DueForLook(now)) Read(ice, false);
}

// A peer of another user is closed before libICE reads a byte of it.
void XsmpServer::Accept(IceListenObj listener) {
  IceAcceptStatus status;
  IceConn ice = IceAcceptConnection(listener, &status);
  if (ice == nullptr) {
    PauseListening();
    return;
  }
  acceptPause_ = milliseconds(0);
  if (PeerCredentials(ice).uid != getuid()) {
    Close(ice);
    return;
  }
  connections_.push_back(ice);
  if (const auto leaving = pending_.Add(ice, Clock::now())) Drop(*leaving);
}

// A listener whose accept fails (no descriptor left, say) stays readable, so
// polling it again at once would spin. The failure is told at most once a
// minute: an accept that works in between (a waiting connection taken once
// another closed) would otherwise start a new run of failures, each told.
void XsmpServer::PauseListening() {
  constexpr milliseconds kFirstPause{100}, kLongestPause{5000};
  constexpr std::chrono::minutes kTellAgainAfter{1};
  const auto now = Clock::now();
  if (!acceptFailureToldAt_ || now - *acceptFailureToldAt_ >= kTellAgainAfter) {
    std::fprintf(stderr, "kavelto-session: cannot accept a session client (%s); trying again shortly.\n",
                 std::strerror(errno));
    acceptFailureToldAt_ = now;
  }
  acceptPause_ = acceptPause_.count() == 0 ? kFirstPause : std::min(acceptPause_ * 2, kLongestPause);
  listenAgainAt_ = now + acceptPause_;
}

// libICE reads a message with blocking reads: a connection that has not
// authenticated is read only once a whole message of it waits.
void XsmpServer::Read(IceConn ice, bool hungUp) {
  switch (pending_.Look(ice, hungUp, Clock::now())) {
    case PendingConnections::Next::Wait:
      return;
    case PendingConnections::Next::Drop:
      Drop(ice);
      return;
    case PendingConnections::Next::Read:
      break;
  }
  const IceProcessMessagesStatus status = IceProcessMessages(ice, nullptr, nullptr);
  if (status == IceProcessMessagesConnectionClosed) {
    pending_.Remove(ice);
    std::erase(connections_, ice);
    return;
  }
  const IceConnectStatus setup = IceConnectionStatus(ice);
  if (status == IceProcessMessagesIOError || setup == IceConnectRejected || setup == IceConnectIOError)
    Drop(ice);
  else if (setup == IceConnectAccepted)
    pending_.Remove(ice);
}

void XsmpServer::Drop(IceConn ice) {
  for (const auto& [connection, client] : clients_) {
    if (client.ice != ice) continue;
    Forget(connection);
    break;
  }
  Close(ice);
  pending_.Remove(ice);
  std::erase(connections_, ice);
}

// Does nothing for a connection that is already gone, so SmsCleanUp runs once for each client.
// During a shutdown the departure counts as progress: if the client was talking to its user the
// next one gets its turn, and if it was the last busy one Advance completes the shutdown.
void XsmpServer::Forget(SmsConn connection) {
  if (clients_.erase(connection) == 0) return;
  SmsCleanUp(connection);
  const bool wasInteracting = !interactions_.empty() && interactions_.front() == connection;
  std::erase(interactions_, connection);
  // The connection has just been freed, so the waiting request must not keep pointing to it.
  if (waitingRequest_ && waitingRequest_->from == connection) waitingRequest_->from = nullptr;
  if (phase_ != Phase::Saving) return;
  if (wasInteracting) GrantNextInteraction();
  Advance();
}

XsmpServer::Client* XsmpServer::Find(SmsConn connection) {
  const auto found = clients_.find(connection);
  return found == clients_.end() ? nullptr : &found->second;
}

// A previous id is taken back only when this manager gave it out and no
// connected client holds it; any other is refused, and libSM's client then
// registers again without one and gets a new id.
bool XsmpServer::OnRegister(SmsConn connection, char* previousId) {
  const bool isNew = previousId == nullptr;
  const std::string id = isNew ? NewClientId(connection) : previousId;
  std::free(previousId);
  if (!isNew && (!givenIds_.contains(id) || HeldIds().contains(id))) return false;
  givenIds_.insert(id);
  SmsRegisterClientReply(connection, const_cast<char*>(id.c_str()));
  Client* client = Find(connection);
  if (client == nullptr) return true;
  client->registered = true;
  client->id = id;
  // A new client saves its first state right away, as the protocol wants.
  if (isNew) AskToSave(*client, SmSaveLocal, false, SmInteractStyleNone, false);
  return true;
}

std::set<std::string> XsmpServer::HeldIds() const {
  std::set<std::string> held;
  for (const auto& [connection, client] : clients_)
    if (client.registered) held.insert(client.id);
  return held;
}

void XsmpServer::OnProperties(SmsConn connection, int count, SmProp** properties) {
  Client* client = Find(connection);
  for (int i = 0; i < count; ++i) {
    const SmProp* property = properties[i];
    if (client != nullptr && property->num_vals > 0) {
      const char* text = static_cast<const char*>(property->vals[0].value);
      const std::string_view value(text, static_cast<std::size_t>(property->vals[0].length));
      std::uint32_t code = 0;
      if (std::string_view(SmProgram) == property->name) client->program = FileName(value);
      if (platform::kExitCodeProperty == property->name &&
          std::from_chars(value.data(), value.data() + value.size(), code).ec == std::errc())
        client->exitCode = code;
      // The manager's own address would have it wait for itself.
      if (platform::kDesktopManagerProperty == property->name && value != networkIds_)
        client->desktopManager = LocalTransports(value);
    }
    SmFreeProperty(properties[i]);
  }
  std::free(properties);
}

void XsmpServer::OnSaveYourselfRequest(SmsConn connection, int saveType, bool shutdown, int interactStyle,
                                       bool fast, bool global) {
  Client* client = Find(connection);
  if (client == nullptr || phase_ != Phase::Idle) return;
  if (!global) {
    if (!client->saving) AskToSave(*client, saveType, false, interactStyle, fast);
    return;
  }
  // Only a global shutdown is a session matter; a global save alone is not kept.
  if (!shutdown || waitingRequest_) return;
  if (mayShutDown_ && !mayShutDown_(client->exitCode)) {
    RefuseShutdown(*client);
    return;
  }
  const ShutdownRequest request{connection, client->exitCode, client->desktopManager,
                                saveType,   interactStyle,    fast};
  if (AnyClientSaving())
    waitingRequest_ = request;
  else
    StartShutdown(request);
}

// libSM's client takes a cancel only within a shutdown it was asked to save
// for: the asker alone is asked, and told at once that it is cancelled.
void XsmpServer::RefuseShutdown(Client& asker) {
  AskToSave(asker, SmSaveLocal, true, SmInteractStyleNone, true);
  SmsShutdownCancelled(asker.connection);
}

void XsmpServer::AskToSave(Client& client, int saveType, bool shutdown, int interactStyle, bool fast) {
  SmsSaveYourself(client.connection, saveType, shutdown, interactStyle, fast);
  client.saving = true;
  client.askedAt = std::chrono::steady_clock::now();
}

void XsmpServer::AskPhase2(Client& client) {
  SmsSaveYourselfPhase2(client.connection);
  client.inPhase2 = true;
  // Phase 2 is a request of its own and gets the full timeout again.
  client.askedAt = std::chrono::steady_clock::now();
}

// A client that asked for phase 2 and has not been given it is waiting for the manager, so its
// clock does not count. The same holds for clients queued to interact, including those whose turn
// has not come.
bool XsmpServer::OwesAnswer(const Client& client) const {
  return client.saving && (!client.wantsPhase2 || client.inPhase2) &&
         std::find(interactions_.begin(), interactions_.end(), client.connection) == interactions_.end();
}

std::optional<milliseconds> XsmpServer::TimeToNextDeadline() const {
  std::optional<Clock::time_point> first = pending_.NextTime();
  const auto consider = [&first](Clock::time_point due) {
    if (!first || due < *first) first = due;
  };
  for (const auto& [connection, client] : clients_)
    if (OwesAnswer(client)) consider(client.askedAt + saveTimeout_);
  // Only a rest still to come: one that is over must not make every poll return at once.
  if (Clock::now() < listenAgainAt_) consider(listenAgainAt_);
  if (!first) return std::nullopt;
  return std::max(std::chrono::ceil<milliseconds>(*first - Clock::now()), milliseconds(0));
}

// The flags of all late clients are cleared first and the state moves on once afterwards, because
// Advance walks and changes the same map. A client given up on stays connected and is still told
// to die later.
std::vector<pid_t> XsmpServer::GiveUpOnSilentClients() {
  const auto now = std::chrono::steady_clock::now();
  std::vector<pid_t> silent;
  for (auto& [connection, client] : clients_) {
    if (!OwesAnswer(client) || now < client.askedAt + saveTimeout_) continue;
    client.saving = client.wantsPhase2 = client.inPhase2 = false;
    silent.push_back(client.process);
  }
  if (silent.empty()) return silent;
  if (phase_ == Phase::Saving) {
    Advance();
  } else if (phase_ == Phase::Idle && waitingRequest_ && !AnyClientSaving()) {
    const ShutdownRequest request = *waitingRequest_;
    waitingRequest_.reset();
    StartShutdown(request);
  }
  return silent;
}

bool XsmpServer::AnyClientSaving() const {
  return std::any_of(clients_.begin(), clients_.end(), [](const auto& entry) { return entry.second.saving; });
}

void XsmpServer::StartShutdown(const ShutdownRequest& request) {
  phase_ = Phase::Saving;
  shutdownCode_ = request.exitCode;
  refusedBy_.clear();
  waitingForDesktop_.clear();
  forwardTo_ = request.desktopManager;
  interactions_.clear();
  request_ = request;
  for (auto& [connection, client] : clients_) {
    if (!client.registered) continue;
    client.wantsPhase2 = client.inPhase2 = false;
    client.askLater = askedLast_ && askedLast_(client.process);
    if (!client.askLater) AskToSave(client, request.saveType, true, request.interactStyle, request.fast);
  }
  Advance();
}

bool XsmpServer::AskTheOnesLeft() {
  bool asked = false;
  for (auto& [connection, client] : clients_) {
    if (!client.askLater) continue;
    client.askLater = false;
    AskToSave(client, request_.saveType, true, request_.interactStyle, request_.fast);
    asked = true;
  }
  return asked;
}

// Clients queue up and the front one has the user's attention. If A asks and then B, A is granted
// at once because the size is 1, and B waits until GrantNextInteraction.
void XsmpServer::OnInteractRequest(SmsConn connection) {
  if (phase_ != Phase::Saving || Find(connection) == nullptr) return;
  interactions_.push_back(connection);
  if (interactions_.size() == 1) SmsInteract(connection);
}

void XsmpServer::OnInteractDone(SmsConn connection, bool cancel) {
  if (phase_ != Phase::Saving) return;
  if (cancel) {
    if (const Client* client = Find(connection)) refusedBy_ = client->program;
    CancelShutdown();
    return;
  }
  if (!interactions_.empty() && interactions_.front() == connection) interactions_.pop_front();
  // The wait for its answer starts again once it has let its user go.
  if (Client* client = Find(connection)) client->askedAt = std::chrono::steady_clock::now();
  GrantNextInteraction();
}

void XsmpServer::GrantNextInteraction() {
  if (!interactions_.empty()) SmsInteract(interactions_.front());
}

void XsmpServer::CancelShutdown() {
  phase_ = Phase::Idle;
  interactions_.clear();
  for (auto& [connection, client] : clients_) {
    client.saving = client.wantsPhase2 = client.inPhase2 = false;
    // One never asked has nothing to cancel.
    if (client.registered && !client.askLater) SmsShutdownCancelled(connection);
    client.askLater = false;
  }
}

// During a shutdown phase 2 has to wait until the others have finished phase 1, which Advance
// checks. Outside one there is nobody to wait for, so it is granted directly.
void XsmpServer::OnPhase2Request(SmsConn connection) {
  Client* client = Find(connection);
  if (client == nullptr) return;
  client->wantsPhase2 = true;
  if (phase_ == Phase::Saving) {
    Advance();
  } else {
    AskPhase2(*client);
  }
}

void XsmpServer::OnSaveYourselfDone(SmsConn connection) {
  Client* client = Find(connection);
  if (client == nullptr) return;
  client->saving = client->wantsPhase2 = client->inPhase2 = false;
  // No SmsSaveComplete is sent during a shutdown: what follows for the client is either the
  // cancellation or the order to die.
  if (phase_ == Phase::Saving) {
    Advance();
    return;
  }
  if (phase_ != Phase::Idle) return;
  SmsSaveComplete(connection);
  if (waitingRequest_ && !AnyClientSaving()) {
    // Copied out before the reset, which destroys the stored request that StartShutdown would
    // otherwise refer to.
    const ShutdownRequest request = *waitingRequest_;
    waitingRequest_.reset();
    StartShutdown(request);
  }
}

// Moves the shutdown on once no client is busy: first phase 2 for those that
// asked for it, then the end.
void XsmpServer::Advance() {
  if (phase_ != Phase::Saving) return;
  for (const auto& [connection, client] : clients_)
    if (client.saving && (!client.wantsPhase2 || client.inPhase2)) return;
  if (AskTheOnesLeft()) return;
  bool phase2Started = false;
  for (auto& [connection, client] : clients_) {
    if (!client.saving) continue;
    AskPhase2(client);
    phase2Started = true;
  }
  if (phase2Started) return;
  phase_ = Phase::Forwarding;
  forward_ = Forward{shutdownCode_, forwardTo_};
}

std::optional<XsmpServer::Forward> XsmpServer::TakeForward() {
  auto forward = std::move(forward_);
  forward_.reset();
  return forward;
}

void XsmpServer::EndOfForward(bool agreed, const std::string& refusedBy) {
  if (phase_ != Phase::Forwarding) return;
  if (!agreed) {
    refusedBy_ = refusedBy;
    CancelShutdown();
    return;
  }
  agreed_ = shutdownCode_;
  TellAllToDie();
}

// In the Dying phase a closing client is merely removed by Forget, and no new save or interaction
// is started by a request to shut down or interact. Clients stay in clients_ until their
// connections close.
void XsmpServer::TellAllToDie() {
  phase_ = Phase::Dying;
  interactions_.clear();
  for (const auto& [connection, client] : clients_) SmsDie(connection);
}

// Emptied on reading, so one shutdown is acted on once. An agreed code of 0 still differs from
// nullopt, which means that nothing was agreed.
std::optional<std::uint32_t> XsmpServer::TakeAgreedShutdown() {
  auto agreed = agreed_;
  agreed_.reset();
  return agreed;
}

void XsmpServer::EndOfShutdown() {
  phase_ = Phase::Idle;
  waitingRequest_.reset();
  interactions_.clear();
}

std::string XsmpServer::WaitingFor() const {
  if (phase_ == Phase::Forwarding) return waitingForDesktop_;
  if (phase_ != Phase::Saving) return {};
  if (!interactions_.empty())
    if (const auto found = clients_.find(interactions_.front()); found != clients_.end())
      return found->second.program;
  for (const auto& [connection, client] : clients_)
    if (OwesAnswer(client)) return client.program;
  return {};
}

void XsmpServer::ReturnReport(SmsConn connection) {
  SmProp* report[] = {TextProperty(platform::kWaitingForProperty, WaitingFor()),
                      TextProperty(platform::kRefusedByProperty, refusedBy_)};
  SmsReturnProperties(connection, static_cast<int>(std::size(report)), report);
  for (SmProp* property : report) SmFreeProperty(property);
}

// EndPrograms spares these processes its SIGTERM, as they were told to die over XSMP. A client
// with an unknown process adds -1, which matches no descendant.
std::set<pid_t> XsmpServer::ClientProcesses() const {
  std::set<pid_t> processes;
  for (const auto& [connection, client] : clients_) processes.insert(client.process);
  return processes;
}

std::vector<std::string> XsmpServer::ClientPrograms() const {
  std::vector<std::string> programs;
  for (const auto& [connection, client] : clients_)
    if (!client.program.empty()) programs.push_back(client.program);
  return programs;
}

}  // namespace session_manager
