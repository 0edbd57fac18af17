#pragma once
// The password record: the written form of "Security2". An empty record is no
// password; any other is libsodium's Argon2id password string, salted and made
// with the interactive limits, which starts with its "$argon2id$" marker.

#include <optional>
#include <string>
#include <string_view>

namespace kavelto {

inline constexpr std::string_view kWrittenFormMarker = "$argon2id$";

// The record of a password; the empty password gives the empty record. nullopt
// when libsodium cannot work (it could not start, or had no memory for the hash).
std::optional<std::string> WrittenFormOf(std::string_view password);

// Whether a stored value is in the written form rather than the older one (the
// password spelt backwards, without a marker).
bool IsWrittenForm(std::string_view stored);

// Whether a typed text matches the record, letter case counting. The empty
// record matches only the empty text; a record that is not one libsodium makes,
// or asks for more passes or memory than its moderate limits, matches nothing.
bool PasswordMatches(std::string_view record, std::string_view typed);

}  // namespace kavelto
