#pragma once
// Small icon files and Windows programs built in memory, for the icon tests.

#include <cstdint>
#include <vector>

namespace kavelto::testing {

using Bytes = std::vector<std::uint8_t>;

// A 32-bit device-independent bitmap of one colour (0xAARRGGBB) with an empty
// mask, as icon images are stored.
Bytes SolidIconImage(int width, int height, std::uint32_t argb);

struct FixtureImage {
  int width;
  int height;
  int bitCount;
  Bytes data;
};

// An icon file holding the images in this order.
Bytes IconFile(const std::vector<FixtureImage>& images);

// A group of a program's icons: its resource id and the images it lists.
struct FixtureGroup {
  std::uint32_t id;
  std::vector<FixtureImage> images;
};

enum class PeKind { Pe32, Pe32Plus };

// A Portable Executable with no code and one resource section holding the
// groups (in this order, which must be ascending by id) and their images as
// RT_ICON resources numbered from 1 in the order they appear.
Bytes PeFileWithIcons(const std::vector<FixtureGroup>& groups, PeKind kind = PeKind::Pe32);

}  // namespace kavelto::testing
