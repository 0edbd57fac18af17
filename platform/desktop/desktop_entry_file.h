#pragma once
// A desktop entry file (freedesktop.org .desktop format): groups of keys, read
// with the format's rules for comments, escapes, lists and localised keys.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr std::string_view kDesktopEntryGroup = "Desktop Entry";

class DesktopEntryFile {
 public:
  // nullopt for text that is not a desktop entry file: a line that is neither
  // blank, a comment, a group header nor a key, a key before the first group,
  // a group twice, a first group other than [Desktop Entry], or bytes that are
  // not UTF-8. Of a key given twice in a group the last one counts.
  static std::optional<DesktopEntryFile> Parse(std::string_view text);
  // Parse of ReadDesktopEntryText.
  static std::optional<DesktopEntryFile> Read(const std::filesystem::path& file);

  [[nodiscard]] bool HasKey(std::string_view group, std::string_view key) const;
  // A string value with the escapes \s \n \t \r \\ resolved; empty when missing.
  std::string String(std::string_view group, std::string_view key) const;
  // The value of key[locale] that best matches locale (lang_COUNTRY@MODIFIER,
  // lang_COUNTRY, lang@MODIFIER, lang; the encoding is ignored), else key.
  std::string LocaleString(std::string_view group, std::string_view key, std::string_view locale) const;
  // true only for the values "true" and "1", as GLib reads a boolean.
  [[nodiscard]] bool Boolean(std::string_view group, std::string_view key) const;
  // A list of strings separated by ";" ("\;" is a semicolon in an item).
  std::vector<std::string> Strings(std::string_view group, std::string_view key) const;

 private:
  struct Key {
    std::string name, value;  // name with its [locale] part, value as written
  };
  struct Group {
    std::string name;
    std::vector<Key> keys;
  };

  const std::string* Raw(std::string_view group, std::string_view key) const;

  std::vector<Group> groups_;
};

// A string value as a file holds it: backslash, newline, tab and carriage
// return escaped, so that String reads text back.
std::string EscapedString(std::string_view text);

// The bytes of a desktop entry file: nullopt for a file that is not a regular
// file, is larger than any entry (1 MiB) or cannot be read. Never blocks on a
// FIFO or a device.
std::optional<std::string> ReadDesktopEntryText(const std::filesystem::path& file);

// The locale of messages from the environment: LC_ALL, LC_MESSAGES, LANG.
std::string MessagesLocale();

}  // namespace platform
