/*
 * Maps a WinExec error number to a short reason in both languages, leaving the choice of language
 * to the caller.
 */
#include "app/launch/winexec_error_text.h"

#include "platform/exec/winexec_errors.h"

namespace kavelto {

Text WinExecErrorText(unsigned winExecError) {
  switch (winExecError) {
    case platform::kFileNotFound:
      return {"File not found", "Fichier introuvable"};
    case platform::kPathNotFound:
      return {"Path not found", "Chemin d'accès introuvable"};
    case platform::kAccessDenied:
      return {"Access denied (file in use or not permitted)",
              "Accès refusé (fichier occupé ou non autorisé)"};
    case platform::kOutOfMemory:
      return {"Not enough memory to start the application",
              "Mémoire insuffisante pour démarrer l'application"};
    case platform::kNotAnExecutable:
      return {"Not a program that can be run", "Ce fichier n'est pas un programme"};
    // Takes every number without a case of its own, so the text is not empty. Success values would
    // land here too, so callers sort them out first, as RefusalOf does.
    default:
      return {"The system refused to start the program", "Le système a refusé de démarrer le programme"};
  }
}

}  // namespace kavelto
