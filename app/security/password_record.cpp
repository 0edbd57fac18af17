/*
 * Turns a password into a salted libsodium record and checks typed texts against such a record,
 * with the empty record standing for no password in both directions.
 */
#include "app/security/password_record.h"

#include <sodium.h>

namespace kavelto {
namespace {

// sodium_init gives 0 the first time, 1 when the library is already initialised and -1 on failure,
// so calling it before each use is fine.
bool SodiumReady() { return sodium_init() >= 0; }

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
  // A value without the marker is refused here; the bare marker gets past this test and fails in
  // the verification below.
  if (!IsWrittenForm(record) || !SodiumReady()) return false;
  // The check needs the record as a C string.
  const std::string terminated(record);
  return crypto_pwhash_str_verify(terminated.c_str(), typed.data(), typed.size()) == 0;
}

}  // namespace kavelto
