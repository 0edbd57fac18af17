#include "platform/profile/atomic_replace.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/dos/write_protection.h"
#include "platform/profile/replace_temporaries.h"

namespace platform::profile {
namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

std::error_code WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

// Gives the temporary file the mode and owner of the file it will replace.
// mkstemp already made it 0600, the mode of a new file.
std::error_code TakeOverAttributes(int fd, const std::string& hostPath) {
  struct stat old {};
  if (stat(hostPath.c_str(), &old) != 0) return errno == ENOENT ? std::error_code() : LastError();
  if (fchmod(fd, old.st_mode & 07777) != 0) return LastError();
  // Only a privileged writer may give the file back to another owner; for the
  // others the call fails harmlessly, as they own the file they replace.
  const int ignored = fchown(fd, old.st_uid, old.st_gid);
  (void)ignored;
  return {};
}

// The disk is set writing each megabyte as soon as it is written, while the
// rest is still being copied in, so that the flush at the end waits for the
// last part only. A file system that cannot start it early writes it all at
// the flush.
constexpr off_t kWritebackBytes = off_t{1} << 20;

std::error_code FillAndFlush(int fd, const std::string& hostPath, std::span<const std::string_view> pieces) {
  off_t written = 0;
  off_t queued = 0;
  for (std::string_view piece : pieces) {
    while (!piece.empty()) {
      const std::string_view part = piece.substr(0, static_cast<std::size_t>(kWritebackBytes));
      if (auto error = WriteAll(fd, part)) return error;
      piece.remove_prefix(part.size());
      written += static_cast<off_t>(part.size());
      if (written - queued < kWritebackBytes) continue;
      sync_file_range(fd, queued, written - queued, SYNC_FILE_RANGE_WRITE);
      queued = written;
    }
  }
  if (auto error = TakeOverAttributes(fd, hostPath)) return error;
  if (fsync(fd) != 0) return LastError();
  return {};
}

// Makes the rename itself durable.
void SyncDirectory(const std::string& directory) {
  const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

std::string FolderOf(const std::string& hostPath) {
  const std::filesystem::path folder = std::filesystem::path(hostPath).parent_path();
  return folder.empty() ? "." : folder.string();
}

std::error_code ReplaceFileAtomically(const std::string& hostPath, std::string_view bytes,
                                      struct stat* replaced) {
  return ReplaceFileAtomically(hostPath, std::span(&bytes, 1), replaced);
}

std::error_code ReplaceFileAtomically(const std::string& hostPath, std::span<const std::string_view> pieces,
                                      struct stat* replaced) {
  // A rename needs only the folder's permission; a write-protected file must
  // still refuse the write, as writing it in place would.
  if (auto protection = WriteProtection(hostPath)) return protection;
  const std::string directory = FolderOf(hostPath);
  RemoveStaleTemporaries(directory);
  std::string temporary = TemporaryPattern(directory, std::filesystem::path(hostPath).filename().string());
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return LastError();
  // Held until the temporary is renamed or removed: it tells a live write from
  // what a killed one left.
  flock(fd, LOCK_EX | LOCK_NB);
  std::error_code error = FillAndFlush(fd, hostPath, pieces);
  if (!error && rename(temporary.c_str(), hostPath.c_str()) != 0) error = LastError();
  // Taken after the rename, which changes the file's status time. A status
  // that cannot be taken is left empty, which no file matches.
  if (!error && replaced && fstat(fd, replaced) != 0) *replaced = {};
  if (error) unlink(temporary.c_str());
  if (close(fd) != 0 && !error) error = LastError();
  if (error) return error;
  SyncDirectory(directory);
  return {};
}

}  // namespace platform::profile
