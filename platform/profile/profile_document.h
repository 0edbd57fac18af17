#pragma once
// A profile file parsed once into an index of its sections and keys, so that a
// read finds its value without scanning lines, and a write knows where to put it.
// Only the first section of a name and the first key of a name in it count.

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/profile/counter_run.h"
#include "platform/profile/name_index.h"
#include "platform/profile/utf16.h"

namespace platform::profile {

// The bytes of one line in the file: [begin, contentEnd) is its text and
// [contentEnd, end) its line ending, empty on a last line that has none.
struct LineSpan {
  std::size_t begin = 0;
  std::size_t contentEnd = 0;
  std::size_t end = 0;
};

// Names and values are views into the document's text, in UTF-8.
struct ProfileKey {
  std::string_view spelling;  // the name as the file spells it
  std::string_view value;
  LineSpan line;
};

// Whether a document indexes the keys of its sections: a read of many keys
// needs the index; a single write finds its one key faster by reading the keys
// in turn than by indexing them all first.
enum class KeyIndexing { Indexed, Scanned };

struct ProfileSection {
  std::string_view spelling;
  LineSpan lastLineOfKeys;  // the last key's line, or the header when there is none
  // Indexed: the first key of each name only. Scanned: every key line, later
  // ones of a name after the first, which FindKey passes over.
  std::vector<ProfileKey> keys;
  // Indexed: while the keys are a counter run they are found by their
  // counter, and the index holds nothing; the first other name files them all.
  CounterRun run;
  NameIndex keyIndex;
  KeyIndexing indexing = KeyIndexing::Indexed;

  const ProfileKey* FindKey(const LookupName& key) const;
  void EndRun();
};

class ProfileDocument {
 public:
  // Parses the bytes of a file. Each name and value that is not valid UTF-8 is
  // read as Windows-1252 by itself, so that a UTF-8 name keeps its spelling
  // beside a Windows-1252 value; a UTF-8 byte order mark at the start is passed
  // over. A file with a UTF-16 byte order mark is read as UTF-16: the document
  // holds its text in UTF-8.
  explicit ProfileDocument(std::string bytes, KeyIndexing indexing = KeyIndexing::Indexed);
  // Parses text already as a document holds it, of a file stored as encoding says.
  ProfileDocument(std::string text, const FileEncoding& encoding, KeyIndexing indexing);
  // Names and values point into the document's own text, so it stays where it
  // was made.
  ProfileDocument(const ProfileDocument&) = delete;
  ProfileDocument& operator=(const ProfileDocument&) = delete;

  // The text: the file's bytes, or their UTF-8 reading when the file is UTF-16.
  const std::string& bytes() const { return bytes_; }
  const FileEncoding& encoding() const { return encoding_; }

  // Whether the text reads as a profile: it holds a section, or nothing but
  // blanks and line breaks, and starts as text. Text without a section, or with
  // a NUL among its first two bytes (UTF-16 without its byte order mark,
  // binary data), is some other file.
  bool IsProfile() const;

  const ProfileSection* FindSection(const LookupName& section) const;
  const ProfileKey* FindKey(const LookupName& section, const LookupName& key) const;
  const ProfileKey* FindKey(std::string_view section, std::string_view key) const;

  // The file's line ending (that of its first line), or CRLF when it has none.
  std::string_view lineEnding() const { return lineEnding_; }

  KeyIndexing indexing() const { return indexing_; }

  // Puts line (without its line ending) in place of the text of key's line, as
  // a write of its value does, and reads the key's value from it; key is one of
  // this document's and line must name it as it is spelt. Everything else keeps
  // its place, without the text being parsed again.
  void ReplaceKeyLine(const ProfileKey& key, std::string_view line);

 private:
  void Parse();
  // Indexes one line; current is the section being read (null outside sections
  // and in later duplicates). textIsUtf8: the whole text is, so no name or
  // value needs converting. Returns the section the next line is in.
  ProfileSection* AddLine(const LineSpan& span, ProfileSection* current, bool textIsUtf8);
  // part itself when it is UTF-8, else its Windows-1252 reading, kept here.
  std::string_view Decoded(std::string_view part);
  // Follows bytes_ after [begin, end) was replaced by text delta bytes longer,
  // the text having stood at oldBase.
  void MoveViews(const char* oldBase, std::size_t begin, std::size_t end, std::ptrdiff_t delta);

  std::string bytes_;
  KeyIndexing indexing_;
  FileEncoding encoding_;
  std::deque<std::string> decodedParts_;  // the Windows-1252 names and values, in UTF-8
  std::deque<ProfileSection> sections_;   // a deque keeps them in place while the file is read
  NameIndex sectionIndex_;
  std::string_view lineEnding_;
};

}  // namespace platform::profile
