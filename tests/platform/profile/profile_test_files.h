#pragma once
// Small helpers for the profile tests: files of a test's Windows directory as
// raw bytes.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace kavelto::testing {

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The bytes of a file, or nullopt when it does not exist.
inline std::optional<std::string> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace kavelto::testing
