#pragma once
// The texts of the ShutDown dialog.

#include "app/common/language.h"

namespace kavelto::shut_down_captions {

inline constexpr Text kTitle{"Shutdown", "Arrêt système"};
inline constexpr Text ExitWindows{"Exit &Windows", "Quitter &Windows"};
inline constexpr Text RestartWindows{"&Restart Windows", "&Re-démarrer Windows"};
inline constexpr Text RestartComputer{"Restart &Computer", "Re-démarrer l'&Ordinateur"};
inline constexpr Text BtnOk{"&Ok", "&Ok"};
inline constexpr Text BtnCancel{"C&lose", "&Fermer"};
inline constexpr Text Statut{" Select Exit Option", " Choisissez l'option de sortie"};

}  // namespace kavelto::shut_down_captions
