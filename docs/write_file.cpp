#include "docs/write_file.h"

#include <cstdint>
#include <map>

namespace kavelto::writefile {
namespace {

constexpr std::size_t kPageSize = 128;
constexpr std::string_view kFontName = "Arial";
constexpr unsigned kSwissFamily = 0x20;

void PutWord(std::string& bytes, std::size_t at, unsigned value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

void PutDword(std::string& bytes, std::size_t at, std::uint32_t value) {
  PutWord(bytes, at, value & 0xFFFF);
  PutWord(bytes, at + 2, value >> 16);
}

void PadToPage(std::string& bytes) {
  bytes.resize((bytes.size() + kPageSize - 1) / kPageSize * kPageSize, '\0');
}

// Formatting that holds for the text before fcLim (a file offset). prop is a
// property record cut after its last byte that differs from the default.
struct Run {
  std::uint32_t fcLim;
  std::string prop;
};

// Character properties: byte 0 is fixed at 1, byte 1 holds bold (bit 0) and the
// font number (bits 2-7, font 0 here), byte 2 the size in half points.
std::string CharacterProperty(ParagraphStyle style) {
  switch (style) {
    case ParagraphStyle::Title:
      return {'\x01', '\x01', '\x20'};  // bold, 16 pt
    case ParagraphStyle::Heading:
      return {'\x01', '\x01', '\x18'};  // bold, 12 pt
    case ParagraphStyle::Body:
    case ParagraphStyle::ListItem:
      break;
  }
  return {'\x01', '\x00', '\x16'};  // 11 pt
}

// Paragraph properties: byte 0 is fixed at 61, byte 1 the alignment (1 centred),
// words at 6 and 8 the left indent and the first line's indent, in twips.
std::string ParagraphProperty(ParagraphStyle style) {
  switch (style) {
    case ParagraphStyle::Title:
      return {'\x3D', '\x01'};
    case ParagraphStyle::ListItem: {
      std::string pap(10, '\0');
      pap[0] = '\x3D';
      PutWord(pap, 6, 360);
      PutWord(pap, 8, static_cast<std::uint16_t>(-240));
      return pap;
    }
    case ParagraphStyle::Heading:
    case ParagraphStyle::Body:
      break;
  }
  return {'\x3D', '\x00'};
}

// Formatted pages: the first file offset they describe, the FODs (limit and
// offset of the property record from byte 4) from the front, the property
// records from the back, and the number of FODs in the last byte.
std::string FormattedPages(const std::vector<Run>& runs) {
  std::string pages;
  std::uint32_t fcFirst = kPageSize;
  std::size_t next = 0;
  while (next < runs.size()) {
    std::string page(kPageSize, '\0');
    PutDword(page, 0, fcFirst);
    std::size_t fodEnd = 4;
    std::size_t propStart = kPageSize - 1;
    std::map<std::string, std::size_t> propOffsets;  // records already on this page
    unsigned count = 0;
    for (; next < runs.size(); ++next) {
      const Run& run = runs[next];
      auto known = propOffsets.find(run.prop);
      const std::size_t propBytes = known == propOffsets.end() ? run.prop.size() + 1 : 0;
      if (fodEnd + 6 + propBytes > propStart) break;
      if (known == propOffsets.end()) {
        propStart -= propBytes;
        page[propStart] = static_cast<char>(run.prop.size());
        page.replace(propStart + 1, run.prop.size(), run.prop);
        known = propOffsets.emplace(run.prop, propStart).first;
      }
      PutDword(page, fodEnd, run.fcLim);
      PutWord(page, fodEnd + 4, static_cast<unsigned>(known->second - 4));
      fodEnd += 6;
      ++count;
      fcFirst = run.fcLim;
    }
    page[kPageSize - 1] = static_cast<char>(count);
    pages += page;
  }
  return pages;
}

std::string FontTable() {
  std::string page(kPageSize, '\0');
  PutWord(page, 0, 1);
  PutWord(page, 2, static_cast<unsigned>(kFontName.size() + 2));  // family, name, NUL
  page[4] = static_cast<char>(kSwissFamily);
  page.replace(5, kFontName.size(), kFontName);
  return page;  // a zero size after the name ends the table
}

}  // namespace

std::string WriteFileBytes(const std::vector<Paragraph>& paragraphs) {
  std::string file(kPageSize, '\0');
  std::vector<Run> characterRuns;
  std::vector<Run> paragraphRuns;
  auto appendParagraph = [&](const Paragraph& paragraph) {
    file += paragraph.text;
    file += "\r\n";
    const auto fc = static_cast<std::uint32_t>(file.size());
    std::string chp = CharacterProperty(paragraph.style);
    if (!characterRuns.empty() && characterRuns.back().prop == chp)
      characterRuns.back().fcLim = fc;
    else
      characterRuns.push_back({fc, std::move(chp)});
    paragraphRuns.push_back({fc, ParagraphProperty(paragraph.style)});
  };
  // A Write file holds at least one paragraph.
  if (paragraphs.empty()) appendParagraph({ParagraphStyle::Body, ""});
  for (const Paragraph& paragraph : paragraphs) appendParagraph(paragraph);

  const auto fcMac = static_cast<std::uint32_t>(file.size());
  PadToPage(file);
  file += FormattedPages(characterRuns);
  const auto pnPara = static_cast<unsigned>(file.size() / kPageSize);
  file += FormattedPages(paragraphRuns);
  // No footnotes, section properties or page table: their pages all start
  // where the font table does.
  const auto pnFfntb = static_cast<unsigned>(file.size() / kPageSize);
  file += FontTable();

  PutWord(file, 0, 0xBE31);  // a Write file without OLE objects
  PutWord(file, 4, 0xAB00);
  PutDword(file, 14, fcMac);
  PutWord(file, 18, pnPara);
  for (std::size_t at = 20; at <= 28; at += 2) PutWord(file, at, pnFfntb);
  PutWord(file, 96, static_cast<unsigned>(file.size() / kPageSize));
  return file;
}

}  // namespace kavelto::writefile
