/*
 * Checks how guide text is cut into styled paragraphs and how UTF-8 becomes single-byte text. Each
 * row of a parameterized suite holds a guide and the style and text pairs expected from it;
 * GuideParagraphs reads the guide and the result is compared as a whole, so order, count, style
 * and text must all match. A separate test feeds ToWindows1252 strings that convert and strings
 * that do not, and expects nullopt for the latter.
 */
#include "docs/guide_markup.h"

#include <gtest/gtest.h>

namespace kavelto::writefile {
namespace {

using Style = ParagraphStyle;

struct MarkupCase {
  const char* name;
  std::string guide;
  std::vector<std::pair<Style, std::string>> expected;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing parameter by its case
// name instead of its raw bytes.
void PrintTo(const MarkupCase& c, std::ostream* out) { *out << c.name; }

class GuideMarkupTest : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(GuideMarkupTest, ReadsBlocksAsParagraphs) {
  std::vector<std::pair<Style, std::string>> got;
  // Copied into pairs, which already have ==, so the comparison asks no operator of Paragraph.
  for (const Paragraph& p : GuideParagraphs(GetParam().guide)) got.emplace_back(p.style, p.text);
  EXPECT_EQ(got, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GuideMarkupTest,
    ::testing::Values(MarkupCase{"TitleAndHeading",
                                 "Guide\n=====\n\nPart\n----\n",
                                 {{Style::Title, "Guide"}, {Style::Body, ""}, {Style::Heading, "Part"}}},
                      MarkupCase{"BodyLinesJoin", "one\ntwo\r\nthree\n", {{Style::Body, "one two three"}}},
                      MarkupCase{"ListItemsAndContinuations",
                                 "Intro:\n\n- a\n  more\n- b\nafter\n",
                                 {{Style::Body, "Intro:"},
                                  {Style::Body, ""},
                                  {Style::ListItem, "- a more"},
                                  {Style::ListItem, "- b"},
                                  {Style::Body, "after"}}},
                      MarkupCase{"BlankRunsKeepOneEmptyParagraph",
                                 "\n\na\n\n\n\nb\n\n\n",
                                 {{Style::Body, "a"}, {Style::Body, ""}, {Style::Body, "b"}}},
                      MarkupCase{"NoTrailingNewline", "last line", {{Style::Body, "last line"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Windows1252Test, LatinLettersConvertAndOthersAreRefused) {
  // The literals are split because a hex escape takes in each hex digit that follows: the "a" of
  // "ais" would become part of \xA7.
  EXPECT_EQ(ToWindows1252("Fran\xC3\xA7"
                          "ais \xC2\xA0\xC3\xBF"),
            "Fran\xE7"
            "ais \xA0\xFF");
  EXPECT_EQ(ToWindows1252("plain ASCII"), "plain ASCII");
  EXPECT_EQ(ToWindows1252("\xE2\x82\xAC"), std::nullopt);  // the euro sign is past Latin-1
  EXPECT_EQ(ToWindows1252("\xC2\x85"), std::nullopt);      // a C1 control
  EXPECT_EQ(ToWindows1252("\xC3"), std::nullopt);          // cut short
  EXPECT_EQ(ToWindows1252("\xC3(x"), std::nullopt);        // not a continuation byte
}

}  // namespace
}  // namespace kavelto::writefile
