/*
 * Builds a profile's text in one growing buffer and hands it over for replacing the file in a
 * single call. A section starts with checks on its names and a header; each numbered key is then
 * written straight into space reserved for its longest form. Nothing touches the file before
 * Commit, so a section refused earlier leaves only the buffer as it was.
 */
#include "platform/profile/whole_profile_file.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <span>
#include <string>

#include "platform/profile/profile_edit.h"
#include "platform/profile/profile_names.h"
#include "platform/profile/profile_path.h"
#include "platform/profile/profile_rewrite.h"
#include "platform/profile/profile_text.h"

namespace platform {
namespace {

constexpr std::string_view kLineEnding = "\r\n";
// digits10 counts the digits that any value fits in, one fewer than the largest number has: with a
// 64-bit size_t, 19 + 1 = 20.
constexpr std::size_t kCounterBytes = std::numeric_limits<std::size_t>::digits10 + 1;

}  // namespace

WholeProfileFile::WholeProfileFile(std::string_view fileName, std::size_t bytes)
    : fileName_(fileName), text_(new char[bytes]), capacity_(bytes) {}

char* WholeProfileFile::Room(std::size_t bytes) {
  if (capacity_ - size_ < bytes) {
    // Doubling keeps repeated growth cheap, and the second term covers a part larger than that:
    // with 90 of 100 bytes used, a request for 30 gives 200, one for 300 gives 390.
    const std::size_t capacity = std::max(2 * capacity_, size_ + bytes);
    std::unique_ptr<char[]> grown(new char[capacity]);
    std::memcpy(grown.get(), text_.get(), size_);
    text_ = std::move(grown);
    capacity_ = capacity;
  }
  return text_.get() + size_;
}

void WholeProfileFile::Append(std::string_view part) {
  std::memcpy(Room(part.size()), part.data(), part.size());
  size_ += part.size();
}

bool WholeProfileFile::BeginNumberedSection(std::string_view section, std::string_view prefix) {
  if (!profile::IsWritableSectionName(section)) return false;
  // A counter adds digits alone to the prefix, which no rule of names refuses.
  if (!profile::IsWritableKeyName(std::string(prefix) + '0') || profile::TrimBlanks(prefix) != prefix)
    return false;
  std::string header;
  profile::AppendSectionHeader(header, section);
  Append(header);
  Append(kLineEnding);
  return true;
}

void WholeProfileFile::WriteNumberedKey(std::string_view prefix, std::size_t number, std::string_view value) {
  std::string mended;
  const profile::ValueMending mending = profile::MendingOf(value);
  // value becomes a view of mended, which therefore lives to the end of the method.
  if (mending == profile::ValueMending::More) value = mended = profile::MendedValue(value);
  const bool quoted = mending == profile::ValueMending::Quotes;
  // Reserves the most the line can take, so the writes below need no checks. Room may move the
  // buffer: pointers into it are taken only after this call.
  char* const begin = Room(prefix.size() + kCounterBytes + value.size() + kKeyLineBytes);
  char* at = std::copy(prefix.begin(), prefix.end(), begin);
  at = std::to_chars(at, at + kCounterBytes, number).ptr;
  *at++ = '=';
  if (quoted) *at++ = '"';
  at = std::copy(value.begin(), value.end(), at);
  if (quoted) *at++ = '"';
  at = std::copy(kLineEnding.begin(), kLineEnding.end(), at);
  // The counter and quotes may have taken less than was reserved; the size follows what was
  // written.
  size_ = static_cast<std::size_t>(at - text_.get());
}

std::error_code WholeProfileFile::Commit() {
  const auto hostPath = profile::ProfileHostPath(fileName_);
  if (!hostPath) return std::make_error_code(std::errc::no_such_file_or_directory);
  const std::string_view text(text_.get(), size_);
  return profile::ReplaceProfileFile(*hostPath, std::span(&text, 1), stamp_);
}

}  // namespace platform
