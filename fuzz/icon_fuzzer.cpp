// The icon reader on any bytes, as a program or icon file, also as the start
// of a large sparse file whose rest reads as zeros: no fault, no image larger
// than an icon may claim, and what comes out is a one-image icon file whose
// image lies inside it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/icons/byte_source.h"
#include "platform/icons/byte_view.h"
#include "platform/icons/icon_directory.h"
#include "platform/icons/pe_icons.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

// The input's bytes, followed by zeros up to size, as a sparse file reads.
class SparseBytes : public platform::ByteSource {
 public:
  SparseBytes(const std::uint8_t* data, std::size_t length, std::uint64_t size)
      : data_(data), length_(length), size_(size) {}

  std::optional<std::vector<std::uint8_t>> Read(std::uint64_t offset, std::size_t length) const override {
    if (offset > size_ || length > size_ - offset) return std::nullopt;
    std::vector<std::uint8_t> bytes(length);
    if (offset < length_) {
      const std::size_t held = std::min<std::uint64_t>(length, length_ - offset);
      std::copy_n(data_ + offset, held, bytes.begin());
    }
    return bytes;
  }

 private:
  const std::uint8_t* data_;
  std::size_t length_;
  std::uint64_t size_;
};

void CheckIcon(const std::optional<std::vector<std::uint8_t>>& icon) {
  if (!icon) return;
  const platform::ByteView view(*icon);
  Check(platform::IconDirectoryCount(view) == 1);
  const auto entries = platform::ReadIconDirectory(view, platform::kIconFileEntrySize);
  Check(entries && entries->size() == 1);
  const platform::IconDirectoryEntry& entry = entries->front();
  Check(entry.imageSize <= platform::kMaxIconImageSize);
  Check(view.Sub(entry.locator, entry.imageSize).has_value());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::uint64_t kSparseSize = std::uint64_t{4} << 30;
  for (const std::uint64_t fileSize : {std::uint64_t{size}, kSparseSize}) {
    const SparseBytes file(data, size, fileSize);
    CheckIcon(platform::FirstIconOfPeFile(file));
    CheckIcon(platform::IconOfIconFile(file));
  }
  return 0;
}
