#include "app/security/password_record.h"

#include <sodium.h>

#include <charconv>
#include <cstdint>

namespace kavelto {
namespace {

// The most a stored record may ask of a check: libsodium's moderate limits,
// above the interactive ones records are written with. A record asks for its
// own passes and memory, and a check as costly as it asks would hold the prompt.
constexpr std::uint32_t kMostPasses = crypto_pwhash_argon2id_OPSLIMIT_MODERATE;
constexpr std::uint32_t kMostMemoryKiB = crypto_pwhash_argon2id_MEMLIMIT_MODERATE / 1024;

// sodium_init gives 0 the first time, 1 when the library is already initialised and -1 on failure,
// so calling it before each use is fine.
bool SodiumReady() { return sodium_init() >= 0; }

// Takes the prefix, then a decimal number, off the text.
bool TakeNumber(std::string_view& text, std::string_view prefix, std::uint32_t& number) {
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end == text.data()) return false;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return true;
}

// Whether the record's parameters ($argon2id$v=19$m=M,t=T,p=P$...) are within
// the bounds, as libsodium writes them: version 19, one lane.
bool WithinBounds(std::string_view record) {
  if (record.size() >= crypto_pwhash_argon2id_STRBYTES) return false;
  record.remove_prefix(kWrittenFormMarker.size());
  std::uint32_t version = 0, memoryKiB = 0, passes = 0, lanes = 0;
  return TakeNumber(record, "v=", version) && TakeNumber(record, "$m=", memoryKiB) &&
         TakeNumber(record, ",t=", passes) && TakeNumber(record, ",p=", lanes) && record.starts_with('$') &&
         version == 19 && memoryKiB <= kMostMemoryKiB && passes <= kMostPasses && lanes == 1;
}

}  // namespace

std::optional<std::string> WrittenFormOf(std::string_view password) {
  if (password.empty()) return std::string();
  if (!SodiumReady()) return std::nullopt;
  char record[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(record, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    return std::nullopt;
  return std::string(record);
}

bool IsWrittenForm(std::string_view stored) { return stored.starts_with(kWrittenFormMarker); }

bool PasswordMatches(std::string_view record, std::string_view typed) {
  if (record.empty()) return typed.empty();
  if (!IsWrittenForm(record) || !WithinBounds(record) || !SodiumReady()) return false;
  // The check needs the record as a C string.
  const std::string terminated(record);
  return crypto_pwhash_str_verify(terminated.c_str(), typed.data(), typed.size()) == 0;
}

}  // namespace kavelto
