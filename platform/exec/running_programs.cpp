#include "platform/exec/running_programs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "platform/exec/program_lookup.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string Canonical(const std::string& path) {
  std::error_code error;
  const fs::path canonical = fs::canonical(path, error);
  return error ? path : canonical.string();
}

// Programs that run what their arguments name.
bool IsInterpreter(const std::string& executable) {
  const std::string name = fs::path(executable).filename().string();
  for (const char* shell : {"sh", "bash", "dash", "zsh", "ksh", "csh", "tcsh", "fish", "env"})
    if (name == shell) return true;
  for (const char* interpreter : {"python", "perl", "ruby", "node", "java", "lua", "tclsh", "wish"})
    if (name.starts_with(interpreter)) return true;
  return false;
}

// The command env runs: the first word after its options and variable settings.
std::optional<HostCommand> EnvCommand(const std::vector<std::string>& words) {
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

std::vector<std::string> CommandLineOf(const fs::path& process) {
  std::ifstream in(process / "cmdline", std::ios::binary);
  std::vector<std::string> words;
  for (std::string word; std::getline(in, word, '\0');) words.push_back(word);
  return words;
}

bool Runs(const fs::path& process, const std::string& target, const std::vector<std::string>& arguments) {
  std::error_code error;
  std::string program = fs::read_symlink(process / "exe", error).string();
  if (error) return false;
  constexpr std::string_view kDeleted = " (deleted)";  // replaced since it started
  if (program.ends_with(kDeleted)) program.resize(program.size() - kDeleted.size());
  const std::vector<std::string> words = CommandLineOf(process);
  if (program == target) {
    return !IsInterpreter(target) ||
           (!words.empty() && std::equal(words.begin() + 1, words.end(), arguments.begin(), arguments.end()));
  }
  // A script runs as its interpreter with the script as the first argument.
  return words.size() > 1 && words[1].starts_with('/') && Canonical(words[1]) == target;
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

bool IsRunningForThisUser(const HostCommand& command) {
  const std::string target = Canonical(command.executable);
  const std::string self = std::to_string(getpid());
  std::error_code error;
  for (fs::directory_iterator it("/proc", error), end; !error && it != end; it.increment(error)) {
    if (!IsProcessFolder(*it) || it->path().filename() == self) continue;
    struct stat owner;
    if (stat(it->path().c_str(), &owner) != 0 || owner.st_uid != getuid()) continue;
    if (Runs(it->path(), target, command.arguments)) return true;
  }
  return false;
}

}  // namespace platform
