#pragma once
// The texts of the working-directory chooser.

#include "app/common/language.h"

namespace kavelto::work_dir_texts {

inline constexpr Text Title{"Set Application Home Directory", "Répertoire initial"};
inline constexpr Text Label1{"Directo&ry", "&Répertoire"};
inline constexpr Text Label2{"&Drive", "&Disques"};
inline constexpr Text CmdOk{"OK", "OK"};
inline constexpr Text CmdCancel{"Cancel", "Annuler"};

// The US English message goes on with a line break and the error's description.
inline constexpr Text DriveNotReady{"There was an error while accessing to drive",
                                    "L'unité sélectionnée n'est pas prête"};
// The question is: text 1, a line feed, the path, a line feed, text 2.
inline constexpr Text CreateText1{"The specified directory does not exists ",
                                  "Le répertoire demandé n'existe pas "};
inline constexpr Text CreateText2{"Create that directory ?", "Souhaitez-vous le créer ?"};

}  // namespace kavelto::work_dir_texts
