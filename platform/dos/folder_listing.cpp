#include "platform/dos/folder_listing.h"

#include <dirent.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/base/state_resets.h"
#include "platform/dos/folder_stamp.h"
#include "platform/dos/text_case.h"

namespace platform {
namespace {

// A process looks names up in a few folders; the least recently used listing
// goes when more are known, which bounds the memory kept.
constexpr std::size_t kKnownFolders = 32;

// The folder's names by their upper-case form, each with its spellings in byte
// order.
using Listing = std::unordered_map<std::string, std::vector<std::string>>;

std::optional<Listing> ReadListing(const std::string& folder) {
  const std::unique_ptr<DIR, int (*)(DIR*)> directory(opendir(folder.c_str()), closedir);
  if (!directory) return std::nullopt;
  Listing listing;
  while (const dirent* entry = readdir(directory.get()))
    listing[UCase(entry->d_name)].emplace_back(entry->d_name);
  // Sorted so that front() is the first in byte order, whatever order readdir gave.
  for (auto& [upper, spellings] : listing) std::sort(spellings.begin(), spellings.end());
  return listing;
}

// With README and Readme in the folder, "Readme" finds itself and "readme" finds README. A key is
// made only together with a spelling, so front() has an element.
std::optional<std::string> Find(const Listing& listing, const std::string& name) {
  const auto found = listing.find(UCase(name));
  if (found == listing.end()) return std::nullopt;
  const auto& spellings = found->second;
  return std::find(spellings.begin(), spellings.end(), name) != spellings.end() ? name : spellings.front();
}

class FolderListings {
 public:
  std::optional<std::string> Find(const std::string& folder, const std::string& name) {
    // The stamp is taken before the folder is read: a change in between leaves the kept stamp
    // outdated, and the next lookup reads again.
    const auto stamp = FolderStampOf(folder);
    if (!stamp) return std::nullopt;
    std::lock_guard lock(mutex_);
    const auto known = folders_.find(folder);
    if (known != folders_.end() && known->second.stamp == *stamp) {
      known->second.lastUse = ++uses_;
      return platform::Find(known->second.listing, name);
    }
    auto listing = ReadListing(folder);
    if (!listing) return std::nullopt;
    // Must run before the listing is moved into the cache below.
    auto found = platform::Find(*listing, name);
    if (IsSettled(*stamp)) Keep(folder, *stamp, std::move(*listing));
    return found;
  }

 private:
  struct Known {
    FolderStamp stamp;
    Listing listing;
    unsigned long long lastUse = 0;
  };

  // Needs mutex_ held. Refreshing a known folder evicts nothing, as the count does not grow; the
  // scan for the oldest is at most over kKnownFolders entries.
  void Keep(const std::string& folder, const FolderStamp& stamp, Listing listing) {
    if (folders_.size() >= kKnownFolders && !folders_.contains(folder)) {
      folders_.erase(std::min_element(folders_.begin(), folders_.end(), [](const auto& a, const auto& b) {
        return a.second.lastUse < b.second.lastUse;
      }));
    }
    folders_[folder] = Known{stamp, std::move(listing), ++uses_};
  }

  std::mutex mutex_;
  std::unordered_map<std::string, Known> folders_;

 public:
  void ForgetAll() {
    std::lock_guard lock(mutex_);
    folders_.clear();
  }
  // Counts up under mutex_ at each use, so the smallest lastUse is the least recent.
  unsigned long long uses_ = 0;
};

FolderListings& TheListings() {
  static FolderListings listings;
  return listings;
}

}  // namespace

std::optional<std::string> FindInFolderIgnoringCase(const std::string& folder, const std::string& name) {
  return TheListings().Find(folder, name);
}

void ForgetFolderListings() { TheListings().ForgetAll(); }
const StateReset kFolderListingsReset(&ForgetFolderListings);

}  // namespace platform
