#include "session_manager/session_programs.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace session_manager {
namespace {

// Zombies count as ended: they wait only to be reaped.
bool IsZombie(pid_t process) {
  std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
  std::string line;
  std::getline(stat, line);
  const auto nameEnd = line.rfind(')');
  return nameEnd != std::string::npos && nameEnd + 2 < line.size() && line[nameEnd + 2] == 'Z';
}

std::multimap<pid_t, pid_t> ChildrenByParent() {
  std::multimap<pid_t, pid_t> children;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    pid_t process = 0;
    if (std::from_chars(name.data(), name.data() + name.size(), process).ptr != name.data() + name.size())
      continue;
    const pid_t parent = ParentOf(process);
    if (parent > 0) children.emplace(parent, process);
  }
  return children;
}

}  // namespace

bool BecomeSubreaper() { return prctl(PR_SET_CHILD_SUBREAPER, 1) == 0; }

// The parent of a process from /proc/PID/stat: the field after the state, which
// follows the command name in parentheses (a name may itself hold parentheses).
pid_t ParentOf(pid_t process) {
  std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return -1;
  const auto nameEnd = line.rfind(')');
  if (nameEnd == std::string::npos || nameEnd + 4 >= line.size()) return -1;
  const char* field = line.c_str() + nameEnd + 4;  // ") S " then the parent
  pid_t parent = -1;
  std::from_chars(field, line.c_str() + line.size(), parent);
  return parent;
}

std::vector<pid_t> ReapEndedChildren() {
  std::vector<pid_t> ended;
  for (pid_t child; (child = waitpid(-1, nullptr, WNOHANG)) > 0;) ended.push_back(child);
  return ended;
}

std::vector<pid_t> Descendants() {
  const auto children = ChildrenByParent();
  std::vector<pid_t> found;
  std::vector<pid_t> toVisit{getpid()};
  while (!toVisit.empty()) {
    const pid_t parent = toVisit.back();
    toVisit.pop_back();
    const auto [first, last] = children.equal_range(parent);
    for (auto it = first; it != last; ++it) {
      found.push_back(it->second);
      toVisit.push_back(it->second);
    }
  }
  return found;
}

bool HasChildren() {
  siginfo_t info{};
  return waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == 0;
}

// The kernel's list of children is exact; /proc is read only to tell the
// message boxes from the programs.
bool AnyProgramRuns(const std::set<pid_t>& ignored) {
  if (!HasChildren()) return false;
  if (ignored.empty()) return true;
  for (const pid_t process : Descendants())
    if (!ignored.contains(process) && !IsZombie(process)) return true;
  return false;
}

}  // namespace session_manager
