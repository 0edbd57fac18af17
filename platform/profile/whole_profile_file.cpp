#include "platform/profile/whole_profile_file.h"

#include <span>

#include "platform/profile/profile_edit.h"
#include "platform/profile/profile_names.h"
#include "platform/profile/profile_path.h"
#include "platform/profile/profile_rewrite.h"

namespace platform {
namespace {

constexpr std::string_view kLineEnding = "\r\n";

}  // namespace

WholeProfileFile::WholeProfileFile(std::string_view fileName, std::size_t bytes) : fileName_(fileName) {
  text_.reserve(bytes);
}

bool WholeProfileFile::BeginSection(std::string_view section) {
  if (!profile::IsWritableSectionName(section)) return false;
  profile::AppendSectionHeader(text_, section);
  text_ += kLineEnding;
  inSection_ = true;
  return true;
}

bool WholeProfileFile::Write(std::string_view key, std::string_view value) {
  if (!inSection_ || !profile::IsWritableKeyName(key)) return false;
  profile::AppendKeyLine(text_, key, {});
  profile::AppendMendedValue(text_, value);
  text_ += kLineEnding;
  return true;
}

std::error_code WholeProfileFile::Commit() {
  const auto hostPath = profile::ProfileHostPath(fileName_);
  if (!hostPath) return std::make_error_code(std::errc::no_such_file_or_directory);
  const std::string_view text = text_;
  return profile::ReplaceProfileFile(*hostPath, std::span(&text, 1), stamp_);
}

}  // namespace platform
