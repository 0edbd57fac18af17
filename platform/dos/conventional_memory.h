#pragma once
// Conventional memory: the 1 MiB that real-mode code addresses by segment and
// offset (linear address = segment * 16 + offset), and the blocks of it that
// protected-mode code allocates with GlobalDosAlloc and reaches through a
// selector. One area for the process, as the machine has one.

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

inline constexpr std::size_t kConventionalMemoryBytes = 1024 * 1024;

// Allocates a zeroed block of at least `bytes` bytes below 1 MiB. The result holds
// the block's real-mode segment in its high word and a selector for it in its
// low word; 0 when the request cannot be met (0 bytes asked for, or no room).
std::uint32_t GlobalDosAlloc(std::uint32_t bytes);

// Frees the block of a selector GlobalDosAlloc gave. 0 on success; the selector
// itself when it names no block.
std::uint16_t GlobalDosFree(std::uint16_t selector);

// The bytes of the block a selector names, from its offset 0 to its end; empty
// for a selector that names no block.
std::span<std::byte> SelectorBlock(std::uint16_t selector);

// `length` bytes of conventional memory from segment:offset; empty when they do
// not lie wholly below 1 MiB.
std::span<std::byte> RealModeBytes(std::uint16_t segment, std::uint16_t offset, std::size_t length);

// Frees every block and clears the whole area, as at the process's start. For
// tests: selectors and spans given out before are no longer valid.
void ResetConventionalMemory();

}  // namespace platform
