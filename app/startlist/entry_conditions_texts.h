#pragma once
// How an entry's conditions are told to the user, a line each, for the code
// that shows them and the tests that check them. "#" stands for the seconds.

#include "app/common/language.h"

namespace kavelto::entry_conditions_texts {

inline constexpr Text kDelay{"Starts # s after the previous start",
                             "Démarre # s après le lancement précédent"};
inline constexpr Text kTrayWait{"Waits for the system tray, # s at most",
                                "Attend la zone de notification, # s au plus"};
inline constexpr Text kNetworkWait{"Waits for the network, # s at most", "Attend le réseau, # s au plus"};
inline constexpr Text kNone{"Starts without waiting", "Démarre sans attendre"};

}  // namespace kavelto::entry_conditions_texts
