#pragma once
// The messages of moving an entry, of saving before leaving and of a save
// that finds the file changed by another program, for the code that shows them
// and the tests that check them.

#include "app/common/language.h"

namespace kavelto::startlist_texts {

inline constexpr Text kMoveText1{"Move '", "Déplacer '"};
inline constexpr Text kMoveText2{"' to position ", "' en position "};
inline constexpr Text kMoveTitle{"Confirm Move Operation", "Confirmez déplacement"};
inline constexpr Text kMoveSelectFirst{"To move a program , you must FIRST select it !",
                                       "Pour déplacer un programme, vous devez d'abord le sélectionner"};

// Followed by the entries' names, one a line.
inline constexpr Text kSwitchOffFailed{
    "These entries could not be switched off in the desktop's start-up:",
    "Ces entrées n'ont pas pu être désactivées dans le démarrage du bureau :"};

inline constexpr Text kSaveQuestion{
    "Your startup list has changed and has not been saved\r"
    "Do you want save this current configuration before leaving",
    "Votre liste de lancement et/ou ses paramètres ont été modifiés\r"
    "Voulez-vous sauvegarder cette configuration avant de quitter"};
inline constexpr Text kSaveTitle{"Save Changes made", "Sauvegarder les changements"};

// The file's path goes between the question and its end, in quotes.
inline constexpr Text kChangedElsewhereQuestion{"The startup file ", "Le fichier de lancement "};
inline constexpr Text kChangedElsewhereEnd{
    " has been changed by another program since it was read.\r"
    "Yes : replace it with this list\r"
    "No : reload it, and lose the changes made here\r"
    "Cancel : keep it, and leave this list unsaved",
    " a été modifié par un autre programme depuis sa lecture.\r"
    "Oui : le remplacer par cette liste\r"
    "Non : le relire, et perdre les changements faits ici\r"
    "Annuler : le garder, et laisser cette liste non enregistrée"};
inline constexpr Text kChangedElsewhereTitle{"Startup file changed", "Fichier de lancement modifié"};

}  // namespace kavelto::startlist_texts
