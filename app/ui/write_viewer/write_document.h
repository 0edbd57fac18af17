#pragma once
// Reading a document for the Write stand-in: a file in the format of the
// Windows 3 word processor Write (.wri) as far as Kavelto's own guide uses it
// (one font, bold, sizes, centred paragraphs, indents), or else plain text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavelto::write_viewer {

struct DocumentParagraph {
  std::string text;  // UTF-8, without the paragraph mark
  bool bold = false;
  int halfPoints = 24;  // the font size in half points
  bool centred = false;
  int leftIndentTwips = 0;
  int firstLineIndentTwips = 0;  // relative to the left indent; negative hangs
};

// The paragraphs of a Write file, or nullopt when the bytes are no Write file
// (or one too damaged to read).
std::optional<std::vector<DocumentParagraph>> ReadWriteDocument(std::string_view bytes);

// Plain text, a paragraph a line (CR LF, LF or CR); text that is not UTF-8 is
// read as Windows-1252.
std::vector<DocumentParagraph> ReadPlainText(std::string_view bytes);

// A Write document when the bytes are one, else plain text.
std::vector<DocumentParagraph> ReadDocument(std::string_view bytes);

}  // namespace kavelto::write_viewer
