#pragma once
// One entry of the start-up list: the five text fields, in the order of the
// start-up file's sections, and what it waits for before it starts. Values are
// kept exactly as read or made.

#include <string>
#include <string_view>
#include <utility>

#include "app/startlist/entry_conditions.h"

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
  ProgramEntry() = default;
  ProgramEntry(std::string description, std::string commandLine, std::string active, std::string start,
               std::string workingDirectory, EntryConditions waits = {})
      : ProgramDescription(std::move(description)),
        ProgramPath(std::move(commandLine)),
        ProgramActive(std::move(active)),
        ProgramStart(std::move(start)),
        WorkingDirectory(std::move(workingDirectory)),
        conditions(waits) {}

  std::string ProgramDescription;
  std::string ProgramPath;    // the command line
  std::string ProgramActive;  // kOn or kOff
  std::string ProgramStart;   // kMin or kMax
  std::string WorkingDirectory;
  EntryConditions conditions;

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
