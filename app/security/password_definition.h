#pragma once
// The checks of the password definition dialog: the current password before a
// change, and the new password against its confirmation.

#include <string_view>

#include "app/common/dialogs.h"
#include "app/security/shell_takeover.h"
#include "app/startlist/program_state.h"

namespace kavelto {

// Whether the typed text is the current password; when it is not the user is
// told, and the dialog is to close without saving.
bool CurrentPasswordGiven(const ProgramState& state, Dialogs& dialogs, std::string_view typed);

enum class DefinitionOutcome { Saved, KeepOpen };

// Saves the new password when the confirmation is the same text (two empty
// fields define the empty password); otherwise, or when the save fails, tells
// the user, and the dialog stays open.
DefinitionOutcome DefineNewPassword(ProgramState& state, Dialogs& dialogs, ShellTakeover& takeover,
                                    std::string_view newPassword, std::string_view confirmation);

}  // namespace kavelto
