// A start-up list saved and loaded again comes back entry for entry: every
// entry before the first empty description, each field as it was saved (one
// line, UTF-8, whole, as a read gives them), its conditions as they were. Only a field that
// reads back as exactly "Erreur", the reader's mark of a missing key, is read
// as missing: as a description it ends the list, elsewhere it is empty.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/startlist/profile_keys.h"
#include "app/startlist/startup_file.h"
#include "fuzz/fuzz_windows_dir.h"
#include "platform/profile/utf8.h"
#include "platform/profile/windows_1252.h"
#include "platform/system/windows_directory.h"

namespace {

using namespace kavelto;

void Check(bool holds) {
  if (!holds) std::abort();
}

// Saving must not fail here, so any message box is a fault.
class NoDialogs : public Dialogs {
 public:
  Answer MessageBox(std::string_view, int, std::string_view) override { std::abort(); }
  void Beep() override {}
  std::optional<std::string> OpenFileName(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<std::string> SaveFileName(const FileDialogRequest&) override { return std::nullopt; }
};

std::string ReadsBackAs(std::string_view value) {
  std::string oneLine(value);
  for (char& c : oneLine)
    if (c == '\r' || c == '\n') c = ' ';
  if (!platform::profile::IsValidUtf8(oneLine)) oneLine = platform::profile::Windows1252ToUtf8(oneLine);
  return oneLine;
}

std::string ReadsBackAsColumn(std::string_view value) {
  std::string read = ReadsBackAs(value);
  return read == kMissingProfileValue ? std::string() : read;
}

ProgramEntry ReadsBackAs(const ProgramEntry& entry) {
  return {ReadsBackAs(entry.ProgramDescription),     ReadsBackAsColumn(entry.ProgramPath),
          ReadsBackAsColumn(entry.ProgramActive),    ReadsBackAsColumn(entry.ProgramStart),
          ReadsBackAsColumn(entry.WorkingDirectory), entry.conditions};
}

std::optional<int> TimeOut(FuzzedDataProvider& input) {
  if (!input.ConsumeBool()) return std::nullopt;
  return input.ConsumeIntegralInRange(1, EntryConditions::kMaxSeconds);
}

ProgramState StateOfTheList() {
  fuzz::FuzzWindowsDirectory();
  ProgramState state;
  state.WindowsDirectory = platform::GetWindowsDirectory();
  state.CurrentStartupFile = state.WindowsDirectory + "\\list.stp";
  return state;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  ProgramState saved = StateOfTheList();
  ReadStartupFile(saved);  // the list the last input left, which this one replaces unasked
  saved.list.entries.clear();
  while (saved.list.Count() < 6 && input.remaining_bytes() > 0) {
    ProgramEntry entry;
    for (std::string* field : {&entry.ProgramDescription, &entry.ProgramPath, &entry.ProgramActive,
                               &entry.ProgramStart, &entry.WorkingDirectory})
      *field = input.ConsumeRandomLengthString(300);
    entry.conditions.delaySeconds = input.ConsumeIntegralInRange(0, EntryConditions::kMaxSeconds);
    entry.conditions.trayTimeOut = TimeOut(input);
    entry.conditions.networkTimeOut = TimeOut(input);
    saved.list.entries.push_back(std::move(entry));
  }
  NoDialogs dialogs;
  SaveStartupFile(saved, dialogs);

  ProgramState loaded = StateOfTheList();
  ReadStartupFile(loaded);
  std::vector<ProgramEntry> expected;
  for (const ProgramEntry& entry : saved.list.entries) {
    if (entry.ProgramDescription.empty()) break;
    expected.push_back(ReadsBackAs(entry));
    if (expected.back().ProgramDescription == kMissingProfileValue) {
      expected.pop_back();
      break;
    }
  }
  Check(loaded.list.entries == expected);
  return 0;
}
