#include "bench/process_figures.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace kavelto::bench {
namespace {

namespace fs = std::filesystem;

// The number after `key` in a "Key:   value" file of /proc, or -1.
long Field(const fs::path& file, const std::string& key) {
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size()));
  }
  return -1;
}

}  // namespace

long ContextSwitches(pid_t pid) {
  long total = 0;
  bool read = false;
  std::error_code error;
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

}  // namespace kavelto::bench
