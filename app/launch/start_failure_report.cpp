#include "app/launch/start_failure_report.h"

#include "app/common/number_text.h"
#include "platform/exec/winexec_errors.h"

namespace kavelto {
namespace {

constexpr Text kTitle{"Program Start Failed ! Error ", "Exécution impossible ! Erreur "};
constexpr Text kAdvice{"Unable to start the application \r Check the PATH and the program name",
                       "Impossible de démarrer l'application \r"
                       " Vérifiez le chemin d'accès et/ou le nom du programme"};

constexpr Text kFileNotFound{"File not found", "Fichier introuvable"};
constexpr Text kPathNotFound{"Path not found", "Chemin d'accès introuvable"};
constexpr Text kOutOfMemory{"Not enough memory to start the application",
                            "Mémoire insuffisante pour démarrer l'application"};
constexpr Text kNotAnExecutable{"Not a program that can be run", "Ce fichier n'est pas un programme"};
constexpr Text kOtherFailure{"The system refused to start the program",
                             "Le système a refusé de démarrer le programme"};

Text DescriptionOf(unsigned error) {
  switch (error) {
    case platform::kFileNotFound:
      return kFileNotFound;
    case platform::kPathNotFound:
      return kPathNotFound;
    case platform::kOutOfMemory:
      return kOutOfMemory;
    case platform::kNotAnExecutable:
      return kNotAnExecutable;
    default:
      return kOtherFailure;
  }
}

}  // namespace

std::optional<StartFailureReport> StartFailureReportFor(unsigned winExecAnswer, std::string_view commandLine,
                                                        Language language) {
  if (winExecAnswer > platform::kLastWinExecError || winExecAnswer == platform::kAccessDenied)
    return std::nullopt;
  return StartFailureReport{std::string(kTitle.In(language)) + SignedText(static_cast<int>(winExecAnswer)),
                            std::string(DescriptionOf(winExecAnswer).In(language)) + "\r\r" +
                                std::string(commandLine) + "\r\r" + std::string(kAdvice.In(language))};
}

}  // namespace kavelto
