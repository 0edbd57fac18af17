#include "app/startlist/startup_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <exception>
#include <iterator>
#include <limits>
#include <optional>
#include <span>
#include <system_error>
#include <utility>
#include <vector>

#include "app/common/run_time_error.h"
#include "app/startlist/desktop_import.h"
#include "app/startlist/profile_keys.h"
#include "app/startlist/settings_store.h"
#include "app/startlist/startlist_texts.h"
#include "app/startlist/startup_file_seen.h"
#include "platform/dos/dos_paths.h"
#include "platform/profile/profile.h"
#include "platform/profile/whole_profile_file.h"
#include "platform/system/windows_directory.h"

namespace kavelto {
namespace {

// The sections of a start-up file, one per field of an entry, in file order.
struct Column {
  std::string_view section;
  std::string ProgramEntry::*field;
};
constexpr Column kColumns[] = {
    {"ProgramDescription", &ProgramEntry::ProgramDescription}, {"ProgramPath", &ProgramEntry::ProgramPath},
    {"ProgramActive", &ProgramEntry::ProgramActive},           {"ProgramStart", &ProgramEntry::ProgramStart},
    {"Working Directory", &ProgramEntry::WorkingDirectory},
};

// The sections of the entries' conditions, after the five: each holds a key
// for an entry that has the condition only, so a list without them has none,
// and a reader that knows only the five reads the list as it is. The values are
// seconds: the delay after the previous start, the longest wait for the tray
// and for the network.
constexpr std::string_view kDelaySection = "Start Delay";
constexpr std::string_view kTraySection = "Wait For Tray";
constexpr std::string_view kNetworkSection = "Wait For Network";

// A condition's section and the seconds an entry keeps there, none for an
// entry without that condition.
struct ConditionColumn {
  std::string_view section;
  std::optional<int> (*seconds)(const EntryConditions&);
};
constexpr ConditionColumn kConditionColumns[] = {
    {kDelaySection,
     [](const EntryConditions& c) {
       return c.delaySeconds > 0 ? std::optional(c.delaySeconds) : std::nullopt;
     }},
    {kTraySection, [](const EntryConditions& c) { return c.trayTimeOut; }},
    {kNetworkSection, [](const EntryConditions& c) { return c.networkTimeOut; }},
};

// "File<index>", the name of an entry's key in every section, built in place:
// a list of thousands of entries names each five times.
class EntryKey {
 public:
  static constexpr std::string_view kPrefix = "File";
  static constexpr std::size_t kMaxBytes = kPrefix.size() + std::numeric_limits<int>::digits10 + 2;

  explicit EntryKey(int index) {
    kPrefix.copy(text_, kPrefix.size());
    size_ =
        static_cast<std::size_t>(std::to_chars(text_ + kPrefix.size(), std::end(text_), index).ptr - text_);
  }
  operator std::string_view() const { return {text_, size_}; }

