/*
 * Makes one random cookie per listening address, gives it to libICE for the manager's side and
 * publishes it in the user's authority file for the clients' side. The constructor does all three
 * in that order, and the destructor takes the entries out again. Both change the file through
 * RewriteFile, which works under the file's lock and replaces the file whole, so that other
 * programs' entries are carried over.
 */
#include "session_manager/ice_authority.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace session_manager {
namespace {

constexpr const char* kAuthName = "MIT-MAGIC-COOKIE-1";
constexpr int kCookieLength = 16;

struct FreeEntry {
  void operator()(IceAuthFileEntry* entry) const { IceFreeAuthFileEntry(entry); }
};
using EntryPointer = std::unique_ptr<IceAuthFileEntry, FreeEntry>;

// Holds the authority file's lock for a scope.
class FileLock {
 public:
  // Up to 10 tries, 2 seconds apart, so construction can block for a while; a lock older than 600
  // seconds counts as abandoned. The name is kept as a pointer and must outlive the lock.
  explicit FileLock(const char* file) : file_(file) {
    constexpr int kRetries = 10, kTimeoutSeconds = 2, kStaleSeconds = 600;
    locked_ = IceLockAuthFile(file, kRetries, kTimeoutSeconds, kStaleSeconds) == IceAuthLockSuccess;
  }
  ~FileLock() {
    if (locked_) IceUnlockAuthFile(file_);
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  bool locked() const { return locked_; }

 private:
  const char* file_;
  bool locked_ = false;
};

}  // namespace

IceAuthority::IceAuthority(int listenerCount, IceListenObj* listeners) {
  for (int i = 0; i < listenerCount; ++i) {
    char* networkId = IceGetListenConnectionString(listeners[i]);
    char* cookie = IceGenerateMagicCookie(kCookieLength);
    // The cookie is raw bytes that may include zeros, so its length is given explicitly. Both
    // protocols share it: two listeners make four entries.
    for (const char* protocol : {"ICE", "XSMP"})
      cookies_.push_back({protocol, networkId, std::string(cookie, kCookieLength)});
    std::free(cookie);
    std::free(networkId);
  }
  // The entries point into the strings of cookies_, so they are built only once it has stopped
  // growing; a reallocation would move those strings.
  std::vector<IceAuthDataEntry> entries;
  for (auto& cookie : cookies_)
    entries.push_back({cookie.protocol.data(), cookie.networkId.data(), const_cast<char*>(kAuthName),
                       static_cast<unsigned short>(cookie.data.size()), cookie.data.data()});
  IceSetPaAuthData(static_cast<int>(entries.size()), entries.data());
  RewriteFile(true);
}

IceAuthority::~IceAuthority() {
  try {
    RewriteFile(false);
  } catch (const std::exception&) {
    // The cookies of an ended manager open nothing; a file left as it was is harmless.
  }
}

void IceAuthority::RewriteFile(bool keepOurs) const {
  const char* file = IceAuthFileName();
  if (file == nullptr) throw std::runtime_error("no ICE authority file name (HOME is not set)");
  FileLock lock(file);
  if (!lock.locked()) throw std::runtime_error(std::string("cannot lock ") + file);

  std::vector<EntryPointer> others;
  if (FILE* in = std::fopen(file, "rb")) {
    while (EntryPointer entry{IceReadAuthFileEntry(in)}) {
      bool ours = false;
      // Matching by address alone also drops an entry left by an earlier run on the same address,
      // which would otherwise stand beside the new cookie.
      for (const auto& cookie : cookies_) ours = ours || cookie.networkId == entry->network_id;
      if (!ours) others.push_back(std::move(entry));  // our own entries are freed here
    }
    std::fclose(in);
  }

  const std::string temporary = std::string(file) + ".kavelto-" + std::to_string(getpid());
  // With this mask the file is created with mode 0600, so the cookies are never readable by
  // others. The mask belongs to the whole process and is put back at once.
  const mode_t previousMask = umask(077);
  FILE* out = std::fopen(temporary.c_str(), "wb");
  umask(previousMask);
  if (out == nullptr) throw std::runtime_error("cannot write " + temporary);
  bool written = true;
  // The write stands before && so that it runs even after a failure, while written stays false.
  for (const auto& entry : others) written = IceWriteAuthFileEntry(out, entry.get()) && written;
  if (keepOurs) {
    for (const auto& cookie : cookies_) {
      IceAuthFileEntry entry{};
      entry.protocol_name = const_cast<char*>(cookie.protocol.c_str());
      entry.network_id = const_cast<char*>(cookie.networkId.c_str());
      entry.auth_name = const_cast<char*>(kAuthName);
      entry.auth_data_length = static_cast<unsigned short>(cookie.data.size());
      entry.auth_data = const_cast<char*>(cookie.data.data());
      written = IceWriteAuthFileEntry(out, &entry) && written;
    }
  }
  // The data must be on disk before the rename gives it the real name; until then the old file
  // stays intact.
  written = std::fflush(out) == 0 && fsync(fileno(out)) == 0 && written;
  std::fclose(out);
  if (!written || std::rename(temporary.c_str(), file) != 0) {
    std::remove(temporary.c_str());
    throw std::runtime_error(std::string("cannot write ") + file);
  }
}

}  // namespace session_manager
