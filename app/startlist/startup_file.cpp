#include "app/startlist/startup_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <exception>
#include <iterator>
#include <limits>
#include <system_error>

#include "app/common/run_time_error.h"
#include "app/startlist/desktop_import.h"
#include "app/startlist/profile_keys.h"
#include "app/startlist/settings_store.h"
#include "app/startlist/startlist_texts.h"
#include "app/startlist/startup_file_seen.h"
#include "platform/dos/dos_paths.h"
#include "platform/profile/profile.h"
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

// "File<index>", the name of an entry's key in every section, built in place:
// a list of thousands of entries names each five times.
class EntryKey {
 public:
  explicit EntryKey(int index) {
    kPrefix.copy(text_, kPrefix.size());
    size_ =
        static_cast<std::size_t>(std::to_chars(text_ + kPrefix.size(), std::end(text_), index).ptr - text_);
  }
  operator std::string_view() const { return {text_, size_}; }

 private:
  static constexpr std::string_view kPrefix = "File";
  char text_[kPrefix.size() + std::numeric_limits<int>::digits10 + 2];
  std::size_t size_;
};

void WriteConditions(platform::FreshProfileFile& file, std::string_view key,
                     const EntryConditions& conditions) {
  if (conditions.delaySeconds > 0)
    static_cast<void>(file.Write(kDelaySection, key, std::to_string(conditions.delaySeconds)));
  if (conditions.trayTimeOut)
    static_cast<void>(file.Write(kTraySection, key, std::to_string(*conditions.trayTimeOut)));
  if (conditions.networkTimeOut)
    static_cast<void>(file.Write(kNetworkSection, key, std::to_string(*conditions.networkTimeOut)));
}

std::error_code RemoveFile(std::string_view dosPath) {
  if (!platform::FileExists(dosPath)) return {};
  return platform::DeleteFile(dosPath);
}

// Puts the entries before the first empty description in place of the file, in
// one atomic step; stamp receives that of the file left there (empty: none).
std::error_code RebuildStartupFile(const ProgramState& state, platform::FileStamp& stamp) {
  const auto& entries = state.list.entries;
  const auto end = std::find_if(entries.begin(), entries.end(),
                                [](const ProgramEntry& entry) { return entry.ProgramDescription.empty(); });
  stamp = {};
  if (end == entries.begin()) return RemoveFile(state.CurrentStartupFile);

  platform::FreshProfileFile file(state.CurrentStartupFile);
  for (auto entry = entries.begin(); entry != end; ++entry) {
    const EntryKey key(static_cast<int>(entry - entries.begin()));
    // The section and key names are always valid, so Write never refuses them.
    for (const Column& column : kColumns)
      static_cast<void>(file.Write(column.section, key, (*entry).*column.field));
    WriteConditions(file, key, entry->conditions);
  }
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
