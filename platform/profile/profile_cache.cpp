/*
 * Keeps the parsed documents of a few profile files for the whole process, behind one mutex, and
 * uses a copy only while its stamp matches the file status the caller brings. Reads share a
 * document and parse the file again when the stamp differs. A write takes the document out,
 * changes it and hands it back under the stamp of the new file; a read in between finds no entry
 * and parses for itself. Because documents are shared, one that a reader holds outlives its entry.
 */
#include "platform/profile/profile_cache.h"

#include <sys/stat.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/base/state_resets.h"
#include "platform/profile/file_content.h"

namespace platform::profile {
namespace {

// A program reads a handful of profile files; the least recently used copy goes
// when more are open, which bounds the memory a program that opens many start-up
// files keeps.
constexpr std::size_t kCachedFiles = 8;

struct CachedFile {
  std::string hostPath;
  FileStamp stamp;
  std::shared_ptr<ProfileDocument> document;
  unsigned long long lastUse = 0;
};

class ProfileCache {
 public:
  // Finds the copy for status, or parses the file and stores the result.
  ProfileRead Get(const std::string& hostPath, const struct stat* status) {
    if (!status) {
      // Forget locks mutex_ itself, so it has to run before the lock below: the mutex is not
      // recursive.
      Forget(hostPath);
      return {nullptr, {}, std::make_error_code(std::errc::no_such_file_or_directory)};
    }
    std::lock_guard lock(mutex_);
    CachedFile* cached = Find(hostPath);
    // A copy a write kept without its index does not serve reads.
    if (!cached || cached->stamp != StampOf(*status) ||
        cached->document->indexing() != KeyIndexing::Indexed) {
      // The file is read with the lock held, so threads wanting the same changed file wait rather
      // than each parsing it. A failed read returns before any entry is added, evicted or altered.
      RegularFileContent content;
      if (const std::error_code error = ReadFileContent(hostPath, content)) return {nullptr, {}, error};
      if (!cached) cached = &NewEntry(hostPath);
      // The stamp comes with the bytes read, not from status: the file may have been replaced
      // since the caller's stat, and the older stamp would then label newer text.
      cached->stamp = content.stamp;
      // A new document is made instead of changing the old one, which readers may still hold.
      cached->document = std::make_shared<ProfileDocument>(std::move(content.bytes));
    }
    cached->lastUse = ++uses_;
    return {cached->document, cached->stamp, {}};
  }

  // Unlike Get, this also hands out a copy without a key index, and does not count as a use for
  // eviction.
  std::shared_ptr<const ProfileDocument> Current(const std::string& hostPath, const struct stat& status) {
    std::lock_guard lock(mutex_);
    const CachedFile* cached = Find(hostPath);
    if (!cached || cached->stamp != StampOf(status)) return nullptr;
    return cached->document;
  }

  std::shared_ptr<ProfileDocument> Take(const std::string& hostPath, const struct stat& status) {
    std::lock_guard lock(mutex_);
    CachedFile* cached = Find(hostPath);
    // Under the lock no reader can take a share of it, so one owner is all.
    if (!cached || cached->stamp != StampOf(status) || cached->document.use_count() != 1) return nullptr;
    std::shared_ptr<ProfileDocument> document = std::move(cached->document);
    // The entry goes along with its document: Get dereferences the document of an entry it finds,
    // and this one is now null.
    std::erase_if(files_, [&](const CachedFile& file) { return file.hostPath == hostPath; });
    return document;
  }

  // Overwrites an entry that a read may have added since the document was taken out.
  void Keep(const std::string& hostPath, const FileStamp& stamp, std::shared_ptr<ProfileDocument> document) {
    std::lock_guard lock(mutex_);
    CachedFile* cached = Find(hostPath);
    if (!cached) cached = &NewEntry(hostPath);
    cached->stamp = stamp;
    cached->document = std::move(document);
    cached->lastUse = ++uses_;
  }

  void Forget(const std::string& hostPath) {
    std::lock_guard lock(mutex_);
    std::erase_if(files_, [&](const CachedFile& file) { return file.hostPath == hostPath; });
  }

  void ForgetAll() {
    std::lock_guard lock(mutex_);
    files_.clear();
    uses_ = 0;
  }

 private:
  CachedFile* Find(const std::string& hostPath) {
    const auto it = std::find_if(files_.begin(), files_.end(),
                                 [&](const CachedFile& file) { return file.hostPath == hostPath; });
    return it == files_.end() ? nullptr : &*it;
  }

  // The caller holds mutex_. Erasing and appending move the vector's elements, so pointers from an
  // earlier Find are no longer valid after this call. With eight entries last used at 3 to 10, the
  // one at 3 goes.
  CachedFile& NewEntry(const std::string& hostPath) {
    if (files_.size() >= kCachedFiles) {
      files_.erase(std::min_element(files_.begin(), files_.end(),
                                    [](const auto& a, const auto& b) { return a.lastUse < b.lastUse; }));
    }
    return files_.emplace_back(CachedFile{hostPath, {}, nullptr, 0});
  }

  std::mutex mutex_;
  std::vector<CachedFile> files_;
  unsigned long long uses_ = 0;
};

ProfileCache& TheCache() {
  static ProfileCache cache;
  return cache;
}

}  // namespace

ProfileRead CachedProfile(const std::string& hostPath) {
  struct stat status {};
  return TheCache().Get(hostPath, stat(hostPath.c_str(), &status) == 0 ? &status : nullptr);
}

ProfileRead CachedProfile(const std::string& hostPath, const struct stat* status) {
  return TheCache().Get(hostPath, status);
}

std::shared_ptr<const ProfileDocument> CurrentCopy(const std::string& hostPath, const struct stat& status) {
  return TheCache().Current(hostPath, status);
}

std::shared_ptr<ProfileDocument> TakeCopyToChange(const std::string& hostPath, const struct stat& status) {
  return TheCache().Take(hostPath, status);
}

void KeepProfile(const std::string& hostPath, const FileStamp& stamp,
                 std::shared_ptr<ProfileDocument> document) {
  // Moving the pointer adds no owner. A caller that keeps a share of its own makes a later Take
  // return null, since that needs a use count of 1.
  TheCache().Keep(hostPath, stamp, std::move(document));
}

void ForgetProfile(const std::string& hostPath) { TheCache().Forget(hostPath); }

void ForgetAllProfiles() { TheCache().ForgetAll(); }
const StateReset kProfileCacheReset(&ForgetAllProfiles);

}  // namespace platform::profile
