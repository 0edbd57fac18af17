#pragma once
// Finding entries by name, without regard to case, in time independent of how
// many there are. The entries live in their owner's vector; the index holds
// their positions in one flat table with linear probing, so an entry costs no
// allocation of its own and a lookup usually touches a single slot.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dos/text_case.h"

namespace platform::profile {

// A name made ready for lookups: without surrounding blanks, in UTF-8 (a name
// that is not is read as Windows-1252, as names in a file are), and hashed by its
// upper-case form.
class LookupName {
 public:
  explicit LookupName(std::string_view name);
  LookupName(const LookupName&) = delete;
  LookupName& operator=(const LookupName&) = delete;

  std::string_view text() const { return text_; }
  // Worked out at its first use: a key found by its counter needs none.
  std::uint32_t hash() const;

 private:
  std::string decoded_;
  std::string_view text_;
  mutable std::optional<std::uint32_t> hash_;
};

// Equal without regard to case, as EqualsIgnoreCase; ASCII names, the usual
// ones, are told apart byte by byte.
[[nodiscard]] inline bool EqualNames(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    if (x == y) continue;
    if ((x | y) >= 0x80) return EqualsIgnoreCase(a, b);
    const auto lower = static_cast<unsigned char>(x | 0x20);
    if ((x ^ y) != 0x20 || lower < 'a' || lower > 'z') return false;
  }
  return true;
}

class NameIndex {
 public:
  // The position of the entry whose name matches, if any. nameAt(position) gives
  // the name of the entry at a position, in UTF-8 and without surrounding blanks.
  template <typename NameAt>
  std::optional<std::size_t> Find(const LookupName& name, const NameAt& nameAt) const {
    if (slots_.empty()) return std::nullopt;
    const std::uint32_t hash = name.hash();
    for (std::size_t i = hash & Mask();; i = (i + 1) & Mask()) {
      const Slot& slot = slots_[i];
      if (slot.position == kEmpty) return std::nullopt;
      if (slot.hash == hash && EqualNames(nameAt(slot.position), name.text())) {
        return slot.position;
      }
    }
  }

  // Makes room for count entries in all, so that filling it rehashes nothing.
  void Reserve(std::size_t count);

  // Files position under name unless a matching entry is there already. Returns
  // the position of the entry with that name and whether it is the new one.
  template <typename NameAt>
  std::pair<std::size_t, bool> Insert(const LookupName& name, std::size_t position, const NameAt& nameAt) {
    if (const auto found = Find(name, nameAt)) return {*found, false};
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    const std::uint32_t hash = name.hash();
    std::size_t i = hash & Mask();
    while (slots_[i].position != kEmpty) i = (i + 1) & Mask();
    slots_[i] = {hash, static_cast<std::uint32_t>(position)};
    ++count_;
    return {position, true};
  }

 private:
  static constexpr std::uint32_t kEmpty = UINT32_MAX;
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t position = kEmpty;
  };

  std::size_t Mask() const { return slots_.size() - 1; }
  void Grow() { Resize(slots_.empty() ? 16 : slots_.size() * 2); }
  void Resize(std::size_t slotCount);

  std::vector<Slot> slots_;
  std::size_t count_ = 0;
};

}  // namespace platform::profile
