#pragma once
// Upper and lower case as the program's platform makes them: ASCII and the
// accented Latin letters, on UTF-8 text. Other bytes pass through unchanged.

#include <string>
#include <string_view>

namespace platform {

std::string UCase(std::string_view text);
std::string LCase(std::string_view text);

// Equal without regard to case (as UCase sees it).
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace platform
