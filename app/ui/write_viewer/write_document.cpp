/*
 * Turns the bytes of a file into paragraphs with their formatting. ReadDocument tries the Write
 * format first and falls back to splitting the bytes into lines. In a Write file the header says
 * where the text ends and on which pages the character and paragraph runs lie; RunsOf unpacks both
 * tables, then each paragraph run cuts its stretch of text and the character runs are searched for
 * its formatting. The runs hold views into the caller's bytes, which must stay alive while the
 * document is read.
 */
#include "app/ui/write_viewer/write_document.h"

#include <cstdint>

#include "platform/profile/utf8.h"
#include "platform/profile/windows_1252.h"

namespace kavelto::write_viewer {
namespace {

constexpr std::size_t kPageSize = 128;
constexpr unsigned kWriteMagic = 0xBE31;
constexpr unsigned kWriteWithObjectsMagic = 0xBE32;
constexpr unsigned kWriteTool = 0xAB00;

// Low byte first, on any host: bytes 80 00 give 128. There is no bounds check, so the caller must
// know that at + 1 lies inside.
unsigned Word(std::string_view bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

std::uint32_t Dword(std::string_view bytes, std::size_t at) {
  return Word(bytes, at) | Word(bytes, at + 2) << 16;
}

// A property record's byte, or the default for a byte the cut record leaves out.
int PropByte(std::string_view prop, std::size_t at, int otherwise) {
  return at < prop.size() ? static_cast<unsigned char>(prop[at]) : otherwise;
}

// Signed, so that FF FF reads as -1 and a hanging indent comes out negative; 0 when the record
// ends before the second byte.
int PropWord(std::string_view prop, std::size_t at) {
  if (at + 1 >= prop.size()) return 0;
  return static_cast<std::int16_t>(Word(prop, at));
}

// One formatting run: the properties that hold for the text before fcLim.
struct Run {
  std::uint32_t fcLim;
  std::string_view prop;  // empty: the defaults
};

// The runs of the formatted pages from page first up to page end.
std::optional<std::vector<Run>> RunsOf(std::string_view bytes, std::size_t first, std::size_t end) {
  std::vector<Run> runs;
  for (std::size_t pn = first; pn < end; ++pn) {
    if ((pn + 1) * kPageSize > bytes.size()) return std::nullopt;
    const std::string_view page = bytes.substr(pn * kPageSize, kPageSize);
    const unsigned count = static_cast<unsigned char>(page[kPageSize - 1]);
    // The page's last byte is the run count. Four bytes lead the page and each run takes six, so
    // 20 runs (124 bytes) fit before the count and 21 (130) do not.
    if (4 + 6 * count > kPageSize - 1) return std::nullopt;
    for (unsigned i = 0; i < count; ++i) {
      const std::size_t fod = 4 + 6 * i;
      const unsigned bfprop = Word(page, fod + 4);
      std::string_view prop;
      // 0xFFFF marks a run without a stored record; prop stays empty and the defaults apply.
      if (bfprop != 0xFFFF) {
        // Offsets count from behind the four leading bytes. A length byte comes first and is left
        // out of prop; the record must end before the count byte.
        const std::size_t at = 4 + bfprop;
        if (at >= kPageSize - 1) return std::nullopt;
        const std::size_t length = static_cast<unsigned char>(page[at]);
        if (at + 1 + length > kPageSize - 1) return std::nullopt;
        prop = page.substr(at + 1, length);
      }
      runs.push_back({Dword(page, fod), prop});
    }
  }
  return runs;
}

// Takes the first run that ends beyond fc, which relies on ascending limits; past the last run the
// defaults hold.
std::string_view PropAt(const std::vector<Run>& runs, std::uint32_t fc) {
  for (const Run& run : runs)
    if (fc < run.fcLim) return run.prop;
  return {};
}

std::string Utf8Of(std::string_view text) {
  return platform::profile::IsValidUtf8(text) ? std::string(text)
                                              : platform::profile::Windows1252ToUtf8(text);
}

}  // namespace

std::optional<std::vector<DocumentParagraph>> ReadWriteDocument(std::string_view bytes) {
  if (bytes.size() < kPageSize) return std::nullopt;
  const unsigned magic = Word(bytes, 0);
  if ((magic != kWriteMagic && magic != kWriteWithObjectsMagic) || Word(bytes, 4) != kWriteTool)
    return std::nullopt;
  const std::uint32_t fcMac = Dword(bytes, 14);
  // Rounded up to a whole page: text ending at 300 puts the character runs on page 3.
  const std::size_t pnChar = (fcMac + kPageSize - 1) / kPageSize;
  const std::size_t pnPara = Word(bytes, 18);
  const std::size_t pnFntb = Word(bytes, 20);
  if (fcMac < kPageSize || fcMac > bytes.size() || pnPara < pnChar || pnFntb < pnPara) return std::nullopt;
  const auto characterRuns = RunsOf(bytes, pnChar, pnPara);
  const auto paragraphRuns = RunsOf(bytes, pnPara, pnFntb);
  if (!characterRuns || !paragraphRuns) return std::nullopt;

  std::vector<DocumentParagraph> paragraphs;
  // The text begins right after the header page.
  std::uint32_t start = kPageSize;
  for (const Run& run : *paragraphRuns) {
    // A last run may reach past the text, so it is cut at fcMac. A run that does not advance is
    // skipped, which keeps end - start from wrapping around.
    const std::uint32_t end = std::min(run.fcLim, fcMac);
    if (end <= start) continue;
    std::string_view text = bytes.substr(start, end - start);
    if (text.ends_with("\r\n")) text.remove_suffix(2);
    DocumentParagraph paragraph{Utf8Of(text)};
    // The whole paragraph takes the formatting of its first character.
    const std::string_view chp = PropAt(*characterRuns, start);
    paragraph.bold = PropByte(chp, 1, 0) & 1;
    paragraph.halfPoints = PropByte(chp, 2, 24);
    paragraph.centred = PropByte(run.prop, 1, 0) == 1;
    paragraph.leftIndentTwips = PropWord(run.prop, 6);
    paragraph.firstLineIndentTwips = PropWord(run.prop, 8);
    paragraphs.push_back(std::move(paragraph));
    start = end;
  }
  return paragraphs;
}

std::vector<DocumentParagraph> ReadPlainText(std::string_view bytes) {
  std::vector<DocumentParagraph> paragraphs;
  while (!bytes.empty()) {
    const auto end = bytes.find_first_of("\r\n");
    paragraphs.push_back({Utf8Of(bytes.substr(0, end))});
    if (end == std::string_view::npos) break;
    // CR LF counts as one mark, so "a\r\n\r\nb" gives "a", an empty paragraph and "b". A mark at
    // the very end adds no empty paragraph.
    const std::size_t mark = bytes.substr(end).starts_with("\r\n") ? 2 : 1;
    bytes.remove_prefix(end + mark);
  }
  return paragraphs;
}

std::vector<DocumentParagraph> ReadDocument(std::string_view bytes) {
  if (auto document = ReadWriteDocument(bytes)) return std::move(*document);
  return ReadPlainText(bytes);
}

}  // namespace kavelto::write_viewer
