/*
 * Holds the texts that the main window writes to its status line and message boxes. A Text carries
 * the US English wording first and the French second, and the window's In picks one by the current
 * language; the plain character constants read the same in both. RegisterHints keeps the addresses
 * of the control hints and captures references to the menu ones, so these have to stay objects of
 * static lifetime. As inline constants they are one object in all the files that include them.
 */
#pragma once
// The main window's status-line hints, fixed status texts and messages.

#include "app/common/language.h"

namespace kavelto::main_texts {

// Hints written when the mouse moves over a control.
inline constexpr Text HintAddRecord{"Add a new program to the list", "Ajoute un élément à la liste"};
inline constexpr Text HintEditRecord{"Edit selected program ", "Modifie l'élément sélectionné"};
inline constexpr Text HintRemoveRecord{"Remove the selected program", "Supprime l'élément sélectionné"};
inline constexpr Text HintClearList{"Clears the current list", "Efface la liste"};
inline constexpr Text HintStart{"Starts the selection", "Exécute la liste"};
inline constexpr Text HintHelpMe{"Displays Help Form", "Affiche le formulaire d'aide"};
inline constexpr Text HintBtnOpen{"Open another StartUp List", "Ouvrir une autre liste de démarrage"};
inline constexpr Text HintSave{"Save current list", "Sauvegarde la liste"};
// The gestures named here are wired in ConnectColumns and OnColumnKey, where the double click and
// Delete both run RemoveSelected; change the text and the wiring together.
inline constexpr Text HintList1{
    "Selected Start.Up programs area - Double Click or <Del> to remove",
    "Programmes sélectionnés - Double Cliquez ou appuyez sur <Suppr> pour l'effacer"};
// Double click and Enter both run OnEdit.
inline constexpr Text HintList2{
    "Path and program name to be started - Double Click or <ENTER> to edit",
    "Chemin d'accès et nom du programme - Double Clic ou <ENTREE> pour le modifier"};
// The double click runs ToggleActive on the selected row, as does the space bar in this column.
inline constexpr Text HintList3{"On=Will be started - Off=Will NOT be started - Double Click : Toggle",
                                "On=Programme activé - Off=Programme en veille - Double Clic : Changer"};
// Here the double click and the space bar run ToggleRunState.
inline constexpr Text HintList4{"Min=Run MINimized, Max=Run MAXimized - Double Click : Toggle",
                                "Min=En icône, Max=Normal - Double Clic : Changer"};

// Hints written when a control is used.
inline constexpr Text HintCombo1Focus{"Change Language settings", "Changer la langue du programme"};
// Each wording names the switch away from its own language.
inline constexpr Text HintLanguageChosen{"Switch from US English to French",
                                         "Passer du Francais à l'Américain"};
// This hint and the next three are written each time their menu opens, on aboutToShow.
inline constexpr Text HintMnuFile{"Startup Files operations", "Opération sur les fichiers Startup"};
inline constexpr Text HintMnuList{"Add, modify, delete program items - Starts the current list",
                                  "Ajouter, modifier, supprimer des éléments, exécuter la liste"};
inline constexpr Text HintMnuOption{"Set program options", "Configuration du programme"};
inline constexpr Text HintMnuHelp{"Displays additionnal help on how to use this program",
                                  "Aide et information sur le programme"};
// MnuDown is an action without a menu, so there is no aboutToShow to write this on and
// RegisterHints passes it by.
inline constexpr Text HintMnuDown{"Quick EXIT operations", "Quitter WINDOWS rapidement"};

// Written by menu commands before they act, in US English whatever the language.
inline constexpr const char* kStatusMnuAdd = "Add a new program to the list";
inline constexpr const char* kStatusMnuRemove = "Removes the selected item from the list";
inline constexpr const char* kStatusMnuClear = "Clears the current list";
inline constexpr const char* kStatusMenuSave = "Save the current program list to disk";
inline constexpr const char* kStatusMnuStart = "Starts running all specified programs";
inline constexpr const char* kStatusMnuConfirmDelete = "Turn the CONFIRM DELETE feature ON or OFF";
inline constexpr const char* kStatusMnuSaveOnExit = "Turn the AUTOSAVE feature ON or OFF";

// The idle banner, written when the mouse moves over the window's background.
inline constexpr const char* kIdleBanner = "Kavelto - start-up controller";

// Messages.
inline constexpr Text RemoveSelectFirst{"To remove a program from the list, you must FIRST select it !",
                                        "Pour supprimer un programme, vous devez d'abord le sélectionner"};
// Ends in an opening quote in both languages: RemoveSelected adds the description, the closing
// quote and a carriage return, then RemoveText2.
inline constexpr Text RemoveText1{"Do you want to remove '", "Confirmez la suppression du programme '"};
// Needs no leading blank, as it follows the carriage return.
inline constexpr Text RemoveText2{"from the Startup list", "de la liste de démarrage"};
inline constexpr Text RemoveTitle{"Remove item", "Supprimer un élément"};
inline constexpr Text ClearText{"Are you sure you want to clear the list ?",
                                "Etes-vous sur de vouloir remettre la liste à 0 ?"};
inline constexpr Text ClearTitle{"Erase ALL", "Remise à 0"};
inline constexpr Text MoveModeText{"Move mode activated - Clic <Left> to set new position",
                                   "Mode déplacement - Cliquez <gauche> sur la nouvelle position"};

}  // namespace kavelto::main_texts
