/*
 * Constant pairs of English and French text, which MainScreen::SetMainCaptions picks from by the
 * language in force and writes onto the window's controls. The constants bear the same names as
 * the controls they label, so code inside MainScreen has to qualify them with main_captions. The
 * plain strings at the end take no part in that choice.
 */
#pragma once
// The main window's menu captions and column headings, in both languages.
// "&" marks the access key, "&&" is one ampersand.

#include "app/common/language.h"

namespace kavelto::main_captions {

inline constexpr Text MnuFile{"&File", "&Fichier"};
inline constexpr Text MnuOpen{"&Open a startup-file ...", "&Ouvrir ..."};
inline constexpr Text MnuSaveAs{"Save startup-&file as ...", "Enregistrer ..."};
inline constexpr Text MnuDefault{"&Use as default ...", "Utiliser par &défaut ..."};
inline constexpr Text MnuExit{"E&xit", "&Quitter"};
inline constexpr Text MnuList{"&List", "&Liste"};
// Access keys differ by language: x belongs to this item in French, but to MnuExit in English.
inline constexpr Text MnuStart{"&Start", "E&xécuter"};
inline constexpr Text MnuAdd{"&Add program", "&Ajouter un élément"};
inline constexpr Text MnuEdit{"&Edit properties", "&Propriétés"};
inline constexpr Text MnuRemove{"&Remove program", "&Supprimer un élément"};
inline constexpr Text MnuClear{"&Clear the list", "Supprimer &tout ..."};
inline constexpr Text MenuSave{"&Save current configuration", "&Enregistrer la liste"};
inline constexpr Text MnuOption{"&Options", "&Options"};
inline constexpr Text MnuConfirmDelete{"Confirm &Remove", "Confirmer les &suppressions"};
inline constexpr Text MnuConfirmExit{"Confirmer &Quit", "Confirmer &Quitter"};
inline constexpr Text MnuConfirmMove{"Confirm &Move", "Confirmer &Déplacer"};
inline constexpr Text MnuProgMan{"&Restore Program Manager when completed",
                                 "&Ré-afficher Gestionnaire de programmes en sortie"};
inline constexpr Text MnuSaveOnExit{"&Auto-save on exit", "Sauvegarde &automatique en sortie"};
inline constexpr Text MnuTimeOut{"&Auto-start TimeOut", "&Délai d'auto-démarrage"};
inline constexpr Text MnuLangue{"&Language", "&Langue"};
inline constexpr Text MnuLangueUS{"&US English", "&US English"};
inline constexpr Text MnuLangueFr{"&Francais", "&Francais"};
inline constexpr Text MnuDown{"Shutdo&wn ...", "Arrêt systè&me ..."};
// The caption of the menu itself on the menu bar; MnuHelpX below is the item inside it that opens
// the help.
inline constexpr Text MnuHelp{"&?", "&?"};
inline constexpr Text MnuHelpX{"&Help", "&Aide"};
inline constexpr Text MnuAbout{"&About", "A &propos de"};
inline constexpr Text MnuReadMe{"Read &me ...", "Lisez &moi  "};
// The four headings pass through ShownCaption on their way to the labels, while menu captions
// reach their actions with the marks still in them.
inline constexpr Text Label1{"Program description", "Description du programme"};
inline constexpr Text Label2{"On|Off", "On|Off"};
inline constexpr Text Label3{"Path && Program Name", "Chemin d'accès && Nom du programme"};
inline constexpr Text Label4{"Min|Max", "Min|Max"};

// The same in both languages and never changed by a switch.
inline constexpr const char* kFiveSecs = "&5 secs";
// The mark stands before the first digit, so the keys of the three delays are 5, 1 and 3.
inline constexpr const char* kTenSecs = "&10 secs";
inline constexpr const char* kThirtySecs = "&30 secs";
inline constexpr const char* kDocumentation = "&Documentation";
// The items of Combo1, added in this order by FillLanguageList. OnLanguageListChosen takes index 1
// as French and any other index as English, so swapping the two would swap the languages.
inline constexpr const char* kUsEnglishItem = "Us English";
inline constexpr const char* kFrancaisItem = "Francais";

}  // namespace kavelto::main_captions
