/*
 * Works on text alone: ParseDosPath cuts a path into names, AppendFolded resolves them against a
 * base, and FormatDosPath joins the result. The parsed names are views into the caller's text,
 * which must stay alive until AppendFolded has copied them.
 */
#include "platform/dos/dos_path_syntax.h"

namespace platform {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::optional<char> UpperLetter(char c) {
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  if (c >= 'A' && c <= 'Z') return c;
  return std::nullopt;
}

}  // namespace

WrittenDosPath ParseDosPath(std::string_view path) {
  WrittenDosPath written;
  if (path.size() >= 2 && path[1] == ':') {
    written.drive = UpperLetter(path[0]);
    // Without a letter before the colon, both characters stay in the first name: "1:X" is one name
    // and no drive.
    if (written.drive) path.remove_prefix(2);
  }
  written.rooted = !path.empty() && IsSeparator(path.front());
  std::size_t start = 0;
  // Running to i == size closes the last name; "\A" gives an empty name, then "A".
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || IsSeparator(path[i])) {
      written.names.push_back(path.substr(start, i - start));
      start = i + 1;
    }
  }
  return written;
}

std::optional<char> DriveLetterOf(std::string_view drive) {
  if (drive.size() == 1 || (drive.size() >= 2 && drive[1] == ':')) return UpperLetter(drive[0]);
  return std::nullopt;
}

void AppendFolded(std::vector<std::string>& base, const std::vector<std::string_view>& names) {
  for (const auto name : names) {
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      if (!base.empty()) base.pop_back();
      continue;
    }
    base.emplace_back(name);
  }
}

std::string FormatDosPath(const DosPath& path) {
  std::string text{path.drive, ':'};
  if (path.names.empty()) return text + '\\';
  for (const auto& name : path.names) text += '\\' + name;
  return text;
}

}  // namespace platform
