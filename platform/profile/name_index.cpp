#include "platform/profile/name_index.h"

#include "platform/profile/profile_text.h"
#include "platform/profile/utf8.h"
#include "platform/profile/windows_1252.h"

namespace platform::profile {

namespace {

// The index takes a hash's low bits, which FNV-1a leaves poorly mixed for
// names that differ in their last digits (File1, File2, ...): the last steps
// of MurmurHash3 spread every bit over them.
std::uint32_t Mixed(std::uint32_t hash) {
  hash ^= hash >> 16;
  hash *= 0x85ebca6bu;
  hash ^= hash >> 13;
  hash *= 0xc2b2ae35u;
  return hash ^ (hash >> 16);
}

// FNV-1a of the upper-case form. ASCII is folded on the way, without building
// the upper-case text; other text is folded by UCase first.
std::uint32_t UpperCaseHash(std::string_view text) {
  std::uint32_t hash = 2166136261u;
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      hash = 2166136261u;
      for (const char upper : UCase(text)) hash = (hash ^ static_cast<unsigned char>(upper)) * 16777619u;
      return Mixed(hash);
    }
    const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    hash = (hash ^ static_cast<unsigned char>(upper)) * 16777619u;
  }
  return Mixed(hash);
}

}  // namespace

LookupName::LookupName(std::string_view name) : text_(TrimBlanks(name)) {
  if (!IsValidUtf8(text_)) text_ = decoded_ = Windows1252ToUtf8(text_);
}

std::uint32_t LookupName::hash() const {
  if (!hash_) hash_ = UpperCaseHash(text_);
  return *hash_;
}

void NameIndex::Reserve(std::size_t count) {
  std::size_t slotCount = 16;
  while (slotCount < count * 2) slotCount *= 2;
  if (slotCount > slots_.size()) Resize(slotCount);
}

void NameIndex::Resize(std::size_t slotCount) {
  std::vector<Slot> old(slotCount);
  old.swap(slots_);
  for (const Slot& slot : old) {
    if (slot.position == kEmpty) continue;
    std::size_t i = slot.hash & Mask();
    while (slots_[i].position != kEmpty) i = (i + 1) & Mask();
    slots_[i] = slot;
  }
}

}  // namespace platform::profile
