#pragma once
// Bounds-checked little-endian reads from a block of bytes, for parsing file
// formats whose offsets come from the file itself and cannot be trusted.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace platform {

class ByteView {
 public:
  ByteView() = default;
  explicit ByteView(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::optional<std::uint8_t> U8(std::size_t offset) const {
    if (offset >= bytes_.size()) return std::nullopt;
    return bytes_[offset];
  }
  std::optional<std::uint16_t> U16(std::size_t offset) const {
    const auto part = Sub(offset, 2);
    if (!part) return std::nullopt;
    return static_cast<std::uint16_t>(part->bytes_[0] | part->bytes_[1] << 8);
  }
  std::optional<std::uint32_t> U32(std::size_t offset) const {
    const auto part = Sub(offset, 4);
    if (!part) return std::nullopt;
    return static_cast<std::uint32_t>(*part->U16(0)) | static_cast<std::uint32_t>(*part->U16(2)) << 16;
  }
  // The length bytes at offset, or nullopt when they do not all lie inside.
  std::optional<ByteView> Sub(std::size_t offset, std::size_t length) const {
    if (offset > bytes_.size() || length > bytes_.size() - offset) return std::nullopt;
    return ByteView(bytes_.subspan(offset, length));
  }

 private:
  std::span<const std::uint8_t> bytes_;
};

}  // namespace platform
