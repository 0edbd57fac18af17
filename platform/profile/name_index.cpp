#include "platform/profile/name_index.h"

#include <functional>

#include "platform/profile/profile_text.h"
#include "platform/profile/utf8.h"
#include "platform/profile/windows_1252.h"

namespace platform::profile {

LookupName::LookupName(std::string_view name) : text_(TrimBlanks(name)) {
  if (!IsValidUtf8(text_)) text_ = decoded_ = Windows1252ToUtf8(text_);
  hash_ = static_cast<std::uint32_t>(std::hash<std::string>{}(UCase(text_)));
}

void NameIndex::Grow() {
  std::vector<Slot> old(slots_.empty() ? 16 : slots_.size() * 2);
  old.swap(slots_);
  for (const Slot& slot : old) {
    if (slot.position == kEmpty) continue;
    std::size_t i = slot.hash & Mask();
    while (slots_[i].position != kEmpty) i = (i + 1) & Mask();
    slots_[i] = slot;
  }
}

}  // namespace platform::profile
