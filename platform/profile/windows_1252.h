#pragma once
// Windows-1252, the code page of text files made on Western Windows systems.

#include <string>
#include <string_view>

namespace platform::profile {

// text read as Windows-1252, in UTF-8. The five bytes the code page leaves
// undefined map to the C1 controls of the same number, as Windows maps them.
std::string Windows1252ToUtf8(std::string_view text);

}  // namespace platform::profile
