#pragma once
// Profile files in UTF-16, as Windows Notepad saves a file as "Unicode": the
// file starts with the byte order mark, which tells the byte order. The profile
// reads such a file's text in UTF-8, and a write gives it back in UTF-16.

#include <string>
#include <string_view>

namespace platform::profile {

enum class TextForm { Bytes, Utf16LittleEndian, Utf16BigEndian };

// How a file stores its text: as bytes (UTF-8, or Windows-1252 name by name)
// or in UTF-16, and whether its text reads back to the same bytes.
struct FileEncoding {
  TextForm form = TextForm::Bytes;
  // false when the UTF-16 held something no UTF-8 text encodes (a lone
  // surrogate, a last odd byte): writing the text back would change it.
  bool reversible = true;

  bool operator==(const FileEncoding&) const = default;
};

// UTF-16 when bytes start with its byte order mark, else Bytes.
TextForm FormOfFile(std::string_view bytes);

struct DecodedText {
  std::string text;
  bool reversible = true;
};

// The UTF-16 bytes of a file in UTF-8, the byte order mark as a UTF-8 one;
// what no UTF-8 encodes becomes U+FFFD.
DecodedText Utf16ToUtf8(std::string_view bytes, TextForm form);

// UTF-8 text in UTF-16 of the given order; a byte that is not part of a UTF-8
// sequence is read as Windows-1252, as the parse reads such a name or value.
std::string Utf8ToUtf16(std::string_view text, TextForm form);

}  // namespace platform::profile
