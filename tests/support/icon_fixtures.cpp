/*
 * Builds icon files and resource-only programs byte by byte in little-endian order. IconFile
 * writes a directory followed by the images, and PeFileWithIcons puts headers in front of the
 * section made by ResourceSection. Both share AppendEntryHead, since their directory entries
 * differ only in the last field. Offsets are computed before the data is written, so the size
 * constants must match what the writers emit.
 */
#include "tests/support/icon_fixtures.h"

#include <cstddef>

namespace kavelto::testing {
namespace {

// Writes the low byte first, so 0x1234 becomes 34 12. The buffer grows with zeros up to the field,
// which lets callers write out of order and leave out fields that are zero.
void Put16(Bytes& out, std::size_t at, unsigned value) {
  if (out.size() < at + 2) out.resize(at + 2);
  out[at] = static_cast<std::uint8_t>(value);
  out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void Put32(Bytes& out, std::size_t at, std::uint32_t value) {
  Put16(out, at, value & 0xFFFF);
  Put16(out, at + 2, value >> 16);
}

void Append16(Bytes& out, unsigned value) { Put16(out, out.size(), value); }
void Append32(Bytes& out, std::uint32_t value) { Put32(out, out.size(), value); }

// The first 12 bytes of an icon directory entry, shared by files and groups.
void AppendEntryHead(Bytes& out, const FixtureImage& image) {
  // The size fields are one byte wide, so a width of 256 is stored as 0, the icon format's way of
  // writing 256.
  out.push_back(static_cast<std::uint8_t>(image.width & 0xFF));
  out.push_back(static_cast<std::uint8_t>(image.height & 0xFF));
  out.push_back(0);
  out.push_back(0);
  Append16(out, 1);
  Append16(out, static_cast<unsigned>(image.bitCount));
  Append32(out, static_cast<std::uint32_t>(image.data.size()));
}

void AppendDirectoryHeader(Bytes& out, std::size_t count) {
  Append16(out, 0);
  Append16(out, 1);
  Append16(out, static_cast<unsigned>(count));
}

// The section lies at 0x200 in the file but at 0x1000 in memory. Data entries hold memory
// addresses, while the directories inside the section use offsets from its start.
constexpr std::uint32_t kSectionRva = 0x1000;
constexpr std::size_t kSectionFileOffset = 0x200;
// This bit in an entry's offset says that it leads to another directory rather than to a data
// entry.
constexpr std::uint32_t kSubdirectory = 0x80000000;

// A resource section: root (types 3 and 14), a directory per type, one per
// name with a single language, the data entries, then the data.
Bytes ResourceSection(const std::vector<FixtureGroup>& groups) {
  std::vector<Bytes> icons;
  std::vector<Bytes> groupData;
  for (const auto& group : groups) {
    Bytes directory;
    AppendDirectoryHeader(directory, group.images.size());
    for (const auto& image : group.images) {
      icons.push_back(image.data);
      AppendEntryHead(directory, image);
      // The size after push_back is the image's resource id, counted from 1 across all groups. It
      // takes 2 bytes where an icon file has a 4-byte offset, so a group entry is 14 bytes long,
      // not 16.
      Append16(directory, static_cast<unsigned>(icons.size()));
    }
    groupData.push_back(directory);
  }

  // Directories take 16 bytes plus 8 per entry, and data entries 16. One group with two images
  // gives names 3, iconTypeDir 32, groupTypeDir 64, languageDirs 88, dataEntries 160 and data 208.
  const std::size_t names = icons.size() + groups.size();
  const std::size_t iconTypeDir = 16 + 2 * 8;
  const std::size_t groupTypeDir = iconTypeDir + 16 + icons.size() * 8;
  const std::size_t languageDirs = groupTypeDir + 16 + groups.size() * 8;
  const std::size_t dataEntries = languageDirs + names * 24;
  std::size_t data = dataEntries + names * 16;

  Bytes out;
  auto directory = [&](std::size_t at, std::size_t count) {
    // Only the count of numbered entries is written; the rest of the 16-byte header stays zero.
    Put16(out, at + 14, static_cast<unsigned>(count));
  };
  directory(0, 2);
  Put32(out, 16, 3);
  Put32(out, 20, kSubdirectory | iconTypeDir);
  Put32(out, 24, 14);
  Put32(out, 28, kSubdirectory | groupTypeDir);
  directory(iconTypeDir, icons.size());
  directory(groupTypeDir, groups.size());

  std::size_t name = 0;
  // Fills one name's path: type entry, language directory, data entry, content. The shared name
  // and data counters advance with each call, so each name must be written exactly once.
  auto leaf = [&](std::size_t typeEntry, std::uint32_t id, const Bytes& content) {
    const std::size_t language = languageDirs + name * 24, entry = dataEntries + name * 16;
    Put32(out, typeEntry, id);
    Put32(out, typeEntry + 4, kSubdirectory | language);
    directory(language, 1);
    Put32(out, language + 16, 0x409);
    Put32(out, language + 20, static_cast<std::uint32_t>(entry));
    // An address, not an offset: data at 208 in the section becomes 0x10D0.
    Put32(out, entry, kSectionRva + static_cast<std::uint32_t>(data));
    Put32(out, entry + 4, static_cast<std::uint32_t>(content.size()));
    // The first call has written only part of the tables, so they are padded to their full length
    // before content is inserted behind them.
    if (out.size() < data) out.resize(data);
    out.insert(out.begin() + static_cast<std::ptrdiff_t>(data), content.begin(), content.end());
    data += content.size();
    ++name;
  };
  // Icons go before groups, and both by ascending id, as resource directories are sorted.
  for (std::size_t i = 0; i < icons.size(); ++i) {
    leaf(iconTypeDir + 16 + i * 8, static_cast<std::uint32_t>(i + 1), icons[i]);
  }
  for (std::size_t i = 0; i < groups.size(); ++i) leaf(groupTypeDir + 16 + i * 8, groups[i].id, groupData[i]);
  return out;
}

}  // namespace

Bytes SolidIconImage(int width, int height, std::uint32_t argb) {
  Bytes out;
  Append32(out, 40);
  Append32(out, static_cast<std::uint32_t>(width));
  Append32(out, static_cast<std::uint32_t>(height * 2));  // colour rows, then mask rows
  Append16(out, 1);
  Append16(out, 32);
  // Fills the rest of the 40-byte header with zeros before the pixels start.
  out.resize(40);
  for (int i = 0; i < width * height; ++i) Append32(out, argb);
  // Mask rows hold one bit per pixel, rounded up to 4 bytes: a width of 16 gives 4 bytes and 40
  // gives 8.
  const int maskRowBytes = (width + 31) / 32 * 4;
  out.resize(out.size() + static_cast<std::size_t>(maskRowBytes * height), 0);
  return out;
}

Bytes IconFile(const std::vector<FixtureImage>& images) {
  Bytes out;
  AppendDirectoryHeader(out, images.size());
  // Image data starts after the 6-byte header and 16 bytes per entry, so with two images the first
  // lies at 38.
  std::size_t offset = 6 + images.size() * 16;
  for (const auto& image : images) {
    AppendEntryHead(out, image);
    Append32(out, static_cast<std::uint32_t>(offset));
    offset += image.data.size();
  }
  for (const auto& image : images) out.insert(out.end(), image.data.begin(), image.data.end());
  return out;
}

Bytes PeFileWithIcons(const std::vector<FixtureGroup>& groups, PeKind kind) {
  const Bytes section = ResourceSection(groups);
  const bool plus = kind == PeKind::Pe32Plus;
  const std::size_t pe = 0x40, optional = pe + 24;
  const std::size_t optionalSize = plus ? 240 : 224;
  const std::size_t countField = optional + (plus ? 108 : 92);
  const std::size_t sectionTable = optional + optionalSize;

  // The headers fill exactly 0x200 bytes, so the section appended last lands at the offset its
  // table entry names. The section table entry ends at 352 for Pe32 and 368 for Pe32Plus, well
  // inside.
  Bytes out(kSectionFileOffset, 0);
  Put16(out, 0, 0x5A4D);
  Put32(out, 0x3C, pe);
  Put32(out, pe, 0x00004550);
  Put16(out, pe + 4, plus ? 0x8664 : 0x14C);
  Put16(out, pe + 6, 1);
  Put16(out, pe + 20, static_cast<unsigned>(optionalSize));
  Put16(out, optional, plus ? 0x20B : 0x10B);
  Put32(out, countField, 16);
  // Data directory entries are 8 bytes each and follow the count; index 2 is the resource
  // directory.
  Put32(out, countField + 4 + 2 * 8, kSectionRva);
  Put32(out, countField + 4 + 2 * 8 + 4, static_cast<std::uint32_t>(section.size()));
  const char name[] = ".rsrc";
  for (std::size_t i = 0; i < 5; ++i) out[sectionTable + i] = static_cast<std::uint8_t>(name[i]);
  Put32(out, sectionTable + 8, static_cast<std::uint32_t>(section.size()));
  Put32(out, sectionTable + 12, kSectionRva);
  Put32(out, sectionTable + 16, static_cast<std::uint32_t>(section.size()));
  Put32(out, sectionTable + 20, kSectionFileOffset);
  out.insert(out.end(), section.begin(), section.end());
  return out;
}

}  // namespace kavelto::testing
