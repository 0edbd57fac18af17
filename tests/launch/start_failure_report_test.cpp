// The lines of the run's box for programs that ended at their start.

#include "app/launch/start_failure_report.h"

#include <gtest/gtest.h>

namespace kavelto {
namespace {

// Each row holds a command line, an exit status, a signal and a journal unit. A signal other than
// 0 replaces the status: 0 and 11 read "by signal 11", 1 and 0 "with exit status 1". An empty unit
// drops the journalctl hint.
TEST(EndedLine, TellsTheStatusOrSignalAndWhereTheJournalIs) {
  const struct {
    EndedAtStart ended;
    Language language;
    std::string line;
  } rows[] = {
      {{"xterm.exe -x", 1, 0, ""},
       Language::USEnglish,
       "xterm.exe -x : ended at its start with exit status 1"},
      {{"xterm.exe", 0, 11, "app-kavelto-xterm-1.scope"},
       Language::USEnglish,
       "xterm.exe : ended at its start by signal 11 - journalctl --user -u app-kavelto-xterm-1.scope"},
      {{"xterm.exe", 2, 0, "app-kavelto-xterm-1.scope"},
       Language::French,
       "xterm.exe : arrêté dès son lancement avec le code de sortie 2 - journalctl --user -u "
       "app-kavelto-xterm-1.scope"},
      {{"xterm.exe", 0, 9, ""}, Language::French, "xterm.exe : arrêté dès son lancement par le signal 9"},
  };
  // Whole lines are compared, so no " - " may be left over without a unit.
  for (const auto& row : rows) EXPECT_EQ(EndedLine(row.ended, row.language), row.line);
}

}  // namespace
}  // namespace kavelto
