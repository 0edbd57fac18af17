#include "platform/dos/drive_table.h"

#include <unistd.h>

#include <array>
#include <filesystem>
#include <mutex>

#include "platform/base/state_resets.h"

namespace platform::drive_table {
namespace {

struct Drive {
  std::string root;                // host folder, absolute, without a trailing "/" unless "/"
  std::vector<std::string> names;  // current directory below the root
};

struct Drives {
  Drives();
  std::array<std::optional<Drive>, 26> letters;
  char current = 'C';
};

struct Table {
  std::mutex mutex;
  Drives drives;
};

std::size_t IndexOf(char letter) { return static_cast<std::size_t>(letter - 'A'); }
bool IsDriveLetter(char letter) { return letter >= 'A' && letter <= 'Z'; }

// The names of hostPath below root, or nullopt when root does not hold it.
std::optional<std::vector<std::string>> NamesBelow(const std::string& root, std::string_view hostPath) {
  if (hostPath.substr(0, root.size()) != root) return std::nullopt;
  std::string_view rest = hostPath.substr(root.size());
  // The match must end at a name: root /home/anna does not hold /home/annabel. Root "/" is exempt
  // because its own slash is already cut off, leaving "home" of "/home".
  if (root != "/" && !rest.empty() && rest.front() != '/') return std::nullopt;
  std::vector<std::string> names;
  for (const auto& part : std::filesystem::path(rest).relative_path()) {
    // A trailing "/" makes the path iterator yield an empty last part, which is no name.
    if (!part.empty()) names.push_back(part.string());
  }
  return names;
}

std::vector<std::string> HostWorkingDirectoryNames() {
  std::error_code error;
  const auto cwd = std::filesystem::current_path(error);
  // With no names, C: starts at its root when the working directory cannot be read.
  if (error) return {};
  return NamesBelow("/", cwd.lexically_normal().string()).value_or(std::vector<std::string>{});
}

Drives::Drives() { letters[IndexOf('C')] = Drive{"/", HostWorkingDirectoryNames()}; }

// Built at the first call, which is when C: takes the host's working directory. The Drives
// constructor must not call this, as it runs during that construction.
Table& TheTable() {
  static Table table;
  return table;
}

}  // namespace

std::optional<std::string> Root(char letter) {
  if (!IsDriveLetter(letter)) return std::nullopt;
  Table& table = TheTable();
  std::lock_guard lock(table.mutex);
  const auto& drive = table.drives.letters[IndexOf(letter)];
  if (!drive) return std::nullopt;
  return drive->root;
}

bool HasRoot(char letter, std::string_view hostRoot) {
  if (!IsDriveLetter(letter)) return false;
  Table& table = TheTable();
  std::lock_guard lock(table.mutex);
  const auto& drive = table.drives.letters[IndexOf(letter)];
  return drive && drive->root == hostRoot;
}

std::string Letters() {
  Table& table = TheTable();
  std::lock_guard lock(table.mutex);
  std::string letters;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    if (table.drives.letters[IndexOf(letter)]) letters += letter;
  }
  return letters;
}

void SetRoot(char letter, std::string hostRoot) {
  if (!IsDriveLetter(letter)) return;
  Table& table = TheTable();
  std::lock_guard lock(table.mutex);
  // The whole entry is replaced, since names below the old root mean nothing below the new one.
  table.drives.letters[IndexOf(letter)] = Drive{std::move(hostRoot), {}};
}

std::optional<DosPath> DriveHolding(std::string_view hostPath) {
  Table& table = TheTable();
  std::lock_guard lock(table.mutex);
  std::optional<DosPath> best;
  std::size_t bestRootLength = 0;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const auto& drive = table.drives.letters[IndexOf(letter)];
    // Roots that hold the same path are all prefixes of it, so the longer is the deeper. With C:
    // at "/" and D: at /home/anna, /home/anna/x gives D: and {"x"}. Of two equal roots the earlier
    // letter stays.
    if (!drive || (best && drive->root.size() <= bestRootLength)) continue;
    if (auto names = NamesBelow(drive->root, hostPath)) {
      best = DosPath{letter, std::move(*names)};
      bestRootLength = drive->root.size();
    }
  }
  return best;
}

char CurrentDrive() {
  Table& table = TheTable();
  std::lock_guard lock(table.mutex);
  return table.drives.current;
}

void SetCurrentDrive(char letter) {
  Table& table = TheTable();
  std::lock_guard lock(table.mutex);
  // Ignoring a letter without a drive keeps the rule that the current letter has an entry in the
  // table.
  if (IsDriveLetter(letter) && table.drives.letters[IndexOf(letter)]) table.drives.current = letter;
}

std::vector<std::string> CurrentDirectory(char letter) {
  if (!IsDriveLetter(letter)) return {};
  Table& table = TheTable();
  std::lock_guard lock(table.mutex);
  const auto& drive = table.drives.letters[IndexOf(letter)];
  return drive ? drive->names : std::vector<std::string>{};
}

void SetCurrentDirectory(char letter, std::vector<std::string> names) {
  if (!IsDriveLetter(letter)) return;
  Table& table = TheTable();
  std::lock_guard lock(table.mutex);
  if (auto& drive = table.drives.letters[IndexOf(letter)]) drive->names = std::move(names);
}

void Reset() {
  Table& table = TheTable();
  std::lock_guard lock(table.mutex);
  table.drives = Drives{};
}
const StateReset kDriveTableReset(&Reset);

}  // namespace platform::drive_table
