/*
 * Pairs of English and French captions that FrmConditions sets on its controls.
 */
#pragma once
// The texts of the FrmConditions dialog.

#include "app/common/language.h"

namespace kavelto::conditions_captions {

inline constexpr Text kTitle{"Start conditions", "Conditions de lancement"};
// The "&" marks the Alt key letter. Within a language the letters must differ: D, T, N, O, C in
// English and D, Z, R, O, A in French.
inline constexpr Text LblDelay{"&Delay after the previous start (seconds)",
                               "&Délai après le lancement précédent (secondes)"};
inline constexpr Text WaitForTray{"Wait for the system &tray, at most (seconds)",
                                  "Attendre la &zone de notification, au plus (secondes)"};
inline constexpr Text WaitForNetwork{"Wait for the &network, at most (seconds)",
                                     "Attendre le &réseau, au plus (secondes)"};
inline constexpr Text BtnOk{"&Ok", "&Ok"};
inline constexpr Text BtnCancel{"&Cancel", "&Annuler"};

}  // namespace kavelto::conditions_captions
