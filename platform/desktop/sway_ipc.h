#pragma once
// A connection to sway's IPC socket ($SWAYSOCK): its messages, and the window
// of a started program moved to the scratchpad, sway's stand-in for minimized.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class SwayConnection {
 public:
  // nullopt when SWAYSOCK is unset or nothing answers on it.
  static std::optional<SwayConnection> Connect();
  SwayConnection(SwayConnection&& other) noexcept;
  SwayConnection& operator=(SwayConnection&&) = delete;
  ~SwayConnection();

  struct Message {
    std::uint32_t type = 0;  // an event's has the high bit set
    std::string payload;     // JSON
  };

  // Sends a message and returns its answer; events that come first are kept
  // for Next. nullopt once the socket failed.
  std::optional<std::string> Ask(std::uint32_t type, std::string_view payload);
  // The next event, waiting at most until deadline.
  std::optional<Message> Next(std::chrono::steady_clock::time_point deadline);

 private:
  explicit SwayConnection(int socket) : socket_(socket) {}
  [[nodiscard]] bool Send(std::uint32_t type, std::string_view payload);
  std::optional<Message> Receive(std::chrono::steady_clock::time_point deadline);

  int socket_;
  std::deque<Message> events_;
};

// Waits at most wait for a window of a process of session (one already there
// counts) and moves it to the scratchpad. false without sway, or when no such
// window came.
[[nodiscard]] bool MoveFirstWindowOfSessionToScratchpad(pid_t session, std::chrono::milliseconds wait);

}  // namespace platform
