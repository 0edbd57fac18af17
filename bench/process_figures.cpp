#include "bench/process_figures.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace kavelto::bench {
namespace {

namespace fs = std::filesystem;

// The number after `key` in a "Key:   value" file of /proc, or -1.
long Field(const fs::path& file, const std::string& key) {
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    // Only a match at the start counts, so "voluntary_ctxt_switches:" passes over the
    // "nonvoluntary_" line. stol skips the blanks and stops at the unit: "Rss:   1234 kB" gives
    // 1234.
    if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size()));
  }
  return -1;
}

}  // namespace

long ContextSwitches(pid_t pid) {
  long total = 0;
  bool read = false;
  std::error_code error;
  // With the error code, a missing task folder gives an empty loop instead of an exception.
  for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    const fs::path status = task.path() / "status";
    const long voluntary = Field(status, "voluntary_ctxt_switches:");
    const long involuntary = Field(status, "nonvoluntary_ctxt_switches:");
    if (voluntary < 0 || involuntary < 0) continue;  // the thread has just ended
    total += voluntary + involuntary;
    read = true;
  }
  return read ? total : -1;
}

Memory ResidentMemory(pid_t pid) {
  const fs::path rollup = "/proc/" + std::to_string(pid) + "/smaps_rollup";
  return {Field(rollup, "Rss:"), Field(rollup, "Pss:"),
          Field(rollup, "Private_Clean:") + Field(rollup, "Private_Dirty:")};
}

OwnResident OwnResidentMemory() {
  return {Field("/proc/self/status", "VmRSS:"), Field("/proc/self/status", "VmHWM:")};
}

std::map<std::string, long> ResidentByMapping(pid_t pid) {
  std::map<std::string, long> resident;
  std::ifstream in("/proc/" + std::to_string(pid) + "/smaps");
  std::string mapping;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("Rss:", 0) == 0) {
      // One file often has several mappings, so they add up: 400 kB and 60 kB give 460.
      resident[mapping] += std::stol(line.substr(4));
    } else if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) &&
               line.find('-') < line.find(' ')) {
      // "start-end perms offset device inode [name]": the name is the sixth field.
      std::istringstream fields(line);
      std::string skipped;
      for (int field = 0; field < 5; ++field) fields >> skipped;
      std::getline(fields >> std::ws, mapping);
      if (mapping.empty()) mapping = "[anonymous]";
    }
  }
  return resident;
}

}  // namespace kavelto::bench
