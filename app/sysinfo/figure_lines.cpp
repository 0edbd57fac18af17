#include "app/sysinfo/figure_lines.h"

#include "app/sysinfo/about_texts.h"
#include "platform/system/system_figures.h"

namespace kavelto {
namespace {

namespace texts = about_texts;

// A version line: the major number with a blank before it, ".", the minor one.
std::string VersionLine(std::string_view label, unsigned major, unsigned minor) {
  return std::string(label) + " " + std::to_string(major) + "." + std::to_string(minor);
}

struct FlagText {
  std::uint32_t flag;
  std::string_view text;
};

// Each processor bit that is set replaces the text so far, in this order; so the
// coprocessor shows only where no processor bit is set.
constexpr FlagText kProcessors[] = {
    {platform::WF_80x87, texts::Coprocessor},     {platform::WF_CPU086, texts::Processor8086},
    {platform::WF_CPU186, texts::Processor80186}, {platform::WF_CPU286, texts::Processor80286},
    {platform::WF_CPU386, texts::Processor80386}, {platform::WF_CPU486, texts::Processor80486},
};

// Each mode bit that is set adds its text, in this order.
constexpr FlagText kModes[] = {
    {platform::WF_ENHANCED, texts::EnhancedMode},
    {platform::WF_PAGING, texts::PagingMode},
    {platform::WF_PMODE, texts::ProtectedMode},
    {platform::WF_WLO, texts::EmulatedWindows},
};

}  // namespace

std::string GroupedDigits(std::uint64_t value) {
  const std::string digits = std::to_string(value);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ' ';
    grouped += digits[i];
  }
  return grouped;
}

std::string DosVersionLine(std::uint32_t version) {
  const unsigned dos = version >> 16;
  return VersionLine(texts::DosVersion, dos >> 8, dos & 0xFF);
}

std::string WinVersionLine(std::uint32_t version) {
  const unsigned windows = version & 0xFFFF;
  return VersionLine(texts::WinVersion, windows & 0xFF, windows >> 8);
}

std::string ProcessorAndModeLine(std::uint32_t flags) {
  std::string line;
  for (const auto& processor : kProcessors) {
    if (flags & processor.flag) line = processor.text;
  }
  for (const auto& mode : kModes) {
    if (flags & mode.flag) line += mode.text;
  }
  return line;
}

std::string FreeMemoryLine(std::uint32_t bytes, Language language) {
  return std::string(texts::FreeMemory.In(language)) + GroupedDigits(bytes) +
         std::string(texts::MemoryBytes.In(language));
}

std::string FreeSpaceLine(std::uint32_t bytes, Language language) {
  return GroupedDigits(bytes) + std::string(texts::BytesFree.In(language));
}

std::string UnableToAccessDriveLine(std::string_view drive, Language language) {
  return std::string(texts::UnableToAccessDrive.In(language)) + std::string(drive) +
         std::string(texts::UnableToAccessDriveEnd.In(language));
}

}  // namespace kavelto
