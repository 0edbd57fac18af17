#pragma once
// One entry of the start-up list: the five text fields, in the order of the
// start-up file's sections. Values are kept exactly as read or made.

#include <string>
#include <string_view>

namespace kavelto {

// The stored values of the On/Off and Min/Max fields.
inline constexpr std::string_view kOn = "On";
inline constexpr std::string_view kOff = "Off";
inline constexpr std::string_view kMin = "Min";
inline constexpr std::string_view kMax = "Max";

// Whether an entry starts with the run, and the window it starts in.
enum class EntrySwitch { On, Off };
enum class WindowState { Normal, Minimized };

struct ProgramEntry {
  std::string ProgramDescription;
  std::string ProgramPath;    // the command line
  std::string ProgramActive;  // kOn or kOff
  std::string ProgramStart;   // kMin or kMax
  std::string WorkingDirectory;

  bool operator==(const ProgramEntry&) const = default;

  // Only exactly "On" starts; a hand-edited "on" or "1" does not.
  bool IsActive() const { return ProgramActive == kOn; }
  // Only exactly "Max" is a normal window; any other value starts minimized.
  WindowState StartState() const {
    return ProgramStart == kMax ? WindowState::Normal : WindowState::Minimized;
  }
};

constexpr std::string_view ActiveText(EntrySwitch active) { return active == EntrySwitch::On ? kOn : kOff; }
constexpr std::string_view StartText(WindowState state) {
  return state == WindowState::Minimized ? kMin : kMax;
}

}  // namespace kavelto
