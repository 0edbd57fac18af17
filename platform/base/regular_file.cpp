#include "platform/base/regular_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform {
namespace {

long long Nanoseconds(const timespec& time) {
  return static_cast<long long>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

std::error_code LastError() { return {errno, std::generic_category()}; }

std::error_code TooLarge() { return std::make_error_code(std::errc::file_too_large); }

// Reads to the end of the file straight into bytes: a byte more than expected
// is asked for, so that the read that finds the end needs no second one.
std::error_code ReadAll(int fd, std::string& bytes, std::size_t expectedSize, std::size_t maxBytes) {
  if (expectedSize > maxBytes) return TooLarge();
  std::size_t filled = 0;
  bytes.resize(expectedSize + 1);
  for (;;) {
    if (filled == bytes.size()) {
      if (filled > maxBytes) return TooLarge();
      bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
    }
    const ssize_t got = read(fd, bytes.data() + filled, bytes.size() - filled);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    filled += static_cast<std::size_t>(got);
  }
  if (filled > maxBytes) return TooLarge();
  bytes.resize(filled);
  return {};
}

}  // namespace

FileStamp StampOf(const struct stat& status) {
  return {status.st_dev, status.st_ino, status.st_size, Nanoseconds(status.st_mtim),
          Nanoseconds(status.st_ctim)};
}

std::error_code OpenRegularFile(const std::string& hostPath, OwnedFd& fd, struct stat& status) {
  fd = OwnedFd(open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (!fd.IsOpen()) return LastError();
  std::error_code error;
  if (fstat(fd.Get(), &status) != 0)
    error = LastError();
  else if (S_ISDIR(status.st_mode))
    error = std::make_error_code(std::errc::is_a_directory);
  else if (!S_ISREG(status.st_mode))
    error = std::make_error_code(std::errc::invalid_argument);
  if (error) fd = OwnedFd();
  return error;
}

std::error_code ReadRegularFile(const std::string& hostPath, std::size_t maxBytes,
                                RegularFileContent& content) {
  OwnedFd fd;
  struct stat status {};
  std::error_code error = OpenRegularFile(hostPath, fd, status);
  if (!error) {
    content.stamp = StampOf(status);
    error = ReadAll(fd.Get(), content.bytes, static_cast<std::size_t>(status.st_size), maxBytes);
  }
  if (error) content.bytes.clear();
  return error;
}

}  // namespace platform
