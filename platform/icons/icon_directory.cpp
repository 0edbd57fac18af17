/*
 * Parses icon directories, chooses one image and packs it as an icon file of its own. Raw
 * directory bytes become entries, the best entry is picked from them, and its description is
 * written out in front of the image bytes. An icon file takes that whole path here, while group
 * directories differ in entry size and in what the locator means. Counts, sizes and offsets come
 * from the input, so a read that does not fit ends in nullopt.
 */
#include "platform/icons/icon_directory.h"

#include <cstdlib>

namespace platform {
namespace {

constexpr std::uint16_t kIconType = 1;  // 2 would be a cursor
constexpr int kUsualIconSize = 32;

int PixelsOf(std::uint8_t stored) { return stored == 0 ? 256 : stored; }

void PutU16(std::vector<std::uint8_t>& out, unsigned value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Low half first, to match ByteView: 0x00012345 is written as 45 23 01 00.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  PutU16(out, value & 0xFFFF);
  PutU16(out, value >> 16);
}

}  // namespace

std::optional<std::size_t> IconDirectoryCount(ByteView header) {
  const auto reserved = header.U16(0), type = header.U16(2), count = header.U16(4);
  if (!reserved || !type || !count || *reserved != 0 || *type != kIconType) return std::nullopt;
  return *count;
}

std::optional<std::vector<IconDirectoryEntry>> ReadIconDirectory(ByteView directory, std::size_t entrySize) {
  const auto count = IconDirectoryCount(directory);
  if (!count) return std::nullopt;
  std::vector<IconDirectoryEntry> entries;
  for (std::size_t i = 0; i < *count; ++i) {
    // With 16-byte entries, entry 2 starts at 6 + 2 * 16 = 38. Once this slice exists, the
    // unchecked reads below stay inside it, since the last one ends at byte 16, or at byte 14 for
    // a group entry.
    const auto entry = directory.Sub(kIconDirectoryHeaderSize + i * entrySize, entrySize);
    if (!entry) return std::nullopt;
    IconDirectoryEntry read;
    read.width = PixelsOf(*entry->U8(0));
    read.height = PixelsOf(*entry->U8(1));
    read.colorCount = *entry->U8(2);
    read.planes = *entry->U16(4);
    read.bitCount = *entry->U16(6);
    read.imageSize = *entry->U32(8);
    read.locator = entrySize == kIconFileEntrySize ? *entry->U32(12) : *entry->U16(12);
    entries.push_back(read);
  }
  return entries;
}

std::optional<IconDirectoryEntry> BestIconImage(const std::vector<IconDirectoryEntry>& entries) {
  std::optional<IconDirectoryEntry> best;
  int bestDistance = 0, bestBits = 0;
  for (const IconDirectoryEntry& entry : entries) {
    // 16 x 16 and 48 x 48 are both 32 away, so the depth decides between them.
    const int distance = std::abs(entry.width - kUsualIconSize) + std::abs(entry.height - kUsualIconSize);
    const int bits = entry.bitCount != 0 ? entry.bitCount : entry.colorCount;
    // Both comparisons are strict, so among equal entries the earliest in the directory wins.
    if (!best || distance < bestDistance || (distance == bestDistance && bits > bestBits)) {
      best = entry;
      bestDistance = distance;
      bestBits = bits;
    }
  }
  return best;
}

std::vector<std::uint8_t> SingleImageIconFile(const IconDirectoryEntry& entry,
                                              const std::vector<std::uint8_t>& image) {
  std::vector<std::uint8_t> out;
  PutU16(out, 0);
  PutU16(out, kIconType);
  PutU16(out, 1);
  // 256 does not fit a byte and becomes 0 here, which PixelsOf turns back into 256.
  out.push_back(static_cast<std::uint8_t>(entry.width & 0xFF));
  out.push_back(static_cast<std::uint8_t>(entry.height & 0xFF));
  out.push_back(static_cast<std::uint8_t>(entry.colorCount));
  out.push_back(0);
  PutU16(out, entry.planes);
  PutU16(out, entry.bitCount);
  PutU32(out, static_cast<std::uint32_t>(image.size()));
  // The image follows the header and the single entry directly, at offset 6 + 16 = 22.
  PutU32(out, kIconDirectoryHeaderSize + kIconFileEntrySize);
  out.insert(out.end(), image.begin(), image.end());
  return out;
}

std::optional<std::vector<std::uint8_t>> IconOfIconFile(const ByteSource& file) {
  const auto header = file.Read(0, kIconDirectoryHeaderSize);
  if (!header) return std::nullopt;
  const auto count = IconDirectoryCount(ByteView(*header));
  if (!count) return std::nullopt;
  // Read again from offset 0 because ReadIconDirectory expects the header too. The count has 16
  // bits, so this asks for at most 6 + 65535 * 16 = 1048566 bytes.
  const auto directory = file.Read(0, kIconDirectoryHeaderSize + *count * kIconFileEntrySize);
  if (!directory) return std::nullopt;
  const auto entries = ReadIconDirectory(ByteView(*directory), kIconFileEntrySize);
  if (!entries) return std::nullopt;
  const auto best = BestIconImage(*entries);
  if (!best || best->imageSize == 0 || best->imageSize > kMaxIconImageSize) return std::nullopt;
  const auto image = file.Read(best->locator, best->imageSize);
  if (!image) return std::nullopt;
  return SingleImageIconFile(*best, *image);
}

}  // namespace platform
