#include "platform/desktop/desktop_entry_file.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "platform/base/regular_file.h"
#include "platform/profile/utf8.h"

namespace platform {
namespace {

// The result is a view into text, so it lives no longer than text does. A carriage return is
// dropped at the end only, which lets files with CRLF line ends parse.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

// A key is any name without brackets, optionally followed by one [locale].
bool IsKeyName(std::string_view name) {
  if (name.empty()) return false;
  const auto open = name.find('[');
  // Without a bracket open is npos, and substr then gives the whole name.
  const std::string_view base = name.substr(0, open);
  if (base.empty() || base.find(']') != std::string_view::npos) return false;
  if (open == std::string_view::npos) return true;
  const std::string_view locale = name.substr(open + 1);
  // locale still holds its closing bracket, so "Name[]" leaves "]" of size 1 and is refused, while
  // "Name[de]" leaves "de]" and passes.
  return locale.size() > 1 && locale.back() == ']' &&
         locale.substr(0, locale.size() - 1).find_first_of("[]") == std::string_view::npos;
}

// Resolves the escapes of a string value; inList keeps "\;" for the list split.
std::string Unescaped(std::string_view value, bool inList) {
  std::string text;
  for (std::size_t i = 0; i < value.size(); ++i) {
    // A backslash that ends the value has nothing to escape and stays as it is.
    if (value[i] != '\\' || i + 1 == value.size()) {
      text += value[i];
      continue;
    }
    switch (const char next = value[++i]) {
      case 's':
        text += ' ';
        break;
      case 'n':
        text += '\n';
        break;
      case 't':
        text += '\t';
        break;
      case 'r':
        text += '\r';
        break;
      case '\\':
        text += inList ? "\\\\" : "\\";
        break;
      default:
        // An unknown escape keeps both characters; this is also how "\;" gets through to Strings.
        text += '\\', text += next;
    }
  }
  return text;
}

// The locale forms to try, best first: lang_COUNTRY@MODIFIER, lang_COUNTRY,
// lang@MODIFIER, lang. The encoding part (.UTF-8) never takes part.
std::vector<std::string> LocaleForms(std::string_view locale) {
  // For de_DE.UTF-8@euro the modifier becomes "@euro" and the locale de_DE, which gives
  // de_DE@euro, de_DE, de@euro and de. The modifier is cut off first because it stands behind the
  // encoding.
  std::string_view modifier;
  if (const auto at = locale.find('@'); at != std::string_view::npos) {
    modifier = locale.substr(at);
    locale = locale.substr(0, at);
  }
  locale = locale.substr(0, locale.find('.'));
  const auto underscore = locale.find('_');
  const std::string_view lang = locale.substr(0, underscore);
  std::vector<std::string> forms;
  // C and POSIX give no forms, so LocaleString falls back to the plain key. The encoding is gone
  // by now, so C.UTF-8 is covered too.
  if (lang.empty() || locale == "C" || locale == "POSIX") return forms;
  if (underscore != std::string_view::npos) {
    if (!modifier.empty()) forms.push_back(std::string(locale).append(modifier));
    forms.emplace_back(locale);
  }
  if (!modifier.empty()) forms.push_back(std::string(lang).append(modifier));
  forms.emplace_back(lang);
  return forms;
}

}  // namespace

std::optional<DesktopEntryFile> DesktopEntryFile::Parse(std::string_view text) {
  if (!profile::IsValidUtf8(text)) return std::nullopt;
  DesktopEntryFile file;
  std::istringstream in{std::string(text)};
  for (std::string raw; std::getline(in, raw);) {
    const std::string_view line = Trimmed(raw);
    if (line.empty() || line.front() == '#') continue;
    if (line.front() == '[') {
      // The size test refuses "[]", a group without a name.
      if (line.back() != ']' || line.size() < 3) return std::nullopt;
      const std::string_view name = line.substr(1, line.size() - 2);
      if (name.find_first_of("[]") != std::string_view::npos) return std::nullopt;
      // Only the first group has a fixed name; later ones may have any name that is not yet taken.
      if (file.groups_.empty() && name != kDesktopEntryGroup) return std::nullopt;
      const auto same = [name](const Group& group) { return group.name == name; };
      if (std::any_of(file.groups_.begin(), file.groups_.end(), same)) return std::nullopt;
      file.groups_.push_back({std::string(name), {}});
      continue;
    }
    // Only the first equals sign separates, so a value may contain more of them.
    const auto equals = line.find('=');
    if (equals == std::string_view::npos || file.groups_.empty()) return std::nullopt;
    const std::string_view name = Trimmed(line.substr(0, equals));
    if (!IsKeyName(name)) return std::nullopt;
    auto& keys = file.groups_.back().keys;
    // Removing the earlier key makes the last one count and keeps names unique in a group, so Raw
    // can stop at its first match. The name includes the locale: Name and Name[de] do not replace
    // each other.
    std::erase_if(keys, [name](const Key& key) { return key.name == name; });
    keys.push_back({std::string(name), std::string(Trimmed(line.substr(equals + 1)))});
  }
  // Text of nothing but blank lines and comments, or no text, is refused here.
  if (file.groups_.empty()) return std::nullopt;
  return file;
}

// Desktop entries are small: a larger file is no entry, and reading it would
// only cost time.
constexpr std::size_t kMaxEntryBytes = 1 << 20;

std::optional<std::string> ReadDesktopEntryText(const std::filesystem::path& file) {
  RegularFileContent content;
  if (ReadRegularFile(file.string(), kMaxEntryBytes, content)) return std::nullopt;
  return std::move(content.bytes);
}

std::optional<DesktopEntryFile> DesktopEntryFile::Read(const std::filesystem::path& file) {
  const auto text = ReadDesktopEntryText(file);
  return text ? Parse(*text) : std::nullopt;
}

// The pointer leads into groups_ and is valid only while this object lives unchanged. nullptr
// means a missing key, whereas a key with an empty value gives a pointer to an empty string.
const std::string* DesktopEntryFile::Raw(std::string_view group, std::string_view key) const {
  for (const Group& candidate : groups_) {
    if (candidate.name != group) continue;
    for (const Key& entry : candidate.keys) {
      if (entry.name == key) return &entry.value;
    }
  }
  return nullptr;
}

bool DesktopEntryFile::HasKey(std::string_view group, std::string_view key) const {
  return Raw(group, key) != nullptr;
}

std::string DesktopEntryFile::String(std::string_view group, std::string_view key) const {
  const std::string* value = Raw(group, key);
  return value ? Unescaped(*value, false) : std::string();
}

std::string DesktopEntryFile::LocaleString(std::string_view group, std::string_view key,
                                           std::string_view locale) const {
  for (const std::string& form : LocaleForms(locale)) {
    const std::string localised = std::string(key) + "[" + form + "]";
    // Presence decides, not content: a localised key with an empty value still wins over the plain
    // key.
    if (HasKey(group, localised)) return String(group, localised);
  }
  return String(group, key);
}

bool DesktopEntryFile::Boolean(std::string_view group, std::string_view key) const {
  const std::string* value = Raw(group, key);
  return value && (*value == "true" || *value == "1");
}

// Splits after the escapes are resolved: a\;b;c; gives "a;b" and "c". The last separator adds no
// empty item, but a;;b keeps the empty one in the middle.
std::vector<std::string> DesktopEntryFile::Strings(std::string_view group, std::string_view key) const {
  const std::string* value = Raw(group, key);
  if (!value) return {};
  const std::string text = Unescaped(*value, true);
  std::vector<std::string> items;
  std::string item;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == ';' || text[i + 1] == '\\')) {
      item += text[++i];
    } else if (text[i] == ';') {
      items.push_back(std::move(item));
      // A moved-from string has unspecified content, so it is cleared before the next item.
      item.clear();
    } else {
      item += text[i];
    }
  }
  if (!item.empty()) items.push_back(std::move(item));
  return items;
}

std::string EscapedString(std::string_view text) {
  std::string value;
  for (const char c : text) {
    switch (c) {
      case '\\':
        value += "\\\\";
        break;
      case '\n':
        value += "\\n";
        break;
      case '\t':
        value += "\\t";
        break;
      case '\r':
        value += "\\r";
        break;
      default:
        value += c;
    }
  }
  return value;
}

std::string MessagesLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as unset, and the next one is tried.
    if (value && *value) return value;
  }
  return {};
}

}  // namespace platform
