/*
 * Pairs each wording of the desktop import as English first and French second, so that a caller
 * picks one with In(language) when it builds a control or a message.
 */
#pragma once
// The texts of the import of the desktop's start-up entries, in both languages.

#include "app/common/language.h"

namespace kavelto::desktop_import_texts {

inline constexpr Text kTitle{"Import desktop start-up entries",
                             "Importer les entrées de démarrage du bureau"};
// Adjacent literals are joined with nothing between them, so the blank before a closing quote must
// stay or two words run together.
inline constexpr Text kIntro{
    "The desktop starts these programs when you log in. Tick those to add to the list:",
    "Le bureau lance ces programmes à l'ouverture de session. Cochez ceux à ajouter à "
    "la liste :"};
// Followed by the number of files.
inline constexpr Text kSkipped{
    "Start-up files skipped (unreadable, or nothing Kavelto can start): ",
    "Fichiers de démarrage ignorés (illisibles, ou rien que Kavelto puisse lancer) : "};
// FrmDesktopImport has button members of the same names, which hide these constants inside the
// class. Its constructor therefore writes the namespace in front of them.
inline constexpr Text CmdOk{"OK", "OK"};
inline constexpr Text CmdCancel{"Cancel", "Annuler"};

inline constexpr Text kNoEntries{"The desktop starts no program that can be added to the list.",
                                 "Le bureau ne lance aucun programme qui puisse être ajouté à la liste."};
// The wording says that the programs are already in the list, so it is true only after they have
// been added.
inline constexpr Text kSwitchOffQuestion{
    "The chosen programs are now in the list.\r\nSwitch them off in the desktop's own start-up, so that each "
    "starts only once?",
    "Les programmes choisis sont maintenant dans la liste.\r\nLes désactiver dans le démarrage du bureau, "
    "pour "
    "que chacun ne démarre qu'une fois ?"};
// Followed by the entries' names, one a line.
inline constexpr Text kSwitchOffFailed{
    "These entries could not be switched off in the desktop's start-up:",
    "Ces entrées n'ont pas pu être désactivées dans le démarrage du bureau :"};

}  // namespace kavelto::desktop_import_texts
