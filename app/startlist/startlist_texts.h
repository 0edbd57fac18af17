#pragma once
// The messages of moving an entry and of saving before leaving, for the code
// that shows them and the tests that check them.

#include "app/common/language.h"

namespace kavelto::startlist_texts {

inline constexpr Text kMoveText1{"Move '", "Déplacer '"};
inline constexpr Text kMoveText2{"' to position ", "' en position "};
inline constexpr Text kMoveTitle{"Confirm Move Operation", "Confirmez déplacement"};
inline constexpr Text kMoveSelectFirst{"To move a program , you must FIRST select it !",
                                       "Pour déplacer un programme, vous devez d'abord le sélectionner"};

inline constexpr Text kSaveQuestion{
    "Your startup list has changed and has not been saved\r"
    "Do you want save this current configuration before leaving",
    "Votre liste de lancement et/ou ses paramètres ont été modifiés\r"
    "Voulez-vous sauvegarder cette configuration avant de quitter"};
inline constexpr Text kSaveTitle{"Save Changes made", "Sauvegarder les changements"};

}  // namespace kavelto::startlist_texts
