#pragma once
// Parsed profile files, kept per path until the file changes on disk, so that
// reads of an unchanged file never parse it again.

#include <sys/stat.h>

#include <memory>
#include <string>
#include <system_error>

#include "platform/profile/file_content.h"
#include "platform/profile/profile_document.h"

namespace platform::profile {

// A profile file as read.
struct ProfileRead {
  std::shared_ptr<const ProfileDocument> document;  // null when the file cannot be read
  FileStamp stamp;                                  // of the bytes parsed
  std::error_code error;  // why there is no document: no_such_file_or_directory when missing
};

// The parse of the file at hostPath, from the cache while its stamp is unchanged.
ProfileRead CachedProfile(const std::string& hostPath);

// The same for a caller that has just taken the file's status (null: the file
// is missing), which saves a second stat.
ProfileRead CachedProfile(const std::string& hostPath, const struct stat* status);

// The copy kept of the file at hostPath when it is that of the file whose status
// is given; null otherwise. Reads nothing.
std::shared_ptr<const ProfileDocument> CurrentCopy(const std::string& hostPath, const struct stat& status);

// The copy kept of the file at hostPath, taken out of the cache for a write to
// change in place, when it is that of the file whose status is given and no
// reader holds it; null otherwise.
std::shared_ptr<ProfileDocument> TakeCopyToChange(const std::string& hostPath, const struct stat& status);

// Keeps document as the copy of the file at hostPath, whose stamp is given. A
// copy without its key index (KeyIndexing::Scanned) serves writes only.
void KeepProfile(const std::string& hostPath, const FileStamp& stamp,
                 std::shared_ptr<ProfileDocument> document);

// Drops the copy of a file this process has just replaced.
void ForgetProfile(const std::string& hostPath);

// Drops every copy, as at the process's start. For tests.
void ForgetAllProfiles();

}  // namespace platform::profile
