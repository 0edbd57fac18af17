#pragma once
// Whole files as bytes, for tests that write a fixture or check a file exactly.

#include <bit>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kavelto::testing {

// The file's bytes, or nullopt when it cannot be read: missing, or a file of
// /proc whose process ended while it was read.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);

// text as the bytes of a UTF-16 file in the given byte order, as Windows
// Notepad saves "Unicode"; the byte order mark is the text's own first character.
std::string Utf16Bytes(std::u16string_view text, std::endian order);

}  // namespace kavelto::testing
