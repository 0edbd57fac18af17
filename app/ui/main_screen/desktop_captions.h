#pragma once
// The main window's commands for the desktop session: starting with it, taking
// over its start-up entries and skipping programs already running.

#include "app/common/language.h"

namespace kavelto::desktop_captions {

inline constexpr Text MnuSessionStart{"Start &with the desktop session",
                                      "Démarrer avec la session du &bureau"};
inline constexpr Text MnuSkipRunning{"S&kip programs already running", "&Ignorer les programmes déjà lancés"};
inline constexpr Text MnuImportDesktop{"&Import desktop start-up entries ...",
                                       "&Importer les entrées de démarrage du bureau ..."};

inline constexpr Text kSessionStartFailed{"The desktop's start-up folder could not be changed.",
                                          "Le dossier de démarrage du bureau n'a pas pu être modifié."};

}  // namespace kavelto::desktop_captions
