#pragma once
// The stored password: "Security2" of the settings, read into and written from
// settings.CurrentPassword, which always holds the record (the written form).

#include <string_view>

#include "app/common/dialogs.h"
#include "app/security/shell_takeover.h"
#include "app/startlist/program_state.h"

namespace kavelto {

// Sets CurrentPassword from "Security2": empty for a missing or empty value, the
// value itself in the written form, and the record of the password an older
// value spells backwards. The older value is not written back here; the next
// save of the password stores its record.
void LoadPassword(ProgramState& state);

// Makes the record of the password CurrentPassword, writes it to "Security2" and
// takes the shell over. false, with nothing changed and the user told, when the
// record could not be made or written: the previous password still holds.
bool SavePassword(ProgramState& state, Dialogs& dialogs, ShellTakeover& takeover, std::string_view password);

}  // namespace kavelto
