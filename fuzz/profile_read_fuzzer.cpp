// The profile reader on any bytes (a UTF-16 file as its UTF-8 reading): every key line of the first section
// of a name is found under its own names with its own value, each part decoded by itself (UTF-8, else
// Windows-1252), and whatever is found is one line of UTF-8.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "platform/dos/text_case.h"
#include "platform/profile/name_index.h"
#include "platform/profile/profile_document.h"
#include "platform/profile/profile_line.h"
#include "platform/profile/utf16.h"
#include "platform/profile/utf8.h"
#include "platform/profile/windows_1252.h"

namespace {

using namespace platform::profile;

void Check(bool holds) {
  if (!holds) std::abort();
}

bool IsOneLineOfText(std::string_view text) {
  return IsValidUtf8(text) && text.find_first_of("\r\n") == std::string_view::npos;
}

std::string Decoded(std::string_view part) {
  return IsValidUtf8(part) ? std::string(part) : Windows1252ToUtf8(part);
}

// A name as lookups compare it: decoded and in upper case.
std::string Folded(std::string_view name) { return platform::UCase(LookupName(name).text()); }

// Splits like the reader: at LF, CRLF or a lone CR.
template <typename OnLine>
void ForEachLine(std::string_view bytes, const OnLine& onLine) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  while (!bytes.empty()) {
    const std::size_t stop = bytes.find_first_of("\r\n");
    onLine(bytes.substr(0, stop));
    if (stop == std::string_view::npos) return;
    const bool crlf = bytes[stop] == '\r' && stop + 1 < bytes.size() && bytes[stop + 1] == '\n';
    bytes.remove_prefix(stop + (crlf ? 2 : 1));
  }
}

// The text the reader parses: the bytes, or their UTF-8 reading for a UTF-16 file.
std::string TextOf(const std::string& bytes) {
  const TextForm form = FormOfFile(bytes);
  return form == TextForm::Bytes ? bytes : Utf16ToUtf8(bytes, form).text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes = TextOf(std::string(reinterpret_cast<const char*>(data), size));
  const ProfileDocument document(std::string(reinterpret_cast<const char*>(data), size));
  Check(document.bytes() == bytes);

  std::set<std::string> sectionsSeen, keysSeen;
  std::string section;
  bool inFirstOfItsName = false;
  ForEachLine(bytes, [&](std::string_view raw) {
    const ProfileLine line = ParseProfileLine(raw);
    if (line.kind == LineKind::Section) {
      section = line.name;
      inFirstOfItsName = sectionsSeen.insert(Folded(section)).second;
      keysSeen.clear();
      const ProfileSection* found = document.FindSection(LookupName(section));
      Check(found && Folded(found->spelling) == Folded(line.name));
      return;
    }
    // Only the first key of a name in the first section of a name counts.
    if (line.kind != LineKind::Key || !inFirstOfItsName || !keysSeen.insert(Folded(line.name)).second) return;
    const ProfileKey* key = document.FindKey(section, line.name);
    Check(key != nullptr);
    Check(IsOneLineOfText(key->spelling) && IsOneLineOfText(key->value));
    Check(Folded(key->spelling) == Folded(line.name));
    Check(key->value == Decoded(line.value));
  });
  return 0;
}
