// Writes into any profile file: each write that is taken reads back as written
// and leaves every other key as it was; a refused write changes nothing; no
// write leaves a temporary behind; and a FreshProfileFile given the same calls
// makes the same bytes as the writes make in an empty file.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_windows_dir.h"
#include "platform/dos/text_case.h"
#include "platform/profile/name_index.h"
#include "platform/profile/profile.h"
#include "platform/profile/profile_cache.h"
#include "platform/profile/profile_line.h"
#include "platform/profile/profile_names.h"
#include "platform/profile/replace_temporaries.h"
#include "platform/profile/utf16.h"
#include "platform/profile/utf8.h"
#include "platform/profile/windows_1252.h"

namespace {

using namespace platform::profile;

// No value read back can be a line break, so this default tells a missing key.
constexpr std::string_view kMissing = "\n";
constexpr std::size_t kLargeBuffer = 1 << 16;

void Check(bool holds) {
  if (!holds) std::abort();
}

struct KeyWrite {
  std::string section, key, value;
};

struct KnownKey {
  std::string section, key, value;  // value as it reads
};

std::string Folded(std::string_view name) { return platform::UCase(LookupName(name).text()); }

bool SameKey(const KnownKey& known, const KeyWrite& write) {
  return Folded(known.section) == Folded(write.section) && Folded(known.key) == Folded(write.key);
}

// What a value reads back as: a line break cannot be kept in a one-line value,
// and text that is not UTF-8 is read as Windows-1252.
std::string ReadsBackAs(std::string_view value) {
  std::string oneLine(value);
  for (char& c : oneLine)
    if (c == '\r' || c == '\n') c = ' ';
  return IsValidUtf8(oneLine) ? oneLine : Windows1252ToUtf8(oneLine);
}

std::string Read(const std::string& section, const std::string& key, const std::string& file) {
  return platform::GetPrivateProfileString(section, key, kMissing, kLargeBuffer, file);
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void PutFile(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
  ForgetProfile(path);
}

// The keys a file holds before any write, as they read.
std::vector<KnownKey> KeysOf(std::string_view bytes, const std::string& file) {
  std::vector<KnownKey> keys;
  std::string section;
  bool inSection = false;
  std::size_t begin = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  while (begin <= bytes.size()) {
    const std::size_t stop = std::min(bytes.find_first_of("\r\n", begin), bytes.size());
    const ProfileLine line = ParseProfileLine(bytes.substr(begin, stop - begin));
    if (line.kind == LineKind::Section) {
      section = line.name;
      inSection = true;
    } else if (line.kind == LineKind::Key && inSection) {
      keys.push_back({section, std::string(line.name), Read(section, std::string(line.name), file)});
    }
    begin = stop + 1;
  }
  return keys;
}

void CheckNoTemporaryLeft() {
  for (const auto& entry : std::filesystem::directory_iterator(fuzz::FuzzWindowsDirectory()))
    Check(!IsTemporaryName(entry.path().filename().string()));
}

void CheckUnchanged(const std::vector<KnownKey>& keys, const std::string& file) {
  for (const KnownKey& known : keys) Check(Read(known.section, known.key, file) == known.value);
}

// The text of a file as the reader parses it, and whether a write may change
// it: a UTF-16 file reads as UTF-8, and one whose text would not read back to
// its bytes is not written.
struct FileText {
  std::string text;
  bool writable = true;
};

FileText TextOf(std::string_view bytes) {
  const TextForm form = FormOfFile(bytes);
  if (form == TextForm::Bytes) return {std::string(bytes), true};
  DecodedText decoded = Utf16ToUtf8(bytes, form);
  return {std::move(decoded.text), decoded.reversible};
}

// Writes into a file that holds initial bytes, checking each step.
void WriteIntoFile(std::string_view initial, const std::vector<KeyWrite>& writes) {
  const std::string file = "trip.ini";
  const std::string path = fuzz::FuzzWindowsDirectory() + "/" + file;
  PutFile(path, initial);
  const FileText text = TextOf(initial);
  std::vector<KnownKey> known = KeysOf(text.text, file);
  for (const KeyWrite& write : writes) {
    const std::string before = FileBytes(path);
    if (!platform::WritePrivateProfileString(write.section, write.key, write.value, file)) {
      Check(!text.writable || !IsWritableSectionName(write.section) || !IsWritableKeyName(write.key));
      Check(FileBytes(path) == before);
      continue;
    }
    std::erase_if(known, [&](const KnownKey& key) { return SameKey(key, write); });
    Check(Read(write.section, write.key, file) == ReadsBackAs(write.value));
    CheckUnchanged(known, file);
    known.push_back({write.section, write.key, ReadsBackAs(write.value)});
  }
  CheckNoTemporaryLeft();
}

// The same writes one by one into no file, and all at once as a fresh file.
void CompareWithFreshFile(const std::vector<KeyWrite>& writes) {
  const std::string dir = fuzz::FuzzWindowsDirectory();
  std::remove((dir + "/each.ini").c_str());
  platform::FreshProfileFile fresh("fresh.ini");
  bool anyTaken = false;
  for (const KeyWrite& write : writes) {
    const bool taken = platform::WritePrivateProfileString(write.section, write.key, write.value, "each.ini");
    Check(fresh.Write(write.section, write.key, write.value) == taken);
    anyTaken = anyTaken || taken;
  }
  if (!anyTaken) return;
  Check(!fresh.Commit());
  const std::string freshBytes = FileBytes(dir + "/fresh.ini"), eachBytes = FileBytes(dir + "/each.ini");
  if (freshBytes != eachBytes) {
    std::fprintf(stderr, "FreshProfileFile wrote:\n%s\nthe writes one by one:\n%s\n", freshBytes.c_str(),
                 eachBytes.c_str());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string initial = input.ConsumeRandomLengthString(1024);
  std::vector<KeyWrite> writes;
  while (writes.size() < 8 && input.remaining_bytes() > 0) {
    KeyWrite write;
    write.section = input.ConsumeRandomLengthString(32);
    write.key = input.ConsumeRandomLengthString(32);
    write.value = input.ConsumeRandomLengthString(64);
    writes.push_back(std::move(write));
  }
  WriteIntoFile(initial, writes);
  CompareWithFreshFile(writes);
  return 0;
}
