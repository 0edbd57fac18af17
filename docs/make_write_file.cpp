// Build tool: turns the plain-text user guide into the same guide as a Write
// document. Usage: make_write_file GUIDE.txt OUTPUT.wri
#include <fstream>
#include <iostream>
#include <sstream>

#include "docs/guide_markup.h"
#include "docs/write_file.h"

using kavelto::writefile::GuideParagraphs;
using kavelto::writefile::ToWindows1252;
using kavelto::writefile::WriteFileBytes;

// Exits with 2 for wrong usage and 1 when reading, converting or writing fails.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_write_file GUIDE.txt OUTPUT.wri\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "make_write_file: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::ostringstream guide;
  guide << in.rdbuf();

  auto paragraphs = GuideParagraphs(guide.str());
  for (auto& paragraph : paragraphs) {
    auto text = ToWindows1252(paragraph.text);
    // The paragraph still holds its UTF-8 text here, so the message can quote it.
    if (!text) {
      std::cerr << "make_write_file: not Windows-1252 text: " << paragraph.text << "\n";
      return 1;
    }
    paragraph.text = std::move(*text);
  }

  // Opened, and thereby emptied, after the whole text has converted: a character that does not
  // convert leaves an earlier output file as it was.
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << WriteFileBytes(paragraphs);
  // Flushing brings out write errors still hidden by buffering before the exit status is chosen.
  if (!out.flush()) {
    std::cerr << "make_write_file: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
