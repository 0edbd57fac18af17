#include "platform/icons/pe_icons.h"

#include <utility>

#include "platform/icons/byte_view.h"
#include "platform/icons/icon_directory.h"

namespace platform {
namespace {

constexpr std::uint16_t kMzSignature = 0x5A4D;      // "MZ"
constexpr std::uint32_t kPeSignature = 0x00004550;  // "PE\0\0"
constexpr std::size_t kDosHeaderSize = 64;
constexpr std::size_t kNewHeaderOffsetField = 0x3C;
constexpr std::size_t kCoffHeaderSize = 20;
constexpr std::uint16_t kPe32Magic = 0x10B;
constexpr std::uint16_t kPe32PlusMagic = 0x20B;
constexpr std::size_t kPe32DirectoryCountField = 92;
constexpr std::size_t kPe32PlusDirectoryCountField = 108;
constexpr std::size_t kSectionHeaderSize = 40;
constexpr std::uint32_t kResourceDirectoryIndex = 2;
constexpr std::uint32_t kRtIcon = 3;
constexpr std::uint32_t kRtGroupIcon = 14;
constexpr std::uint32_t kSubdirectoryFlag = 0x80000000;

struct Section {
  std::uint32_t virtualAddress, rawSize, rawOffset;
};

// What the headers say about where things are: the sections and the RVA of the
// resource tree.
struct PeLayout {
  std::vector<Section> sections;
  std::uint32_t resourceRva = 0;
};

std::optional<PeLayout> ReadLayout(const ByteSource& file) {
  const auto dosBytes = file.Read(0, kDosHeaderSize);
  if (!dosBytes) return std::nullopt;
  const ByteView dos(*dosBytes);
  if (*dos.U16(0) != kMzSignature) return std::nullopt;
  const std::uint32_t peOffset = *dos.U32(kNewHeaderOffsetField);

  const auto coffBytes = file.Read(peOffset, 4 + kCoffHeaderSize);
  if (!coffBytes) return std::nullopt;
  const ByteView coff(*coffBytes);
  if (*coff.U32(0) != kPeSignature) return std::nullopt;
  const std::uint16_t sectionCount = *coff.U16(4 + 2), optionalSize = *coff.U16(4 + 16);

  const std::uint64_t optionalOffset = std::uint64_t{peOffset} + 4 + kCoffHeaderSize;
  const auto headerBytes = file.Read(optionalOffset, optionalSize + sectionCount * kSectionHeaderSize);
  if (!headerBytes) return std::nullopt;
  const ByteView headers(*headerBytes);
  const auto magic = headers.U16(0);
  if (!magic || (*magic != kPe32Magic && *magic != kPe32PlusMagic)) return std::nullopt;
  const std::size_t countField =
      *magic == kPe32Magic ? kPe32DirectoryCountField : kPe32PlusDirectoryCountField;
  const auto directoryCount = headers.U32(countField);
  const auto resourceRva = headers.U32(countField + 4 + kResourceDirectoryIndex * 8);
  const std::size_t resourceFieldEnd = countField + 4 + (kResourceDirectoryIndex + 1) * 8;
  if (!directoryCount || *directoryCount <= kResourceDirectoryIndex || resourceFieldEnd > optionalSize ||
      !resourceRva || *resourceRva == 0) {
    return std::nullopt;
  }

  PeLayout layout;
  layout.resourceRva = *resourceRva;
  for (std::size_t i = 0; i < sectionCount; ++i) {
    const ByteView header = *headers.Sub(optionalSize + i * kSectionHeaderSize, kSectionHeaderSize);
    layout.sections.push_back({*header.U32(12), *header.U32(16), *header.U32(20)});
  }
  return layout;
}

// Where an RVA lies in the file: its offset and how many bytes of its section
// follow it on disk.
std::optional<std::pair<std::uint64_t, std::uint32_t>> FileOffsetOf(const PeLayout& layout,
                                                                    std::uint32_t rva) {
  for (const Section& section : layout.sections) {
    if (rva < section.virtualAddress || rva - section.virtualAddress >= section.rawSize) continue;
    const std::uint32_t into = rva - section.virtualAddress;
    return std::pair{std::uint64_t{section.rawOffset} + into, section.rawSize - into};
  }
  return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> ReadAtRva(const ByteSource& file, const PeLayout& layout,
                                                   std::uint32_t rva, std::uint32_t length) {
  const auto place = FileOffsetOf(layout, rva);
  if (!place || length > place->second) return std::nullopt;
  return file.Read(place->first, length);
}

// The three levels of the resource tree (type, name, language), read from the
// file as they are walked: the section holding the tree may also hold large
// resources. The tree's offsets count from its start and stay inside its section.
class ResourceTree {
 public:
  ResourceTree(const ByteSource& file, std::uint64_t start, std::uint32_t length)
      : file_(file), start_(start), length_(length) {}

  // Follows a type and a name (the first when none is given) down to the data
  // of the first language: the data's RVA and size.
  std::optional<std::pair<std::uint32_t, std::uint32_t>> Data(std::uint32_t type,
                                                              std::optional<std::uint32_t> name) const {
    auto offset = Find(0, type);
    if (!offset || !(*offset & kSubdirectoryFlag)) return std::nullopt;
    offset = Find(*offset & ~kSubdirectoryFlag, name);
    if (!offset || !(*offset & kSubdirectoryFlag)) return std::nullopt;
    offset = Find(*offset & ~kSubdirectoryFlag, std::nullopt);
    if (!offset || (*offset & kSubdirectoryFlag)) return std::nullopt;
    const auto entry = Read(*offset, 8);
    if (!entry) return std::nullopt;
    const ByteView data(*entry);
    return std::pair{*data.U32(0), *data.U32(4)};
  }

 private:
  std::optional<std::vector<std::uint8_t>> Read(std::uint32_t offset, std::size_t length) const {
    if (offset > length_ || length > length_ - offset) return std::nullopt;
    return file_.Read(start_ + offset, length);
  }

  // The offset word of a directory's entry with this id, or of its first entry
  // (named entries come first, then ids in ascending order).
  std::optional<std::uint32_t> Find(std::uint32_t directory, std::optional<std::uint32_t> id) const {
    const auto header = Read(directory, 16);
    if (!header) return std::nullopt;
    const std::size_t count = std::size_t{*ByteView(*header).U16(12)} + *ByteView(*header).U16(14);
    const auto entries = Read(directory + 16, count * 8);
    if (!entries) return std::nullopt;
    const ByteView view(*entries);
    for (std::size_t i = 0; i < count; ++i) {
      if (!id || *view.U32(i * 8) == *id) return *view.U32(i * 8 + 4);
    }
    return std::nullopt;
  }

  const ByteSource& file_;
  std::uint64_t start_;
  std::uint32_t length_;
};

// The bytes of the resource of a type and name (the first when none is given),
// in its first language; nothing when it claims more than an icon may.
std::optional<std::vector<std::uint8_t>> ResourceBytes(const ByteSource& file, const PeLayout& layout,
                                                       const ResourceTree& tree, std::uint32_t type,
                                                       std::optional<std::uint32_t> name) {
  const auto data = tree.Data(type, name);
  if (!data || data->second > kMaxIconImageSize) return std::nullopt;
  return ReadAtRva(file, layout, data->first, data->second);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> FirstIconOfPeFile(const ByteSource& file) {
  const auto layout = ReadLayout(file);
  if (!layout) return std::nullopt;
  const auto treePlace = FileOffsetOf(*layout, layout->resourceRva);
  if (!treePlace) return std::nullopt;
  const ResourceTree tree(file, treePlace->first, treePlace->second);

  const auto groupBytes = ResourceBytes(file, *layout, tree, kRtGroupIcon, std::nullopt);
  if (!groupBytes) return std::nullopt;
  const auto entries = ReadIconDirectory(ByteView(*groupBytes), kIconGroupEntrySize);
  if (!entries) return std::nullopt;
  const auto best = BestIconImage(*entries);
  if (!best) return std::nullopt;

  const auto image = ResourceBytes(file, *layout, tree, kRtIcon, best->locator);
  if (!image) return std::nullopt;
  return SingleImageIconFile(*best, *image);
}

}  // namespace platform
