#pragma once
// The texts of the import of the desktop's start-up entries, in both languages.

#include "app/common/language.h"

namespace kavelto::desktop_import_texts {

inline constexpr Text kTitle{"Import desktop start-up entries",
                             "Importer les entrées de démarrage du bureau"};
inline constexpr Text kIntro{
    "The desktop starts these programs when you log in. Tick those to add to the list:",
    "Le bureau lance ces programmes à l'ouverture de session. Cochez ceux à ajouter à "
    "la liste :"};
// Followed by the number of files and entries, then a line for each entry:
// its name, kReasonSeparator and why.
inline constexpr Text kSkipped{
    "Start-up files skipped (unreadable, or nothing Kavelto can start): ",
    "Fichiers de démarrage ignorés (illisibles, ou rien que Kavelto puisse lancer) : "};
inline constexpr Text kReasonSeparator{": ", " : "};
inline constexpr Text kNoProgram{"its program is not installed", "son programme n'est pas installé"};
inline constexpr Text kMissingFolder{"its working directory does not exist",
                                     "son répertoire de travail n'existe pas"};
inline constexpr Text kControlCharacter{"its command holds a control character",
                                        "sa commande contient un caractère de contrôle"};
inline constexpr Text kNoTerminal{"it runs in a terminal, and none is installed",
                                  "il s'exécute dans un terminal, et aucun n'est installé"};
// Followed by a line for each entry whose delay is no whole number of seconds
// up to an hour: its name and its delay as written.
inline constexpr Text kDelaysNotKept{
    "The list starts these at once, without the delay the desktop gives them:",
    "La liste les lance tout de suite, sans le délai que le bureau leur donne :"};
inline constexpr Text kSeconds{" s", " s"};
// FrmDesktopImport has button members of the same names, which hide these constants inside the
// class. Its constructor therefore writes the namespace in front of them.
inline constexpr Text CmdOk{"OK", "OK"};
inline constexpr Text CmdCancel{"Cancel", "Annuler"};

inline constexpr Text kNoEntries{"The desktop starts no program that can be added to the list.",
                                 "Le bureau ne lance aucun programme qui puisse être ajouté à la liste."};
inline constexpr Text kSwitchOffQuestion{
    "The chosen programs are now in the list.\r\nSwitch them off in the desktop's own start-up once the list "
    "is saved, so that each starts only once?",
    "Les programmes choisis sont maintenant dans la liste.\r\nLes désactiver dans le démarrage du bureau une "
    "fois la liste sauvegardée, pour que chacun ne démarre qu'une fois ?"};

}  // namespace kavelto::desktop_import_texts
