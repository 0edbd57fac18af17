#include "platform/profile/file_content.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace platform::profile {
namespace {

long long Nanoseconds(const timespec& time) {
  return static_cast<long long>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

std::error_code LastError() { return {errno, std::generic_category()}; }

// Reads to the end of the file, which may have grown since its size was taken,
// straight into bytes: a byte more than expected is asked for, so that the
// read that finds the end needs no second one.
std::error_code ReadAll(int fd, std::string& bytes, std::size_t expectedSize) {
  std::size_t filled = 0;
  bytes.resize(expectedSize + 1);
  for (;;) {
    if (filled == bytes.size()) bytes.resize(bytes.size() * 2);
    const ssize_t got = read(fd, bytes.data() + filled, bytes.size() - filled);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      bytes.clear();
      return LastError();
    }
    filled += static_cast<std::size_t>(got);
  }
  bytes.resize(filled);
  return {};
}

}  // namespace

FileStamp StampOf(const struct stat& status) {
  return {status.st_dev, status.st_ino, status.st_size, Nanoseconds(status.st_mtim),
          Nanoseconds(status.st_ctim)};
}

std::error_code ReadFileContent(const std::string& hostPath, FileContent& content) {
  // Non-blocking, so that opening a FIFO does not wait for a writer; only regular
  // files are read, as a device could be endless.
  const int fd = open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return LastError();
  struct stat status {};
  std::error_code error;
  if (fstat(fd, &status) != 0)
    error = LastError();
  else if (S_ISDIR(status.st_mode))
    error = std::make_error_code(std::errc::is_a_directory);
  else if (!S_ISREG(status.st_mode))
    error = std::make_error_code(std::errc::invalid_argument);
  else
    error = ReadAll(fd, content.bytes, static_cast<std::size_t>(status.st_size));
  close(fd);
  content.stamp = StampOf(status);
  return error;
}

}  // namespace platform::profile
