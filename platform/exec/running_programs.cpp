#include "platform/exec/running_programs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/exec/program_lookup.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The exe links in /proc name the real file, so a target reached through a symbolic link must be
// resolved before comparing. A path that cannot be resolved is kept as given.
std::string Canonical(const std::string& path) {
  std::error_code error;
  const fs::path canonical = fs::canonical(path, error);
  return error ? path : canonical.string();
}

// The command env runs: the first word after its options and variable settings.
std::optional<HostCommand> EnvCommand(const std::vector<std::string>& words) {
  // For env -i A=1 xterm -e top, the words here start at -i; -i and A=1 are passed over, xterm is
  // looked up, and -e top become its arguments.
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (words[i].starts_with('-') || words[i].find('=') != std::string::npos) continue;
    const ProgramLookup lookup = FindProgram(words[i]);
    if (lookup.error || lookup.leadingWords.empty()) return std::nullopt;
    return HostCommand{lookup.leadingWords[0], {words.begin() + i + 1, words.end()}};
  }
  return std::nullopt;
}

bool IsProcessFolder(const fs::directory_entry& entry) {
  const std::string name = entry.path().filename().string();
  return !name.empty() &&
         std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The kernel ends each argument with a NUL, so blanks within an argument and empty arguments
// survive. A file that cannot be read gives no words.
std::vector<std::string> CommandLineOf(const fs::path& process) {
  std::ifstream in(process / "cmdline", std::ios::binary);
  std::vector<std::string> words;
  for (std::string word; std::getline(in, word, '\0');) words.push_back(word);
  return words;
}

// The parent of a process; 0 when it cannot be read.
int ParentOf(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(text.substr(close + 1));
  std::string state;
  int parent = 0;
  fields >> state >> parent;
  return parent;
}

// The process or one of its ancestors is one of those.
bool StartedBy(int pid, const std::vector<int>& those) {
  for (int depth = 0; pid > 1 && depth < 64; ++depth, pid = ParentOf(pid))
    if (std::find(those.begin(), those.end(), pid) != those.end()) return true;
  return false;
}

bool SameWords(const std::vector<std::string>& words, std::size_t from,
               const std::vector<std::string>& arguments) {
  return words.size() >= from && std::equal(words.begin() + static_cast<std::ptrdiff_t>(from), words.end(),
                                            arguments.begin(), arguments.end());
}

bool Runs(const fs::path& process, const std::string& target, const std::vector<std::string>& arguments) {
  std::error_code error;
  std::string program = fs::read_symlink(process / "exe", error).string();
  if (error) return false;
  constexpr std::string_view kDeleted = " (deleted)";  // replaced since it started
  if (program.ends_with(kDeleted)) program.resize(program.size() - kDeleted.size());
  const std::vector<std::string> words = CommandLineOf(process);
  if (program == target) return SameWords(words, 1, arguments);
  // A script runs as its interpreter with the script as the first argument.
  return words.size() > 1 && words[1].starts_with('/') && Canonical(words[1]) == target &&
         SameWords(words, 2, arguments);
}

}  // namespace

std::optional<HostCommand> HostCommandOf(const ResolvedCommand& command) {
  if (command.error != 0 || command.argv.empty()) return std::nullopt;
  const std::vector<std::string>& all = command.argv;
  if (fs::path(all[0]).filename() == "env") return EnvCommand({all.begin() + 1, all.end()});
  // A .bat file runs as /bin/sh SCRIPT: the script is what runs.
  if (all.size() > 1 && all[0] == "/bin/sh" && command.programWords > 1)
    return HostCommand{all[1], {all.begin() + 2, all.end()}};
  return HostCommand{all[0], {all.begin() + 1, all.end()}};
}

bool IsRunningForThisUser(const HostCommand& command, const std::vector<int>& startedHere) {
  const std::string target = Canonical(command.executable);
  const std::string self = std::to_string(getpid());
  std::error_code error;
  for (fs::directory_iterator it("/proc", error), end; !error && it != end; it.increment(error)) {
    if (!IsProcessFolder(*it) || it->path().filename() == self) continue;
    struct stat owner;
    if (stat(it->path().c_str(), &owner) != 0 || owner.st_uid != getuid()) continue;
    if (!Runs(it->path(), target, command.arguments)) continue;
    if (!StartedBy(std::stoi(it->path().filename().string()), startedHere)) return true;
  }
  return false;
}

}  // namespace platform
