#pragma once
// The captions of the security dialog, the password definition and the password
// prompt, and of the main window's commands that open the first two.

#include "app/common/language.h"

namespace kavelto::security_captions {

// FrmSecurity.
inline constexpr Text kSecurityTitle{"Security", "Sécurité"};
inline constexpr Text OptSecurity{"Security", "Sécurité"};
inline constexpr Text OptionOn{"O&n", "&Marche"};
inline constexpr Text OptionOff{"O&ff", "&Arrêt"};
inline constexpr Text CmdDefine{"&Define ...", "&Définir ..."};
inline constexpr Text CmdOk{"&Ok", "&Ok"};
inline constexpr Text Command3{"&Close", "&Fermer"};

// DefinePassword.
inline constexpr Text kDefineTitle{"Define Security", "Définir la sécurité"};
inline constexpr Text Label4{"Enter current password", "Mot de passe actuel"};
inline constexpr Text Label1{"Enter new password", "Nouveau mot de passe"};
inline constexpr Text Label2{"Conform password", "Confirmation mot de passe"};
inline constexpr Text Label3{
    "Use a password to protect access to your system. If the user don't enter the password, he will not be "
    "able "
    "to start your Windows System",
    "Utilisez un mot de passe pour protéger votre système.\rSi l'utilisateur ne donne pas le bon mot de "
    "passe, il "
    "ne pourra pas accéder à votre système Windows"};
inline constexpr Text kDefineOk{"OK", "OK"};
inline constexpr Text kDefineCancel{"Cancel", "Annuler"};

// VerifyPassword.
inline constexpr Text kPromptTitle{"Security", "Sécurité"};
inline constexpr Text kPromptLabel{
    "The system is password-protected : Please enter password to access this Windows System",
    "Ce système est protégé par mot de passe : Veuillez entrer le code d'accès pour continuer"};
inline constexpr Text kPromptOk{"OK", "OK"};

// The main window's Options menu (our own captions) and the status text of the
// security command.
inline constexpr Text MnuSecurity{"&Security ...", "Sé&curité ..."};
inline constexpr Text MnuDefinePassword{"Define &password ...", "Définir le mot de &passe ..."};
inline constexpr Text kSecurityStatus{"Edit security parameters", "Conrôler les paramètres de sécurité"};

}  // namespace kavelto::security_captions
