/*
 * Pairs each English wording with its French one in a compile-time Text, so the language is chosen
 * when a text is read and a language change needs no rebuilding here. Where the add and the edit
 * dialog word something differently, there are separate Add and Edit constants. Strings that are
 * the same in both languages are plain string views. ProgramFilter is the one piece of logic: it
 * joins the filter pieces, in a fixed order, into a single string for the file dialog.
 */
#pragma once
// The texts of the add and edit dialogs: captions, hints, messages and the
// file dialog's filter list and title.

#include <string>

#include "app/common/language.h"

namespace kavelto::entry_texts {

inline constexpr Text AddTitle{"Add program", "Ajouter un programme à la liste"};
inline constexpr Text EditTitle{"Update program entry #", "Mise à jour de l'élément #"};
inline constexpr Text Label1{"Program Description", "Désignation programme"};
inline constexpr Text Label2{"Path && Program name", "Chemin d'accès & Nom"};
inline constexpr Text Label3{"Working directory", "Répertoire de travail"};
// The add and edit captions differ only in the English capital R; the French is identical, so a
// new French wording has to be entered in both.
inline constexpr Text AddRunStatus{"&Minimize on Run", "&Réduire à l'utilisation"};
inline constexpr Text EditRunStatus{"&Minimize on run", "&Réduire à l'utilisation"};
// The letter after the ampersand is the Alt shortcut and has to be unique within a dialog. In
// French, Cancel is &Annuler and holds A, so Active answers to T; in English, Active has A and
// Cancel has C.
inline constexpr Text ActiveStatus{"&Active", "Ac&tif"};
inline constexpr Text Ok{"&Ok", "&Ok"};
inline constexpr Text Cancel{"&Cancel", "&Annuler"};
inline constexpr Text Verify{"&Verify", "&Vérifier"};

inline constexpr Text HintRunStatus{"Check to minimize on run", "Cochez pour réduire à l'utilisation"};
inline constexpr Text HintActiveStatus{"Not checked : program is in Stand By mode",
                                       "Non coché : programme en Stand By"};
inline constexpr Text HintProgramName{"Program Title", "Description du programme"};
inline constexpr Text HintProgramLocation{"Enter the full path and name of the program ",
                                          "Chemin d'accès et nom du fichier programme"};

inline constexpr Text HintConditions{
    "Wait before this program starts: a delay, the system tray, the network",
    "Attendre avant de lancer ce programme : délai, zone de notification, réseau"};
// The conditions button's tooltip, before the entry's conditions.
inline constexpr Text ConditionsTip{"Start conditions...", "Conditions de lancement..."};

// Validate takes the missing-name message as its parameter, which lets each dialog pass its own
// wording; the missing command line has one wording.
inline constexpr Text AddNoName{"Sorry,Can't add a program with no name",
                                "Désolé, impossible d'inclure un programme sans nom !"};
inline constexpr Text EditNoName{"Sorry,Can't save a program with no name",
                                 "Désolé, impossible de sauvegarder un programme sans nom"};
inline constexpr Text NoCommandLine{
    "Sorry, you MUST specify full path and program (.exe) name",
    "Désolé, vous devez spécifiez le chemin d'accès et le nom de l'exécutable"};
inline constexpr Text EditSelectFirst{"To edit a program item, you must FIRST select it !",
                                      "Pour modifier un programme, vous devez d'abord le sélectionner"};

inline constexpr Text FileDialogTitle{"Select file", "Choisissez le fichier"};

// ProgramFilter is built from these pieces; the middle ones are the same in
// both languages.
inline constexpr Text FilterPrograms{
    "Programs|*.exe *.com|Batch files|*.bat *.wbt|PIFedit|*.pif|All files|*.*|",
    "Programmes|*.exe *.com|Procédures|*.bat *.wbt|PIFedit|*.pif|Tous fichiers|*.*|"};
// Each piece has to end with a bar, because the pieces are joined without a separator. Without the
// last one, "*.ppt" and "Ms Access Database" would merge into one field, and from there on
// descriptions and patterns would change places.
inline constexpr std::string_view FilterOffice =
    "Ms Word|*.doc|Ms Excel|*.xl*|Ms Publisher|*.pub|Ms PowerPoint|*.ppt|";
inline constexpr std::string_view FilterDatabase = "Ms Access Database|*.mdb|";
inline constexpr std::string_view FilterDrawing =
    "CorelDraw|*.cdr|MGX ABC Flowcharter|*.af*|MGX Draw/Designer|*.drw *.ds4|Superbase 2.0|*.sb*|";
// Only the description is translated. The patterns are written out twice and have to be kept
// equal, or the two languages would offer different files.
inline constexpr Text FilterPictures{"Pictures|*.tif *.bmp *.pcx *.cgm *.wmf *.jpg|",
                                     "Images|*.tif *.bmp *.pcx *.cgm *.wmf *.jpg|"};
inline constexpr Text FilterText{"Text|*.txt *.wri|", "Textes|*.txt *.wri|"};
inline constexpr Text FilterSounds{"Sounds|*.wav *.mid|", "Sons|*.wav *.mid|"};
inline constexpr std::string_view FilterVideo = "Video|*.avi|";

// The file dialog's filter list, "description|patterns|" pairs, programs first.
inline std::string ProgramFilter(Language language) {
  // The order of the appends is the order of the filters: Programs first, All files fourth, Video
  // seventeenth and last. The result ends with a bar, so cutting its 17 pairs at every bar gives
  // 34 fields and one empty field after them.
  std::string filter(FilterPrograms.In(language));
  filter.append(FilterOffice).append(FilterDatabase).append(FilterDrawing);
  filter.append(FilterPictures.In(language)).append(FilterText.In(language));
  filter.append(FilterSounds.In(language)).append(FilterVideo);
  return filter;
}

}  // namespace kavelto::entry_texts
