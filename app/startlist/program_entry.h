#pragma once
// One entry of the start-up list: the five text fields, in the order of the
// start-up file's sections. Values are kept exactly as read or made.

#include <string>

namespace kavelto {

struct ProgramEntry {
  std::string ProgramDescription;
  std::string ProgramPath;    // the command line
  std::string ProgramActive;  // "On" or "Off"
  std::string ProgramStart;   // "Min" or "Max"
  std::string WorkingDirectory;

  bool operator==(const ProgramEntry&) const = default;
};

}  // namespace kavelto
