/*
 * Speaks sway's IPC protocol over a Unix socket and uses it to move the first window of a session
 * to the scratchpad. Requests and events share one stream, so Ask sets aside the events it meets
 * while looking for its answer, and Next hands those out before reading more. The top-level
 * function subscribes to window events, searches the present tree, then follows events until a
 * window matches or the deadline passes.
 */
#include "platform/desktop/sway_ipc.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/desktop/session_process.h"

namespace platform {
namespace {

using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr std::string_view kMagic = "i3-ipc";
// The magic, the payload length and the message type: 6 + 4 + 4 = 14 bytes.
constexpr std::size_t kHeaderSize = kMagic.size() + 2 * sizeof(std::uint32_t);
constexpr std::uint32_t kRunCommand = 0;
constexpr std::uint32_t kSubscribe = 2;
constexpr std::uint32_t kGetTree = 4;
constexpr std::uint32_t kWindowEvent = 0x80000003;
// A reply is sway's at once; this only keeps a stuck compositor from holding
// the helper.
constexpr auto kReplyWait = std::chrono::seconds(5);

// The time left is worked out anew on each pass, so interrupting signals cannot stretch the wait.
// A closed socket also counts as readable; the recv that follows then returns 0.
bool WaitReadable(int socket, Clock::time_point deadline) {
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd watched{socket, POLLIN, 0};
    const int ready = poll(&watched, 1, static_cast<int>(left));
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
  }
}

// A stream socket may deliver a message in pieces, so this reads on until size is reached. A size
// of 0 succeeds without waiting.
bool ReadExactly(int socket, char* into, std::size_t size, Clock::time_point deadline) {
  while (size > 0) {
    if (!WaitReadable(socket, deadline)) return false;
    const ssize_t got = recv(socket, into, size, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    into += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

// The first container of the tree, depth first, whose process is of session.
std::optional<long long> WindowOfSession(const Json& node, pid_t session) {
  // On a value that is not an object, such as a failed parse, find returns end, so the result is
  // nullopt.
  if (const auto pid = node.find("pid");
      pid != node.end() && pid->is_number_integer() && IsOfSession(pid->get<pid_t>(), session))
    return node.value("id", -1LL);
  for (const char* children : {"nodes", "floating_nodes"}) {
    const auto list = node.find(children);
    if (list == node.end() || !list->is_array()) continue;
    for (const Json& child : *list)
      if (const auto found = WindowOfSession(child, session)) return found;
  }
  return std::nullopt;
}

// With exceptions off, bad JSON gives a discarded value, which is neither object nor array and so
// fails the callers' checks.
Json Parsed(const std::string& text) { return Json::parse(text, nullptr, false); }

std::optional<long long> NewWindowOfSession(const SwayConnection::Message& event, pid_t session) {
  if (event.type != kWindowEvent) return std::nullopt;
  const Json parsed = Parsed(event.payload);
  if (!parsed.is_object() || parsed.value("change", "") != "new") return std::nullopt;
  const auto container = parsed.find("container");
  if (container == parsed.end() || !container->is_object()) return std::nullopt;
  return WindowOfSession(*container, session);
}

// Takes both forms of answer: one object, as for a subscription, or an array with a result for
// each command. One failed result fails the whole, and so does an empty array.
bool Succeeded(const std::optional<std::string>& reply) {
  if (!reply) return false;
  const Json parsed = Parsed(*reply);
  if (parsed.is_object()) return parsed.value("success", false);
  if (!parsed.is_array() || parsed.empty()) return false;
  for (const Json& result : parsed)
    if (!result.is_object() || !result.value("success", false)) return false;
  return true;
}

}  // namespace

std::optional<SwayConnection> SwayConnection::Connect() {
  const char* path = std::getenv("SWAYSOCK");
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The terminating null has to fit too: where sun_path has 108 bytes, a path may have at most
  // 107.
  if (!path || !*path || std::strlen(path) >= sizeof address.sun_path) return std::nullopt;
  std::strcpy(address.sun_path, path);
  const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket < 0) return std::nullopt;
  if (connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    close(socket);
    return std::nullopt;
  }
  return SwayConnection(socket);
}

SwayConnection::SwayConnection(SwayConnection&& other) noexcept
    : socket_(other.socket_), events_(std::move(other.events_)) {
  // Keeps the moved-from object's destructor from closing the socket that now belongs to this one.
  other.socket_ = -1;
}

SwayConnection::~SwayConnection() {
  if (socket_ >= 0) close(socket_);
}

// Length and type go out in the machine's own byte order. The payload ["window"] has 10 bytes,
// which makes a message of 24.
bool SwayConnection::Send(std::uint32_t type, std::string_view payload) {
  std::string message(kMagic);
  const auto length = static_cast<std::uint32_t>(payload.size());
  message.append(reinterpret_cast<const char*>(&length), sizeof length);
  message.append(reinterpret_cast<const char*>(&type), sizeof type);
  message.append(payload);
  std::string_view left = message;
  while (!left.empty()) {
    // send may take just a part, hence the loop. MSG_NOSIGNAL turns a closed peer into an error
    // instead of a SIGPIPE that would end the process.
    const ssize_t sent = send(socket_, left.data(), left.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    left.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

std::optional<SwayConnection::Message> SwayConnection::Receive(Clock::time_point deadline) {
  char header[kHeaderSize];
  if (!ReadExactly(socket_, header, sizeof header, deadline) ||
      std::string_view(header, kMagic.size()) != kMagic)
    return std::nullopt;
  std::uint32_t length = 0;
  Message message;
  std::memcpy(&length, header + kMagic.size(), sizeof length);
  std::memcpy(&message.type, header + kMagic.size() + sizeof length, sizeof message.type);
  message.payload.resize(length);
  // The caller's deadline covers the header; the payload gets a time of its own, so a message that
  // begins just before the deadline is still read whole and the stream is not left in the middle
  // of it.
  if (!ReadExactly(socket_, message.payload.data(), length, Clock::now() + kReplyWait)) return std::nullopt;
  return message;
}

std::optional<std::string> SwayConnection::Ask(std::uint32_t type, std::string_view payload) {
  if (!Send(type, payload)) return std::nullopt;
  // One deadline for the whole exchange, so a steady flow of events cannot put it off.
  const auto deadline = Clock::now() + kReplyWait;
  while (auto message = Receive(deadline)) {
    // An answer carries the type of its request, while an event's high bit keeps it from matching
    // one.
    if (message->type == type) return std::move(message->payload);
    events_.push_back(std::move(*message));
  }
  return std::nullopt;
}

std::optional<SwayConnection::Message> SwayConnection::Next(Clock::time_point deadline) {
  // Kept events come first, in the order they arrived and even when the deadline has passed.
  if (events_.empty()) return Receive(deadline);
  Message event = std::move(events_.front());
  events_.pop_front();
  return event;
}

// The subscription comes before the tree is read, so that a window that
// appears in between is seen as an event.
bool MoveFirstWindowOfSessionToScratchpad(pid_t session, std::chrono::milliseconds wait) {
  auto sway = SwayConnection::Connect();
  if (!sway || !Succeeded(sway->Ask(kSubscribe, R"(["window"])"))) return false;
  const auto tree = sway->Ask(kGetTree, "");
  if (!tree) return false;
  std::optional<long long> window = WindowOfSession(Parsed(*tree), session);
  // The wait starts after the subscription and the tree, which have limits of their own.
  const auto deadline = Clock::now() + wait;
  while (!window) {
    const auto event = sway->Next(deadline);
    if (!event) return false;
    window = NewWindowOfSession(*event, session);
  }
  // Window 42 gives "[con_id=42] move scratchpad".
  return Succeeded(sway->Ask(kRunCommand, "[con_id=" + std::to_string(*window) + "] move scratchpad"));
}

}  // namespace platform
