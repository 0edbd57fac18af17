#include "tests/ui/security/writable_memory_search.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <new>
#include <string_view>

#include "platform/base/owned_fd.h"

namespace kavelto::testing {
namespace {

struct Range {
  unsigned long begin;
  unsigned long end;
};

// What one search works in: a mapping of its own, gone when the search ends.
struct SearchSpace {
  static constexpr std::size_t kMapsSize = 1 << 20;
  static constexpr std::size_t kMaxRanges = 1 << 14;
  static constexpr std::size_t kChunkSize = 1 << 20;
  char maps[kMapsSize];
  Range ranges[kMaxRanges];
  unsigned char chunk[kChunkSize];
};

class MappedSearchSpace {
 public:
  MappedSearchSpace() {
    void* const mapping =
        mmap(nullptr, sizeof(SearchSpace), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping != MAP_FAILED) space_ = new (mapping) SearchSpace;
  }
  ~MappedSearchSpace() {
    if (space_ != nullptr) munmap(space_, sizeof(SearchSpace));
  }
  MappedSearchSpace(const MappedSearchSpace&) = delete;
  MappedSearchSpace& operator=(const MappedSearchSpace&) = delete;

  // The space, or null when it could not be mapped.
  SearchSpace* Get() const { return space_; }

 private:
  SearchSpace* space_ = nullptr;
};

// The whole of /proc/self/maps, or an empty view when it cannot be read or does not fit.
std::string_view ReadMaps(std::span<char> into) {
  const platform::OwnedFd maps(open("/proc/self/maps", O_RDONLY | O_CLOEXEC));
  if (!maps.IsOpen()) return {};
  for (std::size_t size = 0; size < into.size();) {
    const ssize_t got = read(maps.Get(), into.data() + size, into.size() - size);
    if (got < 0) return {};
    if (got == 0) return {into.data(), size};
    size += static_cast<std::size_t>(got);
  }
  return {};
}

// The readable and writable ranges that `maps` lists, or none when they do not fit in `into`.
std::span<Range> WritableRanges(std::string_view maps, std::span<Range> into) {
  std::size_t count = 0;
  while (!maps.empty()) {
    const std::string_view line = maps.substr(0, maps.find('\n'));
    maps.remove_prefix(std::min(maps.size(), line.size() + 1));
    // "begin-end perms ...", addresses in hexadecimal.
    Range range{};
    const char* const end = line.data() + line.size();
    auto [dash, begun] = std::from_chars(line.data(), end, range.begin, 16);
    if (begun != std::errc() || dash == end || *dash != '-') continue;
    auto [blank, ended] = std::from_chars(dash + 1, end, range.end, 16);
    if (ended != std::errc() || end - blank < 3 || blank[1] != 'r' || blank[2] != 'w') continue;
    if (count == into.size()) return {};
    into[count++] = range;
  }
  return into.first(count);
}

}  // namespace

bool InWritableMemory(std::span<const unsigned char> masked, unsigned char mask) {
  const MappedSearchSpace mapped;
  SearchSpace* const space = mapped.Get();
  const platform::OwnedFd memory(open("/proc/self/mem", O_RDONLY | O_CLOEXEC));
  const std::span<Range> ranges =
      space ? WritableRanges(ReadMaps(space->maps), space->ranges) : std::span<Range>();
  if (!memory.IsOpen() || ranges.empty()) {
    ADD_FAILURE() << "cannot read the process's memory";
    return false;
  }
  const auto matches = [mask](unsigned char byte, unsigned char m) { return (m ^ mask) == byte; };
  unsigned char* const chunk = space->chunk;
  for (const Range range : ranges) {
    // Chunks overlap by the needle's length, so that none is missed at a seam.
    for (unsigned long at = range.begin; at < range.end; at += SearchSpace::kChunkSize - masked.size()) {
      const ssize_t got =
          pread(memory.Get(), chunk, std::min<unsigned long>(SearchSpace::kChunkSize, range.end - at), at);
      if (got <= 0) break;
      if (std::search(chunk, chunk + got, masked.begin(), masked.end(), matches) != chunk + got) return true;
    }
  }
  return false;
}

}  // namespace kavelto::testing
