/*
 * Feeds icon files and PE programs built in memory to IconOfIconFile and FirstIconOfPeFile, and
 * files on disk to ExtractIcon. The readers get their input through a ByteSource, which lets the
 * tests serve cut, damaged or huge files without writing them. A found icon comes back as a
 * complete icon file with one image, which Unpack checks and takes apart for comparison.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <future>
#include <memory>
#include <thread>

#include "platform/dos/dos_paths.h"
#include "platform/dos/text_case.h"
#include "platform/icons/extract_icon.h"
#include "tests/support/temp_windows_dir.h"

#include "platform/icons/icon_directory.h"
#include "platform/icons/pe_icons.h"
#include "tests/support/icon_fixtures.h"

namespace {

using kavelto::testing::Bytes;
using kavelto::testing::FixtureGroup;
using kavelto::testing::FixtureImage;
using kavelto::testing::IconFile;
using kavelto::testing::PeFileWithIcons;
using kavelto::testing::PeKind;
using kavelto::testing::SolidIconImage;

class MemoryBytes : public platform::ByteSource {
 public:
  explicit MemoryBytes(Bytes bytes) : bytes_(std::move(bytes)) {}
  std::optional<Bytes> Read(std::uint64_t offset, std::size_t length) const override {
    // The order of the two tests matters: once offset is within the size, the subtraction cannot
    // wrap, while offset + length could. With 10 bytes, offset 8 and length 3, 3 is more than the
    // 2 left and the read is refused.
    if (offset > bytes_.size() || length > bytes_.size() - offset) return std::nullopt;
    return Bytes(bytes_.begin() + static_cast<std::ptrdiff_t>(offset),
                 bytes_.begin() + static_cast<std::ptrdiff_t>(offset + length));
  }

 private:
  Bytes bytes_;
};

// The parts of a one-image icon file.
struct SingleIcon {
  int width, height, bitCount;
  Bytes image;
};

// Also a check in itself: the expectations hold the icon to a 6-byte header, one 16-byte entry and
// then the image up to the end, hence the 22.
SingleIcon Unpack(const Bytes& file) {
  EXPECT_GE(file.size(), 22u);
  // The words are stored low byte first. They must read 0, then 1 for an icon, then 1 for the
  // number of images.
  const std::uint16_t header[3] = {static_cast<std::uint16_t>(file[0] | file[1] << 8),
                                   static_cast<std::uint16_t>(file[2] | file[3] << 8),
                                   static_cast<std::uint16_t>(file[4] | file[5] << 8)};
  EXPECT_EQ(header[0], 0);
  EXPECT_EQ(header[1], 1);
  EXPECT_EQ(header[2], 1);
  std::uint32_t size = 0, offset = 0;
  std::memcpy(&size, &file[14], 4);
  std::memcpy(&offset, &file[18], 4);
  EXPECT_EQ(offset, 22u);
  EXPECT_EQ(size, file.size() - 22);
  // Width and height have one byte each, so 256 does not fit and is stored as 0.
  return {file[6] == 0 ? 256 : file[6], file[7] == 0 ? 256 : file[7], file[12] | file[13] << 8,
          Bytes(file.begin() + 22, file.end())};
}

// Images told apart by their colour.
FixtureImage Image(int size, int bits, std::uint32_t colour) {
  return {size, size, bits, SolidIconImage(size, size, colour)};
}

TEST(IconOfIconFile, TakesTheImageNearestTheUsualSizeWithTheMostColours) {
  // chosen counts from 1 and equals the colour of the expected image. Size goes before colours: in
  // the third row 64 pixels with 8 bits beat 256 pixels with 32 bits. Between the two 32-pixel
  // images of the first row, 8 bits beat 4.
  const struct {
    std::vector<FixtureImage> images;
    std::uint32_t chosen;
  } rows[] = {
      {{Image(16, 4, 1), Image(32, 4, 2), Image(32, 8, 3), Image(48, 32, 4)}, 3},
      {{Image(48, 32, 1), Image(24, 32, 2)}, 2},
      {{Image(256, 32, 1), Image(64, 8, 2)}, 2},
      {{Image(256, 32, 1)}, 1},
  };
  for (const auto& row : rows) {
    const auto icon = platform::IconOfIconFile(MemoryBytes(IconFile(row.images)));
    ASSERT_TRUE(icon);
    const SingleIcon single = Unpack(*icon);
    const FixtureImage& expected = row.images[row.chosen - 1];
    EXPECT_EQ(single.width, expected.width);
    EXPECT_EQ(single.bitCount, expected.bitCount);
    EXPECT_EQ(single.image, expected.data);
  }
}

TEST(IconOfIconFile, RefusesOtherFilesAndCutImages) {
  Bytes cursor = IconFile({Image(32, 32, 1)});
  // Byte 2 is the low byte of the type word, and 2 marks a cursor file. The rest stays a valid
  // directory.
  cursor[2] = 2;
  const Bytes whole = IconFile({Image(32, 32, 1)});
  // One byte less is enough, because the entry still claims the full image.
  const Bytes cut(whole.begin(), whole.end() - 1);
  const Bytes emptyDirectory = IconFile({});
  for (const Bytes& file : {Bytes{}, Bytes{'M', 'Z'}, cursor, cut, emptyDirectory}) {
    EXPECT_FALSE(platform::IconOfIconFile(MemoryBytes(file)));
  }
}

TEST(FirstIconOfPeFile, TakesTheFirstGroupsBestImageInBothFormats) {
  // Group 7 has an image with more colours, but the first group decides. Within it the 32-pixel
  // image wins over the smaller one.
  const std::vector<FixtureGroup> groups = {
      {2, {Image(16, 8, 0xFF0000FF), Image(32, 8, 0xFF00FF00)}},
      {7, {Image(32, 32, 0xFFFF0000)}},
  };
  // The optional header is longer in PE32+, so the entry that leads to the resources lies at a
  // different offset in each format.
  for (const PeKind kind : {PeKind::Pe32, PeKind::Pe32Plus}) {
    const auto icon = platform::FirstIconOfPeFile(MemoryBytes(PeFileWithIcons(groups, kind)));
    ASSERT_TRUE(icon);
    const SingleIcon single = Unpack(*icon);
    EXPECT_EQ(single.width, 32);
    EXPECT_EQ(single.bitCount, 8);
    EXPECT_EQ(single.image, groups[0].images[1].data);
  }
}

TEST(FirstIconOfPeFile, FindsNothingWithoutIconsOrInOtherFiles) {
  Bytes neFile = PeFileWithIcons({{1, {Image(32, 8, 1)}}});
  // These two bytes replace the "PE" signature, which turns the file into another kind of program.
  neFile[0x40] = 'N';
  neFile[0x41] = 'E';
  const Bytes iconFile = IconFile({Image(32, 8, 1)});
  for (const Bytes& file : {Bytes{}, PeFileWithIcons({}), neFile, iconFile}) {
    EXPECT_FALSE(platform::FirstIconOfPeFile(MemoryBytes(file)));
  }
}

// Every cut of a program finds nothing, and a damaged byte anywhere in its
// headers and resource tree gives nothing or a well-formed icon, never a fault.
TEST(FirstIconOfPeFile, SurvivesCutAndDamagedFiles) {
  // The 32-pixel image, the one that would be chosen, lies at the end of the file. Even a cut of a
  // single byte therefore damages it.
  const Bytes whole = PeFileWithIcons({{1, {Image(16, 8, 1), Image(32, 8, 2)}}});
  const Bytes lastImage = Image(32, 8, 2).data;
  for (std::size_t length = 0; length < whole.size(); ++length) {
    const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_FALSE(platform::FirstIconOfPeFile(MemoryBytes(cut))) << length;
  }
  // Both images lie behind the headers and the tree, so taking off their sizes leaves the part
  // worth damaging. A changed pixel would be no error.
  const std::size_t treeEnd = whole.size() - Image(16, 8, 1).data.size() - lastImage.size();
  for (std::size_t at = 0; at < treeEnd; ++at) {
    for (const std::uint8_t value : {std::uint8_t{0x00}, std::uint8_t{0xFF}, std::uint8_t{0x7F}}) {
      Bytes damaged = whole;
      damaged[at] = value;
      // The result is dropped, since the expectations inside Unpack do the checking.
      if (const auto icon = platform::FirstIconOfPeFile(MemoryBytes(damaged))) Unpack(*icon);
    }
  }
}

// The rest of a large sparse file reads as zeros; the largest read asked for
// is kept, to show that a claim is refused before it is read.
class SparseBytes : public platform::ByteSource {
 public:
  SparseBytes(Bytes head, std::uint64_t size) : head_(std::move(head)), size_(size) {}
  std::optional<Bytes> Read(std::uint64_t offset, std::size_t length) const override {
    // Noted before the bounds test, so that a request which is then refused counts as well.
    largestRead_ = std::max(largestRead_, length);
    if (offset > size_ || length > size_ - offset) return std::nullopt;
    // The new bytes start as zeros, so only the part that overlaps the head has to be copied.
    Bytes bytes(length);
    for (std::size_t i = 0; i < length && offset + i < head_.size(); ++i) bytes[i] = head_[offset + i];
    return bytes;
  }
  std::size_t largestRead() const { return largestRead_; }

 private:
  Bytes head_;
  std::uint64_t size_;
  // Mutable because Read is const in the interface but has to keep this record.
  mutable std::size_t largestRead_ = 0;
};

// An image claiming more than an icon may (here 4 GiB of a sparse file, or 5 MiB
// that the file does hold) is no icon, and is never read.
TEST(IconOfIconFile, RefusesImagesLargerThanAnIconMayClaim) {
  const auto claiming = [](std::uint32_t size) {
    Bytes file = IconFile({Image(32, 32, 0xFF00FF00)});
    // Overwrites the size field of the first entry, low byte first: 5 << 20 is 0x00500000 and is
    // stored as 00 00 50 00.
    for (int i = 0; i < 4; ++i) file[14 + i] = static_cast<std::uint8_t>(size >> (8 * i));
    return file;
  };
  const std::uint32_t claims[] = {0xFFFFFF00u, 5u << 20, platform::kMaxIconImageSize + 1};
  for (const std::uint32_t claim : claims) {
    // With 8 GiB behind it, even the claim of nearly 4 GiB lies within the file. The refusal must
    // come from the limit and not from the end of the data.
    const SparseBytes file(claiming(claim), std::uint64_t{8} << 30);
    EXPECT_FALSE(platform::IconOfIconFile(file)) << claim;
    EXPECT_LE(file.largestRead(), platform::kMaxIconImageSize) << claim;
  }
  const SparseBytes fits(claiming(platform::kMaxIconImageSize), std::uint64_t{8} << 30);
  EXPECT_TRUE(platform::IconOfIconFile(fits)) << "the largest claim allowed";
}

TEST(FirstIconOfPeFile, RefusesResourcesLargerThanAnIconMayClaim) {
  // This image really holds one byte more than allowed, so the program is consistent and only the
  // limit can refuse it.
  const FixtureImage huge{32, 32, 32, Bytes(platform::kMaxIconImageSize + 1, 0xAB)};
  const Bytes program = PeFileWithIcons({{1, {huge}}});
  const SparseBytes file(program, program.size());
  EXPECT_FALSE(platform::FirstIconOfPeFile(file));
  EXPECT_LE(file.largestRead(), platform::kMaxIconImageSize);
}

// A FIFO or device in a program's place is no icon, and opening it does not
// wait for a writer.
TEST(ExtractIcon, AFifoIsNoIconAndDoesNotBlock) {
  kavelto::testing::TempWindowsDir folder;
  ASSERT_EQ(mkfifo(folder.file("tool.exe").c_str(), 0600), 0);
  const std::string path = platform::HostPathToDos(folder.file("tool.exe").string());
  // The thread shares ownership of the promise. If ExtractIcon did block, the test could fail and
  // return while the detached thread still had a live promise to set.
  auto answer = std::make_shared<std::promise<bool>>();
  std::future<bool> answered = answer->get_future();
  std::thread([answer, path] { answer->set_value(platform::ExtractIcon(path).has_value()); }).detach();
  ASSERT_EQ(answered.wait_for(std::chrono::seconds(5)), std::future_status::ready) << "ExtractIcon blocked";
  EXPECT_FALSE(answered.get());
  EXPECT_FALSE(platform::ExtractIcon("/dev/zero"));
}

// ExtractIcon reads the file a DOS path names, found without regard to case,
// and tells programs from icon files by their content.
TEST(ExtractIcon, ReadsProgramsAndIconFilesByTheirDosPath) {
  kavelto::testing::TempWindowsDir folder;
  const Bytes image = Image(32, 8, 0xFF112233).data;
  const auto write = [&](const std::string& name, const Bytes& bytes) {
    std::ofstream(folder.file(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Lower case makes the path differ from "Tool.EXE" on disk, so the lookup has to ignore case.
    return platform::LCase(platform::HostPathToDos(folder.file(name).string()));
  };
  const std::string program = write("Tool.EXE", PeFileWithIcons({{1, {{32, 32, 8, image}}}}));
  const std::string iconFile = write("app.ico", IconFile({{32, 32, 8, image}}));
  // Begins with "MZ" like a program but ends after three bytes, so the content check must look
  // further than the first two letters.
  const std::string text = write("readme.txt", Bytes{'M', 'Z', 'x'});
  for (const std::string& path : {program, iconFile}) {
    const auto icon = platform::ExtractIcon(path);
    ASSERT_TRUE(icon) << path;
    EXPECT_EQ(Unpack(*icon).image, image);
  }
  // Three ways to have no icon: a file of another kind, a name that does not exist, and a folder.
  for (const std::string& path : {text, program + "x", platform::HostPathToDos(folder.host().string())}) {
    EXPECT_FALSE(platform::ExtractIcon(path)) << path;
  }
}

}  // namespace
