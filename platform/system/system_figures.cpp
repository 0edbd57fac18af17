/*
 * Answers questions about memory, resources, version and processor with figures taken from Linux:
 * /proc files, getrlimit and uname. The helpers read their source anew at each call and keep
 * nothing between calls, so the functions can be called in any order. A source that cannot be read
 * raises no error: it ends as zero or as a flag left out.
 */
#include "platform/system/system_figures.h"

#include <sys/resource.h>
#include <sys/utsname.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>

namespace platform {
namespace {

constexpr std::uint16_t kWindowsMajor = 3, kWindowsMinor = 10;
constexpr std::uint16_t kDosMajor = 6, kDosMinor = 20;

// The number after "key:" in a file of "key: value" lines (/proc/meminfo).
std::optional<std::uint64_t> KeyedNumber(const char* file, std::string_view key) {
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    // The colon test keeps a key from matching a longer one that begins with it.
    if (line.starts_with(key) && line.size() > key.size() && line[key.size()] == ':') {
      std::istringstream value(line.substr(key.size() + 1));
      std::uint64_t number = 0;
      if (value >> number) return number;
    }
  }
  return std::nullopt;
}

std::uint16_t PercentFree(std::uint64_t used, std::uint64_t limit) {
  if (limit == 0) return 0;
  // Capping used at limit keeps the unsigned subtraction from wrapping. The division rounds down:
  // 30 used of 1024 gives 99400 / 1024 = 97.
  return static_cast<std::uint16_t>((limit - std::min(used, limit)) * 100 / limit);
}

std::uint16_t FreeDescriptorsPercent() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 0;
  if (limit.rlim_cur == RLIM_INFINITY) return 100;
  std::error_code error;
  std::uint64_t open = 0;
  for (std::filesystem::directory_iterator it("/proc/self/fd", error), end; !error && it != end;
       it.increment(error)) {
    ++open;
  }
  if (error) return 0;
  return PercentFree(open, limit.rlim_cur);
}

// threads-max against the task count that /proc/loadavg gives as "running/total".
std::uint16_t FreeTasksPercent() {
  std::ifstream limitFile("/proc/sys/kernel/threads-max");
  std::ifstream loadFile("/proc/loadavg");
  std::uint64_t limit = 0, running = 0, tasks = 0;
  std::string load1, load5, load15;
  char slash = 0;
  // From "0.10 0.20 0.30 2/345 6789" this takes 345 as tasks; the loads are read as text just to
  // step over them.
  if (!(limitFile >> limit) || !(loadFile >> load1 >> load5 >> load15 >> running >> slash >> tasks)) {
    return 0;
  }
  return PercentFree(tasks, limit);
}

std::uint32_t ProcessorFlag() {
  utsname host{};
  if (uname(&host) != 0) return 0;
  const std::string_view machine = host.machine;
  if (machine == "i386") return WF_CPU386;
  if (machine == "i486" || machine == "i586" || machine == "i686" || machine == "x86_64") {
    return WF_CPU486;
  }
  return 0;
}

bool HasCoprocessor() {
  std::ifstream cpuinfo("/proc/cpuinfo");
  for (std::string line; std::getline(cpuinfo, line);) {
    // The first flags line decides for the whole machine. The added blank lets "fpu" match as a
    // whole word at the end of the line too.
    if (line.starts_with("flags")) return (line + " ").find(" fpu ") != std::string::npos;
  }
  return false;
}

}  // namespace

std::uint32_t GetFreeSpace(std::uint16_t /*flags*/) {
  // /proc/meminfo counts in units of 1024 bytes, so 8388608 there is 8589934592 bytes, which the
  // cap turns into 4294967295.
  const std::uint64_t available = KeyedNumber("/proc/meminfo", "MemAvailable").value_or(0) * 1024;
  return static_cast<std::uint32_t>(
      std::min<std::uint64_t>(available, std::numeric_limits<std::uint32_t>::max()));
}

std::uint16_t GetFreeSystemResources(std::uint16_t index) {
  if (index == GFSR_GDIRESOURCES) return FreeDescriptorsPercent();
  if (index == GFSR_USERRESOURCES) return FreeTasksPercent();
  return 0;
}

std::uint32_t GetVersion() {
  const std::uint32_t dos = kDosMajor << 8 | kDosMinor;
  const std::uint32_t windows = kWindowsMinor << 8 | kWindowsMajor;
  // 6.20 packs to 0x0614 and 3.10 to 0x0A03, so the result is 0x06140A03.
  return dos << 16 | windows;
}

std::uint32_t GetWinFlags() {
  const std::uint32_t mode = WF_PMODE | WF_ENHANCED | WF_PAGING | WF_WLO;
  // The mode bits alone make 0x8821; an x86_64 host with a coprocessor gives 0x8C29.
  return mode | ProcessorFlag() | (HasCoprocessor() ? WF_80x87 : 0);
}

}  // namespace platform
