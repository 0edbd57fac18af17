#pragma once
// Upper and lower case as the program's platform makes them: ASCII and the
// accented Latin letters (À-Þ / à-þ, and Ÿ / ÿ), on UTF-8 text. × ÷ and ß have
// no partner and stay as they are; other characters, and bytes that are not
// well-formed UTF-8, pass through unchanged. Both mappings keep the byte length.

#include <string>
#include <string_view>

namespace platform {

std::string UCase(std::string_view text);
std::string LCase(std::string_view text);

// Equal without regard to case (as UCase sees it).
[[nodiscard]] bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace platform