 private:
  char text_[kMaxBytes];
  std::size_t size_;
};

std::error_code RemoveFile(std::string_view dosPath) {
  if (!platform::FileExists(dosPath)) return {};
  return platform::DeleteFile(dosPath);
}

using Entries = std::span<const ProgramEntry>;

// The bytes the entries take in the file, but for values that mending
// lengthens, which few are.
std::size_t TextBytes(Entries entries) {
  constexpr std::size_t kKeyLine = EntryKey::kMaxBytes + platform::WholeProfileFile::kKeyLineBytes;
  constexpr std::size_t kSeconds = 4;  // kMaxSeconds
  std::size_t bytes = 0;
  for (const Column& column : kColumns) bytes += column.section.size() + 4;
  for (const ConditionColumn& column : kConditionColumns) bytes += column.section.size() + 4;
  for (const ProgramEntry& entry : entries) {
    bytes += std::size(kColumns) * kKeyLine;
    for (const Column& column : kColumns) bytes += (entry.*column.field).size();
    if (entry.conditions.Any()) bytes += std::size(kConditionColumns) * (kKeyLine + kSeconds);
  }
  return bytes;
}

// The condition columns in the order their sections come in the file: that
// of the first entry having each, as the list was always written entry by
// entry; a condition no entry has gets no section.
std::vector<const ConditionColumn*> ConditionSectionsInOrder(Entries entries) {
  std::vector<std::pair<std::size_t, const ConditionColumn*>> firsts;
  for (const ConditionColumn& column : kConditionColumns) {
    const auto first = std::find_if(entries.begin(), entries.end(), [&column](const ProgramEntry& entry) {
      return column.seconds(entry.conditions).has_value();
    });
    if (first != entries.end()) firsts.emplace_back(first - entries.begin(), &column);
  }
  std::stable_sort(firsts.begin(), firsts.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<const ConditionColumn*> order;
  for (const auto& first : firsts) order.push_back(first.second);
  return order;
}

// The file's text, section by section, in one buffer of its size. The section
// and key names are always valid, so no section is refused.
void WriteEntries(platform::WholeProfileFile& file, Entries entries) {
  for (const Column& column : kColumns) {
    static_cast<void>(file.WriteNumberedSection(
        column.section, EntryKey::kPrefix, entries.size(),
        [&](std::size_t i) { return std::optional<std::string_view>(entries[i].*column.field); }));
  }
  for (const ConditionColumn* column : ConditionSectionsInOrder(entries)) {
    char text[std::numeric_limits<int>::digits10 + 2];
    static_cast<void>(file.WriteNumberedSection(
        column->section, EntryKey::kPrefix, entries.size(),
        [&](std::size_t i) -> std::optional<std::string_view> {
          const std::optional<int> seconds = column->seconds(entries[i].conditions);
          if (!seconds) return std::nullopt;
          return std::string_view(text, std::to_chars(std::begin(text), std::end(text), *seconds).ptr);
        }));
  }
}

// Puts the entries before the first empty description in place of the file, in
// one atomic step; stamp receives that of the file left there (empty: none).
std::error_code RebuildStartupFile(const ProgramState& state, platform::FileStamp& stamp) {
  const auto& list = state.list.entries;
  const auto end = std::find_if(list.begin(), list.end(),
                                [](const ProgramEntry& entry) { return entry.ProgramDescription.empty(); });
  stamp = {};
  if (end == list.begin()) return RemoveFile(state.CurrentStartupFile);
  const Entries entries(list.begin(), end);
  platform::WholeProfileFile file(state.CurrentStartupFile, TextBytes(entries));
  WriteEntries(file, entries);
  const std::error_code error = file.Commit();
  stamp = file.Stamp();
  return error;
}

// The list's values are read whole: a command line may be longer than the
// profile buffer's 254 characters, and the entry dialog takes any length.
constexpr std::size_t kWholeValue = std::numeric_limits<std::size_t>::max();

// Reads the file again in place of the list, whose changes are dropped; false
// when it cannot be read.
bool ReloadStartupFile(ProgramState& state, Dialogs& dialogs) {
  state.list.entries.clear();
  state.list.SelectRow(-1);
  try {
    ReadStartupFile(state);
  } catch (const std::exception& failure) {
    dialogs.MessageBox(UnexpectedErrorMessage(RunTimeErrorOf(failure), state.CurrentStartupFile), MB_OK);
    return false;
  }
  state.ConfigChanged = 0;
  return true;
}

void ReportSwitchOffFailures(const std::vector<std::string>& failed, Language language, Dialogs& dialogs) {
  if (failed.empty()) return;
  std::string message(startlist_texts::kSwitchOffFailed.In(language));
  for (const std::string& name : failed) message += "\r\n" + name;
  dialogs.MessageBox(message, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

void DetermineStartupFile(ProgramState& state) {
  state.WindowsDirectory = platform::GetWindowsDirectory();
  // Read whole, as the list's values: the file dialogs take longer paths than
  // the profile buffer holds.
  std::string stored =
      platform::GetPrivateProfileString(kSettingsSection, "Default File", kMissingProfileValue, kWholeValue,
                                        WindowsDirectoryFile(state.WindowsDirectory, state.SettingsFile));
  if (stored != kMissingProfileValue) {
    state.CurrentStartupFile = std::move(stored);
    return;
  }
  state.CurrentStartupFile = WindowsDirectoryFile(state.WindowsDirectory, "default.stp");
  // A lost write costs nothing: the next start finds the key missing again and
  // names the same file.
  static_cast<void>(WriteProfileKey(state.WindowsDirectory, state.SettingsFile, kSettingsSection,
                                    "Default File", state.CurrentStartupFile));
}

void ReadStartupFile(ProgramState& state) {
  // One snapshot answers every key as a profile read would, without going back
  // to the disk for each, and all from the same version of the file.
  platform::ProfileSnapshot file(state.CurrentStartupFile);
  // A list that is there but cannot be read is a failure of the load, not an
  // empty list, and no save replaces it (startup_file_seen.h).
  const std::error_code error = file.ReadError();
  RememberStartupFile(state, error ? platform::FileStamp() : file.Stamp());
  if (error && error != std::errc::no_such_file_or_directory) throw std::system_error(error);
  std::array<platform::ProfileSnapshot::Section, std::size(kColumns)> sections;
  for (std::size_t c = 0; c < sections.size(); ++c) sections[c] = file.SectionNamed(kColumns[c].section);
  platform::ProfileSnapshot::Section delays = file.SectionNamed(kDelaySection);
  platform::ProfileSnapshot::Section trayWaits = file.SectionNamed(kTraySection);
  platform::ProfileSnapshot::Section networkWaits = file.SectionNamed(kNetworkSection);
  const auto read = [](platform::ProfileSnapshot::Section& section, std::string_view key) {
    return section.GetString(key, kMissingProfileValue, kWholeValue);
  };
  // Room for an entry a description: a list has as many, unless a gap left
  // by hand ends it early.
  const auto room = static_cast<std::size_t>(std::max(0, kMaxEntries - state.list.Count()));
  state.list.entries.reserve(state.list.entries.size() + std::min(sections[0].KeyCount(), room));
  for (int i = 0; state.list.Count() < kMaxEntries; ++i) {
    const EntryKey key(i);
    std::string description = read(sections[0], key);
    if (description == kMissingProfileValue) return;
    ProgramEntry& entry = state.list.entries.emplace_back();
    entry.ProgramDescription = std::move(description);
    for (std::size_t c = 1; c < sections.size(); ++c) {
      std::string value = read(sections[c], key);
      if (value != kMissingProfileValue) entry.*kColumns[c].field = std::move(value);
    }
    entry.conditions = {StoredDelay(read(delays, key)), StoredTimeOut(read(trayWaits, key)),
                        StoredTimeOut(read(networkWaits, key))};
  }
}

bool SaveStartupFile(ProgramState& state, Dialogs& dialogs) {
  switch (ChoiceBeforeReplacing(state, dialogs)) {
    case SaveChoice::Keep:
      return false;
    case SaveChoice::Reload:
      return ReloadStartupFile(state, dialogs);
    case SaveChoice::Replace:
      break;
  }
  platform::FileStamp saved;
  if (const std::error_code failure = RebuildStartupFile(state, saved)) {
    dialogs.MessageBox(UnexpectedErrorMessage(RunTimeErrorOf(failure), state.CurrentStartupFile), MB_OK);
    return false;
  }
  RememberStartupFile(state, saved);
  if (const std::error_code failure = SaveSettings(state)) {
    dialogs.MessageBox(ProfileWriteFailureMessage(failure, state.WindowsDirectory, state.SettingsFile),
                       MB_OK);
    return false;
  }
  state.ConfigChanged = 0;
  ReportSwitchOffFailures(SwitchOffSavedEntries(state), state.language, dialogs);
  return true;
}

}  // namespace kavelto
