#pragma once
// Parsed profile files, kept per path until the file changes on disk, so that
// reads of an unchanged file never parse it again.

#include <memory>
#include <string>

#include "platform/profile/profile_document.h"

namespace platform::profile {

// The parse of the file at hostPath, from the cache while its stamp is unchanged;
// null when the file cannot be read.
std::shared_ptr<const ProfileDocument> CachedProfile(const std::string& hostPath);

// Drops the copy of a file this process has just replaced.
void ForgetProfile(const std::string& hostPath);

// Drops every copy, as at the process's start. For tests.
void ForgetAllProfiles();

}  // namespace platform::profile
