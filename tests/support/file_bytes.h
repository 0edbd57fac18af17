#pragma once
// Whole files as bytes, for tests that write a fixture or check a file exactly.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kavelto::testing {

// The file's bytes, or nullopt when it cannot be read (missing).
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);

}  // namespace kavelto::testing
