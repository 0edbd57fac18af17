#include "platform/dos/conventional_memory.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

#include "platform/base/state_resets.h"

namespace platform {
namespace {

constexpr std::uint32_t kParagraph = 16;
// Blocks come from the 640 KiB that DOS hands out: below them lie the interrupt
// table, the BIOS data and DOS itself; above them the adapters' memory.
constexpr std::uint32_t kFirstSegment = 0x0100;
constexpr std::uint32_t kEndSegment = 0xA000;
// Selectors are LDT selectors of privilege level 3, as Windows gives out.
constexpr std::uint16_t kSelectorLowBits = 7;
constexpr std::uint16_t kLastSelectorIndex = 0x1FFF;

struct Block {
  std::uint32_t segment;
  std::uint32_t paragraphs;
};

struct Memory {
  std::mutex mutex;
  std::unique_ptr<std::byte[]> bytes = std::make_unique<std::byte[]>(kConventionalMemoryBytes);
  std::map<std::uint16_t, Block> blocks;  // by selector
};

Memory& TheMemory() {
  static Memory memory;
  return memory;
}

// The lowest segment where `paragraphs` fit between the blocks, or 0.
std::uint32_t FreeSegmentFor(const Memory& memory, std::uint32_t paragraphs) {
  std::map<std::uint32_t, std::uint32_t> taken;  // segment -> end segment
  for (const auto& [selector, block] : memory.blocks) {
    taken[block.segment] = block.segment + block.paragraphs;
  }
  std::uint32_t candidate = kFirstSegment;
  for (const auto& [segment, end] : taken) {
    if (segment - candidate >= paragraphs) break;
    candidate = end;
  }
  return kEndSegment - candidate >= paragraphs ? candidate : 0;
}

// The lowest selector not in use, or 0 when all are.
std::uint16_t FreeSelector(const Memory& memory) {
  for (std::uint16_t index = 1; index <= kLastSelectorIndex; ++index) {
    const auto selector = static_cast<std::uint16_t>(index << 3 | kSelectorLowBits);
    if (!memory.blocks.contains(selector)) return selector;
  }
  return 0;
}

}  // namespace

std::uint32_t GlobalDosAlloc(std::uint32_t bytes) {
  if (bytes == 0 || bytes > (kEndSegment - kFirstSegment) * kParagraph) return 0;
  const std::uint32_t paragraphs = (bytes + kParagraph - 1) / kParagraph;
  Memory& memory = TheMemory();
  std::lock_guard lock(memory.mutex);
  const std::uint32_t segment = FreeSegmentFor(memory, paragraphs);
  const std::uint16_t selector = FreeSelector(memory);
  if (segment == 0 || selector == 0) return 0;
  memory.blocks[selector] = Block{segment, paragraphs};
  std::fill_n(memory.bytes.get() + segment * kParagraph, paragraphs * kParagraph, std::byte{0});
  return segment << 16 | selector;
}

std::uint16_t GlobalDosFree(std::uint16_t selector) {
  Memory& memory = TheMemory();
  std::lock_guard lock(memory.mutex);
  return memory.blocks.erase(selector) == 1 ? 0 : selector;
}

std::span<std::byte> SelectorBlock(std::uint16_t selector) {
  Memory& memory = TheMemory();
  std::lock_guard lock(memory.mutex);
  const auto found = memory.blocks.find(selector);
  if (found == memory.blocks.end()) return {};
  const Block& block = found->second;
  return {memory.bytes.get() + block.segment * kParagraph, block.paragraphs * kParagraph};
}

std::span<std::byte> RealModeBytes(std::uint16_t segment, std::uint16_t offset, std::size_t length) {
  const std::size_t linear = std::size_t{segment} * kParagraph + offset;
  if (linear + length > kConventionalMemoryBytes) return {};
  return {TheMemory().bytes.get() + linear, length};
}

void ResetConventionalMemory() {
  Memory& memory = TheMemory();
  std::lock_guard lock(memory.mutex);
  memory.blocks.clear();
  std::fill_n(memory.bytes.get(), kConventionalMemoryBytes, std::byte{0});
}
const StateReset kConventionalMemoryReset(&ResetConventionalMemory);

}  // namespace platform
