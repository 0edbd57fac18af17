// Reading back what the guide's build writes, and plain text.

#include "app/ui/write_viewer/write_document.h"

#include <gtest/gtest.h>

#include "docs/write_file.h"

namespace kavelto::write_viewer {
namespace {

using writefile::ParagraphStyle;

TEST(ReadWriteDocument, ReadsBackEveryStyleTheGuidesBuildWrites) {
  // The texts go in as Windows-1252 and come back as UTF-8, so the single byte E9h returns as the
  // two bytes of "é".
  const std::vector<writefile::Paragraph> written = {
      {ParagraphStyle::Title, "Kavelto"},         {ParagraphStyle::Heading, "Starting programs"},
      {ParagraphStyle::Body, "Caf\xE9 and text"},  // Windows-1252
      {ParagraphStyle::ListItem, "- an item"},    {ParagraphStyle::Body, ""},
  };
  // Sizes are in half points, so 32, 24 and 22 mean 16, 12 and 11 points. Indents are in twips,
  // twentieths of a point: the list item is indented by 18 points, and its first line starts 12
  // points further left, at 6.
  const struct {
    const char* text;
    bool bold;
    int halfPoints;
    bool centred;
    int left;
    int first;
  } expected[] = {
      {"Kavelto", true, 32, true, 0, 0},
      {"Starting programs", true, 24, false, 0, 0},
      {"Café and text", false, 22, false, 0, 0},
      {"- an item", false, 22, false, 360, -240},
      {"", false, 22, false, 0, 0},
  };
  const auto read = ReadWriteDocument(writefile::WriteFileBytes(written));
  ASSERT_TRUE(read);
  ASSERT_EQ(read->size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const DocumentParagraph& paragraph = (*read)[i];
    EXPECT_EQ(paragraph.text, expected[i].text);
    EXPECT_EQ(paragraph.bold, expected[i].bold) << i;
    EXPECT_EQ(paragraph.halfPoints, expected[i].halfPoints) << i;
    EXPECT_EQ(paragraph.centred, expected[i].centred) << i;
    EXPECT_EQ(paragraph.leftIndentTwips, expected[i].left) << i;
    EXPECT_EQ(paragraph.firstLineIndentTwips, expected[i].first) << i;
  }
}

// Enough paragraphs to fill several formatting pages.
TEST(ReadWriteDocument, ReadsALongDocument) {
  std::vector<writefile::Paragraph> written;
  // Every seventh paragraph is a heading, so a format attached to the wrong paragraph shows up in
  // the bold check.
  for (int i = 0; i < 300; ++i)
    written.push_back(
        {i % 7 == 0 ? ParagraphStyle::Heading : ParagraphStyle::Body, "line " + std::to_string(i)});
  const auto read = ReadWriteDocument(writefile::WriteFileBytes(written));
  ASSERT_TRUE(read);
  ASSERT_EQ(read->size(), 300u);
  for (int i = 0; i < 300; ++i) {
    EXPECT_EQ((*read)[i].text, "line " + std::to_string(i));
    EXPECT_EQ((*read)[i].bold, i % 7 == 0) << i;
  }
}

TEST(ReadWriteDocument, RefusesWhatIsNoWriteFileOrIsCut) {
  const std::string good = writefile::WriteFileBytes({{ParagraphStyle::Body, "text"}});
  // The cut files end inside the second 128-byte page and one byte short of the 128-byte header.
  for (const std::string& bytes : {std::string(), std::string("plain text"), std::string(200, 'x'),
                                   good.substr(0, 200), good.substr(0, 127)}) {
    EXPECT_FALSE(ReadWriteDocument(bytes)) << bytes.size();
  }
  std::string badLimit = good;
  // Bytes 14 and 15 are the low half of the little-endian offset where the text ends; with both at
  // FFh it is at least 65535, far beyond this small file.
  badLimit[14] = '\xFF';  // the text would run past the file
  badLimit[15] = '\xFF';
  EXPECT_FALSE(ReadWriteDocument(badLimit));
}

TEST(ReadDocument, TakesOtherFilesAsPlainTextALineAParagraph) {
  // CR LF and a lone CR both end a line. The literal is split after \xE9 because the following "e"
  // would otherwise be read as another hex digit.
  const auto read = ReadDocument(
      "Kavelto\r\nline two\nthr\xE9"
      "e\rlast");
  ASSERT_EQ(read.size(), 4u);
  EXPECT_EQ(read[0].text, "Kavelto");
  EXPECT_EQ(read[1].text, "line two");
  EXPECT_EQ(read[2].text,
            "thr\xC3\xA9"
            "e");
  EXPECT_EQ(read[3].text, "last");
  EXPECT_FALSE(read[0].bold);
  // An empty file gives no paragraphs, not a single empty one.
  EXPECT_TRUE(ReadDocument("").empty());
}

}  // namespace
}  // namespace kavelto::write_viewer
