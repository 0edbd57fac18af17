#pragma once
// The lines of the About window made from the system's figures.

#include <cstdint>
#include <string>
#include <string_view>

#include "app/common/language.h"

namespace kavelto {

// Decimal digits in groups of three from the right, one blank between groups:
// 1234567 is "1 234 567". The patterns "### ### ### ###" (memory) and
// "## ### ### ### ###" (disk) only differ in width; unused leading positions are
// dropped, and 0 is "0".
std::string GroupedDigits(std::uint64_t value);

// From GetVersion: "DOS, version  6.20", "Windows, version  3.10" (the major
// number with a blank before it, as for a sign).
std::string DosVersionLine(std::uint32_t version);
std::string WinVersionLine(std::uint32_t version);

// From GetWinFlags: the processor, then the modes, in a fixed order.
std::string ProcessorAndModeLine(std::uint32_t flags);

std::string FreeMemoryLine(std::uint32_t bytes, Language language);
std::string FreeSpaceLine(std::uint32_t bytes, Language language);
// drive is as the drive list shows it, for example "a:".
std::string UnableToAccessDriveLine(std::string_view drive, Language language);

}  // namespace kavelto
