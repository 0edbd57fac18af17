/*
 * Writes paragraphs with WriteFileBytes and reads the bytes back with a small reader of its own.
 * Read checks the header, takes the numbers of the formatting and font pages from it, lets
 * ReadRuns walk the character and paragraph runs, and matches the two by file position into one
 * entry per paragraph. Small helpers then pick bold, size, alignment and indent out of the
 * property bytes, so the tests compare styles rather than raw records. A broken invariant is
 * reported by an EXPECT inside the reader, which does not stop the reading.
 */
#include "docs/write_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kavelto::writefile {
namespace {

// A reader of the parts of a Write file that word processors rely on, written
// from the file layout rather than from the writer.
unsigned Word(const std::string& file, std::size_t at) {
  // Low byte first. The casts keep bytes from 0x80 up from being sign-extended, and at() throws on
  // a position past the end.
  return static_cast<unsigned char>(file.at(at)) | static_cast<unsigned char>(file.at(at + 1)) << 8;
}

std::uint32_t Dword(const std::string& file, std::size_t at) {
  return Word(file, at) | static_cast<std::uint32_t>(Word(file, at + 2)) << 16;
}

// fcLim is the file position just past the run; the run starts at the fcLim of the one before, or
// at 128 if it is the first. prop holds the record without its length byte and is empty when the
// run has no record.
struct FormattedRun {
  std::uint32_t fcLim;
  std::string prop;
};

// The runs of the formatted pages first to last-1, checked for the invariants a
// reader depends on: runs follow each other from the text's start, every page
// starts where the previous one ended, every property record lies in its page.
std::vector<FormattedRun> ReadRuns(const std::string& file, unsigned first, unsigned last) {
  std::vector<FormattedRun> runs;
  std::uint32_t fc = 128;
  for (unsigned page = first; page < last; ++page) {
    const std::size_t base = page * 128u;
    EXPECT_EQ(Dword(file, base), fc) << "page " << page;
    // The last byte of a page counts its runs. Four bytes of start position and six per run must
    // fit before it, so a page holds at most 20: 4 + 20 * 6 = 124.
    const unsigned count = static_cast<unsigned char>(file.at(base + 127));
    EXPECT_GT(count, 0u);
    EXPECT_LE(4 + count * 6, 127u);
    for (unsigned fod = 0; fod < count; ++fod) {
      const std::uint32_t fcLim = Dword(file, base + 4 + fod * 6);
      const unsigned bfprop = Word(file, base + 8 + fod * 6);
      EXPECT_GT(fcLim, fc);
      std::string prop;
      // 0xFFFF marks a run without a record; prop stays empty and the helpers further down fall
      // back to their defaults.
      if (bfprop != 0xFFFF) {
        // bfprop counts from the first run entry, at byte 4 of the page, not from the page start.
        // It leads to a length byte with the properties behind it.
        const std::size_t at = base + 4 + bfprop;
        const unsigned cch = static_cast<unsigned char>(file.at(at));
        EXPECT_GE(bfprop, count * 6) << "record overlaps the FODs";
        EXPECT_LT(at + cch, base + 127) << "record runs past its page";
        prop = file.substr(at + 1, cch);
      }
      runs.push_back({fcLim, prop});
      fc = fcLim;
    }
  }
  return runs;
}

struct ReadDocument {
  std::vector<std::string> texts;  // paragraph texts
  std::vector<std::string> chps;   // character properties of each paragraph
  std::vector<std::string> paps;   // paragraph properties of each paragraph
  std::vector<std::string> fonts;
};

ReadDocument Read(const std::string& file) {
  ReadDocument doc;
  EXPECT_EQ(Word(file, 0), 0xBE31u);
  EXPECT_EQ(Word(file, 4), 0xAB00u);
  EXPECT_EQ(file.size() % 128, 0u);
  EXPECT_EQ(Word(file, 96) * 128u, file.size());
  const std::uint32_t fcMac = Dword(file, 14);
  // Rounds up to the first page after the text: an fcMac of 256 gives 383 / 128 = 2, one of 257
  // gives 3.
  const unsigned pnChar = (fcMac + 127) / 128;
  const unsigned pnPara = Word(file, 18);
  const unsigned pnFfntb = Word(file, 28);
  // The words at 20, 22, 24 and 26 must name the font page too, so nothing lies between the
  // paragraph pages and the font table.
  for (std::size_t at = 20; at < 28; at += 2) EXPECT_EQ(Word(file, at), pnFfntb);

  const auto chpRuns = ReadRuns(file, pnChar, pnPara);
  const auto papRuns = ReadRuns(file, pnPara, pnFfntb);
  EXPECT_EQ(chpRuns.back().fcLim, fcMac);
  EXPECT_EQ(papRuns.back().fcLim, fcMac);

  std::size_t chp = 0;
  std::uint32_t start = 128;
  for (const FormattedRun& pap : papRuns) {
    const std::string text = file.substr(start, pap.fcLim - start);
    EXPECT_TRUE(text.ends_with("\r\n")) << "a paragraph run ends at a paragraph mark";
    doc.texts.push_back(text.substr(0, text.size() - 2));
    // One character run may cover several paragraphs, so chp moves on only past runs that end
    // before this paragraph does. Such a run must already have ended by the paragraph's start, or
    // the format would change in the middle of it.
    while (chpRuns[chp].fcLim < pap.fcLim) {
      EXPECT_LE(chpRuns[chp].fcLim, start) << "character run ends inside a paragraph";
      ++chp;
    }
    doc.chps.push_back(chpRuns[chp].prop);
    doc.paps.push_back(pap.prop);
    start = pap.fcLim;
  }

  const std::size_t table = pnFfntb * 128u;
  const unsigned fontCount = Word(file, table);
  std::size_t at = table + 2;
  // An entry is a length word, one byte skipped here, the name and one closing byte; a zero length
  // ends the table. The length counts both extra bytes, so "Arial" has 1 + 5 + 1 = 7 and the name
  // is cbFfn - 2 long.
  for (unsigned cbFfn; (cbFfn = Word(file, at)) != 0; at += 2 + cbFfn) {
    doc.fonts.push_back(file.substr(at + 3, cbFfn - 2));
  }
  EXPECT_EQ(doc.fonts.size(), fontCount);
  return doc;
}

// Byte 1 of a character record: bold in bit 0; byte 2: size in half points.
bool IsBold(const std::string& chp) { return chp.size() > 1 && (chp[1] & 1); }
// A record may stop early, and what it leaves out has a default: 24 half points, or 12 points,
// here, and zero in the other helpers.
int HalfPoints(const std::string& chp) { return chp.size() > 2 ? static_cast<unsigned char>(chp[2]) : 24; }
int Alignment(const std::string& pap) { return pap.size() > 1 ? pap[1] & 3 : 0; }
// The indent is a signed word in bytes 6 and 7, so the record needs at least 8 bytes to hold it.
int LeftIndent(const std::string& pap) {
  return pap.size() > 7 ? static_cast<std::int16_t>(Word(pap, 6)) : 0;
}

TEST(WriteFileTest, ParagraphsReadBackWithTheirStyles) {
  const std::vector<Paragraph> paragraphs = {
      {ParagraphStyle::Title, "User guide"},
      {ParagraphStyle::Body, ""},
      {ParagraphStyle::Heading, "Adding"},
      {ParagraphStyle::Body,
       "Fran\xE7"
       "ais text of the body."},
      {ParagraphStyle::ListItem, "- one item"},
      {ParagraphStyle::Body, std::string(300, 'x')},  // spans several text pages
  };
  const ReadDocument doc = Read(WriteFileBytes(paragraphs));

  ASSERT_EQ(doc.texts.size(), paragraphs.size());
  for (std::size_t i = 0; i < paragraphs.size(); ++i) EXPECT_EQ(doc.texts[i], paragraphs[i].text);
  EXPECT_TRUE(IsBold(doc.chps[0]));
  EXPECT_EQ(Alignment(doc.paps[0]), 1);
  EXPECT_GT(HalfPoints(doc.chps[0]), HalfPoints(doc.chps[2]));
  EXPECT_TRUE(IsBold(doc.chps[2]));
  EXPECT_EQ(Alignment(doc.paps[2]), 0);
  EXPECT_FALSE(IsBold(doc.chps[3]));
  EXPECT_GT(LeftIndent(doc.paps[4]), 0);
  EXPECT_EQ(LeftIndent(doc.paps[3]), 0);
  EXPECT_EQ(doc.fonts, std::vector<std::string>{"Arial"});
}

// Each paragraph reads back as a run of its own, and 250 runs at no more than 20 to a page need at
// least 13 pages, which exercises the step from page to page in ReadRuns.
TEST(WriteFileTest, ManyParagraphsFillSeveralFormattingPages) {
  std::vector<Paragraph> paragraphs;
  for (int i = 0; i < 250; ++i) {
    const auto style = i % 3 == 0   ? ParagraphStyle::Heading
                       : i % 3 == 1 ? ParagraphStyle::Body
                                    : ParagraphStyle::ListItem;
    paragraphs.push_back({style, "paragraph " + std::to_string(i)});
  }
  const ReadDocument doc = Read(WriteFileBytes(paragraphs));

  ASSERT_EQ(doc.texts.size(), paragraphs.size());
  for (std::size_t i = 0; i < paragraphs.size(); ++i) {
    EXPECT_EQ(doc.texts[i], paragraphs[i].text);
    EXPECT_EQ(IsBold(doc.chps[i]), paragraphs[i].style == ParagraphStyle::Heading) << i;
    EXPECT_EQ(LeftIndent(doc.paps[i]) > 0, paragraphs[i].style == ParagraphStyle::ListItem) << i;
  }
}

// Even without paragraphs the text holds one paragraph mark. Read relies on that when it looks at
// the last run, and strips the mark to leave "".
TEST(WriteFileTest, AnEmptyDocumentStillHoldsOneParagraph) {
  const ReadDocument doc = Read(WriteFileBytes({}));
  EXPECT_EQ(doc.texts, std::vector<std::string>{""});
}

}  // namespace
}  // namespace kavelto::writefile
