/*
 * Turns WinExec answers and missing associations into message texts. RefusalOf decides whether an
 * answer is a refusal at all; ReportOf words a single one for its own box, while RunReport joins
 * the lines of RefusalLine into one list. Throughout, a refusal without an error number means a
 * missing association, and that choice picks the wording.
 */
#include "app/launch/start_failure_report.h"

#include <algorithm>

#include "app/common/dialogs.h"
#include "app/common/number_text.h"
#include "app/launch/association.h"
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
    // Access denied does not get here by way of RefusalOf, which drops it.
    default:
      return kOtherFailure;
  }
}

std::string TitleOf(unsigned error, Language language) {
  // For error 2 the English title ends in "Error  2": one blank from the text, one from
  // SignedText.
  return std::string(kTitle.In(language)) + SignedText(static_cast<int>(error));
}

// The missing-association message on one line.
std::string OneLine(std::string text) {
  // RunReport gives each refusal one line, so the line break inside the message has to go.
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

}  // namespace

std::optional<RefusedStart> RefusalOf(unsigned winExecAnswer, std::string_view commandLine) {
  // Because access denied is dropped as well, nullopt does not prove that the program started.
  if (winExecAnswer > platform::kLastWinExecError || winExecAnswer == platform::kAccessDenied)
    return std::nullopt;
  // The extension stays empty, as it is read only when there is no error number.
  return RefusedStart{winExecAnswer, std::string(commandLine), {}};
}

StartFailureReport ReportOf(const RefusedStart& refused, Language language) {
  if (!refused.error)
    return {std::string(kApplicationTitle), MissingAssociationMessage(language, refused.extension)};
  return {TitleOf(*refused.error, language), std::string(DescriptionOf(*refused.error).In(language)) +
                                                 "\r\r" + refused.commandLine + "\r\r" +
                                                 std::string(kAdvice.In(language))};
}

std::string RefusalLine(const RefusedStart& refused, Language language) {
  const std::string reason = refused.error ? std::string(DescriptionOf(*refused.error).In(language))
                                           : OneLine(MissingAssociationMessage(language, refused.extension));
  return refused.commandLine + " : " + reason;
}

StartFailureReport RunReport(const std::vector<RefusedStart>& refused, Language language) {
  StartFailureReport report{std::string(kApplicationTitle), {}};
  // The predicate tests whether a number is present, not its value, so error 0 counts as a refused
  // program too.
  const auto program = std::find_if(refused.begin(), refused.end(), [](const auto& r) { return r.error; });
  if (program != refused.end()) report.title = TitleOf(*program->error, language);
  for (const RefusedStart& one : refused) {
    // Put in front of every line but the first, so the list does not end in a stray break.
    if (!report.text.empty()) report.text += '\r';
    report.text += RefusalLine(one, language);
  }
  // The advice concerns PATH and the program name, so a run with nothing but missing associations
  // goes without it.
  if (program != refused.end()) report.text += "\r\r" + std::string(kAdvice.In(language));
  return report;
}

}  // namespace kavelto
