#include "platform/icons/extract_icon.h"

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/regular_file.h"
#include "platform/dos/dos_paths.h"
#include "platform/icons/byte_source.h"
#include "platform/icons/icon_directory.h"
#include "platform/icons/pe_icons.h"

namespace platform {
namespace {

// A regular file read with pread, so a file that shrinks while it is read gives
// short reads rather than a fault. Anything but a regular file reads as empty
// (platform/base/regular_file.h).
class FileBytes : public ByteSource {
 public:
  explicit FileBytes(const std::string& hostPath) {
    struct stat info {};
    if (!OpenRegularFile(hostPath, fd_, info)) size_ = static_cast<std::uint64_t>(info.st_size);
  }

  std::optional<std::vector<std::uint8_t>> Read(std::uint64_t offset, std::size_t length) const override {
    if (offset > size_ || length > size_ - offset) return std::nullopt;
    std::vector<std::uint8_t> bytes(length);
    std::size_t done = 0;
    while (done < length) {
      const ssize_t got =
          pread(fd_.Get(), bytes.data() + done, length - done, static_cast<off_t>(offset + done));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return std::nullopt;
      done += static_cast<std::size_t>(got);
    }
    return bytes;
  }

 private:
  OwnedFd fd_;
  std::uint64_t size_ = 0;  // 0 for anything that is not a readable regular file
};

}  // namespace

std::optional<std::vector<std::uint8_t>> ExtractIcon(std::string_view dosPath) {
  const auto hostPath = DosPathToHost(dosPath);
  if (!hostPath) return std::nullopt;
  const FileBytes file(*hostPath);
  if (auto icon = FirstIconOfPeFile(file)) return icon;
  return IconOfIconFile(file);
}

}  // namespace platform
