#pragma once
// Random access to the bytes of a file, read piece by piece: a program's
// headers and icons are a few kilobytes of a file that may be large.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // The length bytes at offset, or nullopt when the source does not hold them all.
  virtual std::optional<std::vector<std::uint8_t>> Read(std::uint64_t offset, std::size_t length) const = 0;
};

}  // namespace platform
