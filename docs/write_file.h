#pragma once
// Documents in the file format of the Windows 3 word processor Write (.wri):
// a 128-byte header, the text, then 128-byte pages of character and paragraph
// formatting and a font table. Only what a short guide needs is written: one
// font, and a few paragraph styles.

#include <string>
#include <vector>

namespace kavelto::writefile {

enum class ParagraphStyle {
  Title,    // large, bold, centred
  Heading,  // bold
  Body,
  ListItem,  // body text with a hanging indent
};

struct Paragraph {
  ParagraphStyle style;
  std::string text;  // Windows-1252, without the paragraph mark
};

// The bytes of a Write file holding the paragraphs in order.
std::string WriteFileBytes(const std::vector<Paragraph>& paragraphs);

}  // namespace kavelto::writefile
