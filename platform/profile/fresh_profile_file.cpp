/*
 * Collects keys in memory and puts them on disk as one whole file at Commit; Write alone touches
 * no file.
 */
#include "platform/profile/profile.h"

#include "platform/profile/fresh_profile_content.h"
#include "platform/profile/profile_path.h"
#include "platform/profile/profile_rewrite.h"

namespace platform {

struct FreshProfileFile::Content {
  std::string fileName;
  profile::FreshProfileContent profile;
  FileStamp stamp;
};

FreshProfileFile::FreshProfileFile(std::string_view fileName)
    : content_(std::make_unique<Content>(Content{std::string(fileName), {}, {}})) {}

FreshProfileFile::~FreshProfileFile() = default;

bool FreshProfileFile::Write(std::string_view section, std::string_view key, std::string_view value) {
  return content_->profile.Set(section, key, value);
}

std::error_code FreshProfileFile::Commit() {
  // The name is resolved only here, so one without a host path fails at Commit, not at
  // construction.
  const auto hostPath = profile::ProfileHostPath(content_->fileName);
  if (!hostPath) return std::make_error_code(std::errc::no_such_file_or_directory);
  // The pieces are views into the content's own strings, valid until the next Set.
  return profile::ReplaceProfileFile(*hostPath, content_->profile.Pieces(), content_->stamp);
}

const FileStamp& FreshProfileFile::Stamp() const { return content_->stamp; }

}  // namespace platform
