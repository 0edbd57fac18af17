/*
 * Holds each help topic's wording in English and French and copies one of the two into the strings
 * of a HelpTexts. Build walks the constant table and the string array with the same index, and Of
 * later turns a HelpTopic into that index, so the row order is what ties a text to its topic.
 * HelpWindows rebuilds the strings when it is constructed and through BuildTexts, and its
 * ShowTopic hands one of them to MoreHelp. The carriage returns stay in the strings until
 * MoreHelp::ShowText turns them into line feeds for its label.
 */
#include "app/ui/help/help_topics.h"

namespace kavelto {
namespace {

// One text per topic, in the order of HelpTopic; "\r" ends each line but the last.
constexpr Text kTopicTexts[kHelpTopicCount] = {
    // Concepts
    {"Thank you for using this product\r"
     "\r"
     "Kavelto starts several programs quickly, one after the other, each time Windows starts.\r"
     "\r"
     "Move the programs of your Windows start-up group into a Kavelto start-up list, "
     "and leave Kavelto alone in the start-up group.\r"
     "\r"
     "The result is the same: your programs still start with Windows. But now you can "
     "switch each of them On or Off at every Windows start, without touching the "
     "Program Manager groups.\r"
     "\r"
     "This helps most on a notebook: keep one list for the office and one for travel. "
     "Programs that need the network are not started on the road, so no error messages "
     "appear for servers that cannot be reached.",
     "Merci d'utiliser ce produit !\r"
     "\r"
     "Kavelto lance rapidement plusieurs programmes, l'un après l'autre, à chaque "
     "démarrage de Windows.\r"
     "\r"
     "Déplacez les programmes du groupe Démarrage de Windows dans une liste de démarrage "
     "Kavelto, et laissez Kavelto seul dans ce groupe.\r"
     "\r"
     "Le résultat est le même : vos programmes démarrent toujours avec Windows. Mais vous "
     "pouvez désormais activer (On) ou désactiver (Off) chacun d'eux à chaque démarrage "
     "de Windows, sans toucher aux groupes du Gestionnaire de programmes.\r"
     "\r"
     "C'est très utile sur un portable : une liste pour le bureau, une autre pour les "
     "déplacements. Les programmes réseau ne sont pas lancés en voyage, et aucun message "
     "d'erreur n'apparaît pour les serveurs injoignables."},
    // Add
    {"Methods to ADD an item to the list\r"
     "\r"
     "1. Click the Add button of the toolbar.\r"
     "2. Choose Add program in the List menu (Ctrl-A).\r"
     "\r"
     "Then give the description of the program, its path and program name, whether it "
     "runs minimized or in a normal window, and whether it is On (started) or Off "
     "(not started).\r"
     "\r"
     "The Browse button beside the path finds the program on disk for you.\r"
     "\r"
     "A file that is not an .EXE, .COM or .BAT file is looked up in the Windows "
     "associations (WIN.INI), so data files can be listed too: they are opened by the "
     "program associated with their extension.\r"
     "\r"
     "A data file name may also follow the program on the command line, for example:\r"
     "Description: MS Word Monthly Report \r"
     "Command line: c:\\winword\\winword.exe c:\\files\\myfile.doc",
     "Méthodes pour ajouter un élément à la liste\r"
     "\r"
     "1. Cliquez sur le bouton Ajouter de la barre d'outils.\r"
     "2. Choisissez Ajouter un élément dans le menu Liste (Ctrl-A).\r"
     "\r"
     "Indiquez ensuite la description du programme, son chemin d'accès et son nom, s'il "
     "doit être lancé en icône ou en fenêtre normale, et s'il est actif (On) ou en "
     "veille (Off).\r"
     "\r"
     "Le bouton Parcourir, à côté du chemin d'accès, recherche le programme sur le "
     "disque.\r"
     "\r"
     "Un fichier qui n'est pas un .EXE, .COM ou .BAT est recherché dans les associations "
     "de Windows (WIN.INI) : des fichiers de données peuvent donc figurer dans la liste, "
     "ouverts par le programme associé à leur extension.\r"
     "\r"
     "Le nom d'un fichier de données peut aussi suivre le programme sur la ligne de "
     "commande."},
    // Remove
    {"Methods to REMOVE an item\r"
     "\r"
     "1. Select the item, then click the Remove button.\r"
     "2. Select the item, then choose Remove program in the List menu (Ctrl-R).\r"
     "3. Double-click the item in the program description list.",
     "Suppression d'un élément\r"
     "\r"
     "1. Sélectionnez l'élément, puis cliquez sur le bouton Supprimer.\r"
     "2. Sélectionnez l'élément, puis choisissez Supprimer un élément dans le menu Liste "
     "(Ctrl-R).\r"
     "3. Double-cliquez sur l'élément dans la liste des descriptions."},
    // Edit
    {"Methods to EDIT an item to the list\r"
     "\r"
     "1. Select the item, then click the Edit button.\r"
     "2. Select the item, then choose Edit properties in the List menu (Ctrl-E).\r"
     "3. Double-click the item in the path list.\r"
     "\r"
     "Then change the description of the program, its path and program name, whether it "
     "runs minimized or in a normal window, and whether it is On (started) or Off "
     "(not started).\r"
     "\r"
     "The Browse button beside the path finds the program on disk for you.\r"
     "\r"
     "A file that is not an .EXE, .COM or .BAT file is looked up in the Windows "
     "associations (WIN.INI), so data files can be listed too: they are opened by the "
     "program associated with their extension.",
     "Modification d'un élément\r"
     "\r"
     "1. Sélectionnez l'élément, puis cliquez sur le bouton Modifier.\r"
     "2. Sélectionnez l'élément, puis choisissez Propriétés dans le menu Liste (Ctrl-E).\r"
     "\r"
     "Modifiez ensuite la description du programme, son chemin d'accès et son nom, s'il "
     "doit être lancé en icône ou en fenêtre normale, et s'il est actif (On) ou en "
     "veille (Off).\r"
     "\r"
     "Le bouton Parcourir, à côté du chemin d'accès, recherche le programme sur le "
     "disque.\r"
     "\r"
     "Un fichier qui n'est pas un .EXE, .COM ou .BAT est recherché dans les associations "
     "de Windows (WIN.INI) : des fichiers de données peuvent donc figurer dans la liste, "
     "ouverts par le programme associé à leur extension.\r"
     "\r"
     "Le nom d'un fichier de données peut aussi suivre le programme sur la ligne de "
     "commande."},
    // Move
    {"Methods to MOVE an item \r"
     "\r"
     "In the program description list:\r"
     "1. Select the item to move.\r"
     "2. Click the right mouse button.\r"
     "3. Click the left mouse button on the new place of the item.",
     "Déplacer un élément \r"
     "\r"
     "Dans la liste des descriptions :\r"
     "1. Sélectionnez l'élément à déplacer.\r"
     "2. Cliquez avec le bouton droit de la souris.\r"
     "3. Cliquez avec le bouton gauche à la nouvelle place de l'élément."},
    // Clear
    {"How to Clear the current list\r"
     "\r"
     "1. Click the Clear button.\r"
     "2. Choose Clear the list in the List menu.",
     "Remise à 0 de la liste\r"
     "\r"
     "1. Cliquez sur le bouton Effacer.\r"
     "2. Choisissez Supprimer tout dans le menu Liste."},
    // Exit
    {"Methods to EXIT the program\r"
     "\r"
     "1. Choose Exit in the File menu.\r"
     "2. Close the main window (Alt-F4).\r"
     "\r"
     "Leaving the program starts none of the listed programs, so you can edit a list "
     "without running anything.",
     "Quitter le programme\r"
     "\r"
     "1. Choisissez Quitter dans le menu Fichier.\r"
     "2. Fermez la fenêtre principale (Alt-F4).\r"
     "\r"
     "Quitter le programme ne lance aucun des programmes de la liste : vous pouvez "
     "modifier une liste sans rien exécuter."},
    // Go
    {"Methods to START the program with the current selection\r"
     "\r"
     "1. Click the Go button.\r"
     "2. Choose Start in the List menu (F2).\r"
     "\r"
     "The programs set On are started, in list order; the programs set Off are not.",
     "Lancer la sélection en cours\r"
     "\r"
     "1. Cliquez sur le bouton Exécuter.\r"
     "2. Choisissez Exécuter dans le menu Liste (F2).\r"
     "\r"
     "Les programmes actifs (On) sont lancés dans l'ordre de la liste ; les programmes "
     "en veille (Off) ne le sont pas."},
    // Save
    {"Methods to SAVE the current list\r"
     "\r"
     "1. Click the Save button.\r"
     "2. Choose Save current configuration in the List menu (Ctrl-S).\r"
     "\r"
     "The list is written to disk, by default to DEFAULT.STP in the Windows directory.\r"
     "\r"
     "When Auto-save on exit is checked in the Options menu, a changed list is saved "
     "without a question on Exit or Go. When it is not checked, you are warned about "
     "unsaved changes and asked whether to save them.",
     "Sauvegarde de la sélection courante\r"
     "\r"
     "1. Cliquez sur le bouton Enregistrer.\r"
     "2. Choisissez Enregistrer la liste dans le menu Liste (Ctrl-S).\r"
     "\r"
     "La liste est écrite sur le disque, par défaut dans DEFAULT.STP du répertoire de "
     "Windows."},
    // Options
    {"Program Options\r"
     "\r"
     "The Options menu sets:\r"
     "- Confirm Remove: ask before an item is removed.\r"
     "- Confirm Move: ask before an item is moved.\r"
     "- Confirmer Quit: ask before the program is left.\r"
     "- Auto-save on exit: save a changed list without asking.\r"
     "- Language: French or US English.",
     "Options du programme\r"
     "\r"
     "Le menu Options règle :\r"
     "- Confirmer les suppressions : demander avant de supprimer un élément.\r"
     "- Confirmer Déplacer : demander avant de déplacer un élément.\r"
     "- Confirmer Quitter : demander avant de quitter le programme.\r"
     "- Sauvegarde automatique en sortie : enregistrer sans question une liste modifiée.\r"
     "- Langue : français ou anglais américain (US English)."},
};

}  // namespace

// Runs first from the HelpTexts constructor with USEnglish, so Of has a text for every topic
// before a language is set; a later call replaces all the wording. The strings of the array stay
// the same objects, so a reference obtained from Of reads the new wording afterwards, while a
// string_view or character pointer taken from it earlier must not be used after the call. A
// MoreHelp window already on screen keeps the old wording until ShowTopic runs again, because its
// label holds its own copy.
void HelpTexts::Build(Language language) {
  // kHelpTopicCount sizes both arrays, so this index stays in range for each. It has to equal the
  // numeric value of the HelpTopic: index 5 reads the sixth row, the Clear text, and
  // Of(HelpTopic::Clear) casts to 5 and finds it. Two rows swapped would still compile and show
  // the wrong help under a button. A new topic therefore needs its enumerator, a row at the
  // matching place, a raised kHelpTopicCount and a row in Help::kTopicButtons, whose size is the
  // same constant.
  for (std::size_t topic = 0; topic < kHelpTopicCount; ++topic) {
    // Assignment replaces the former text, so nothing of the previous language is left over,
    // whichever is longer. The table itself is constant, so switching back restores the first
    // wording exactly. Adjacent literals are already one string here: a piece without a carriage
    // return at its end runs on into the next, and the label wraps the resulting paragraph. The
    // English Clear text, for example, holds three carriage returns, and ShowText makes four lines
    // of it, the second empty.
    texts_[topic] = kTopicTexts[topic].In(language);
  }
}

}  // namespace kavelto
