#pragma once
// The report of a start that the system refused: the program is missing, is no
// program, or there was no memory for it.

#include <optional>
#include <string>
#include <string_view>

#include "app/common/language.h"

namespace kavelto {

struct StartFailureReport {
  std::string title;
  std::string text;
};

// The report for a WinExec answer, or nullopt when the start succeeded (above
// 31) or failed with error 5, which is passed over.
std::optional<StartFailureReport> StartFailureReportFor(unsigned winExecAnswer, std::string_view commandLine,
                                                        Language language);

}  // namespace kavelto
