#pragma once
// The messages of the shell takeover, the password definition and the password
// prompt. Two-line messages join their lines with a line feed.

#include <string_view>

#include "app/common/language.h"

namespace kavelto::security_texts {

// The same in both languages.
inline constexpr std::string_view kShellKeyMissing =
    "GetPrivateProfileString returned an error\nwhile searching for the SHELL in SYSTEM.INI";
inline constexpr std::string_view kSavedShellKeyMissing =
    "'GetPrivateProfileString' returned an error\nwhile searching for the SHELL in SYSTEM.INI";

inline constexpr Text kParametersChanged{
    "Your system parameters have been changed due to password protection.\n"
    "This will take effect next time Windows will be started",
    "Les paramètres de votre système ont été modifiés.\n"
    "Les modifications prendront effet au prochain démarrage de Windows"};

inline constexpr Text kCurrentPasswordWrong{
    "Given Current Password does not match Current Password\n"
    "You must give me the current password before I let you change it !",
    "Le mot de passe saisi ne corresponds pas au mot de passe en vigueur!\n"
    "Vous devez donner le mot de passe actuel avant de le modifier"};

inline constexpr Text kNewPasswordNotConfirmed{
    "New & Confirm Password don't match - Try again please",
    "Le nouveau mot de passe n'est pas confirmé ! Veuillez ré-essayer"};

inline constexpr Text kWrongPassword{"Sorry, your keyword does not match this system's password",
                                     "Désolé, votre mot de passe n'est pas confirmé par le système"};

// Our own: the saved shell did not start after a right password (the WinExec
// error number and the command line follow), and a password that could not be
// made into its stored form.
inline constexpr Text kSavedShellFailed{"The saved shell could not be started. Error ",
                                        "Le shell enregistré n'a pas pu être démarré. Erreur "};
inline constexpr Text kStartUpGoesOn{"Start-up goes on without it.", "Le démarrage continue sans lui."};
inline constexpr Text kPasswordNotSaved{"The password could not be saved: not enough memory.",
                                        "Le mot de passe n'a pas pu être enregistré : mémoire insuffisante."};

}  // namespace kavelto::security_texts
