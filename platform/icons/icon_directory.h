#pragma once
// Icons as Windows stores them: a directory of images of one picture in several
// sizes and colour depths, in an icon file (.ico) or as a group resource of a
// program. An icon is handed on as a one-image icon file, which image readers
// take as it is.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/icons/byte_source.h"
#include "platform/icons/byte_view.h"

namespace platform {

// One entry of an icon directory: the image's description and where it is.
struct IconDirectoryEntry {
  int width = 0;  // pixels; 256 is stored as 0
  int height = 0;
  int colorCount = 0;
  int planes = 0;
  int bitCount = 0;
  std::uint32_t imageSize = 0;
  std::uint32_t locator = 0;  // file offset (icon files) or resource id (groups)
};

// Entry sizes: 16 bytes in icon files, 14 in a program's group resources.
inline constexpr std::size_t kIconFileEntrySize = 16;
inline constexpr std::size_t kIconGroupEntrySize = 14;
inline constexpr std::size_t kIconDirectoryHeaderSize = 6;

// The most an icon's image (or a program's group of icons) may claim. The largest
// real ones, 256 x 256 at 32 bits with their mask, are about 270 KB; a claim above
// this is a broken or hostile file, refused before anything is read or allocated.
inline constexpr std::uint32_t kMaxIconImageSize = 4 << 20;

// The number of entries of a directory whose first bytes are header (at least
// the 6 of its header); nullopt when it is not an icon directory.
std::optional<std::size_t> IconDirectoryCount(ByteView header);

// The entries of a directory; nullopt when it is not one or is cut short.
std::optional<std::vector<IconDirectoryEntry>> ReadIconDirectory(ByteView directory, std::size_t entrySize);

// The entry Windows would show at the usual icon size, 32 x 32: the nearest in
// size, then the one with the most colours. nullopt for an empty directory.
std::optional<IconDirectoryEntry> BestIconImage(const std::vector<IconDirectoryEntry>& entries);

// An icon file holding this one image (a device-independent bitmap with its
// mask, or PNG).
std::vector<std::uint8_t> SingleImageIconFile(const IconDirectoryEntry& entry,
                                              const std::vector<std::uint8_t>& image);

// The icon of an icon file, as a one-image icon file; nullopt when the source is
// not an icon file, or the chosen image lies outside it or is larger than an
// image may claim.
std::optional<std::vector<std::uint8_t>> IconOfIconFile(const ByteSource& file);

}  // namespace platform
