// LeaveWindows through an ExitWindows seam: the codes it passes, the one
// message of a refusal in the current language (naming the program when the
// session does), errors taken as refusals, the waits on the status line.

#include "app/session/session_exit.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/scripted_dialogs.h"

namespace kavelto {
namespace {

using testing::ScriptedDialogs;

struct Call {
  std::uint32_t returnCode;
  std::uint16_t reserved;
};

class SessionExitTest : public ::testing::Test {
 protected:
  // An ExitWindows that records its calls, reports a wait for each of
  // waitedFor and the refusing program, and answers with answer, or throws
  // when answer is negative.
  ExitWindowsCall Answering(int answer, std::vector<std::string> waitedFor = {}, std::string refusedBy = "") {
    return [=, this](std::uint32_t code, std::uint16_t reserved, platform::ExitWindowsProgress& progress) {
      calls_.push_back({code, reserved});
      for (const auto& program : waitedFor)
        if (progress.waitingFor) progress.waitingFor(program);
      progress.refusedBy = refusedBy;
      if (answer < 0) throw std::runtime_error("no session");
      return answer;
    };
  }

  ProgramState state_;
  ScriptedDialogs dialogs_;
  std::vector<Call> calls_;
};

TEST_F(SessionExitTest, EachCodeGoesToExitWindowsOnceWithReservedZero) {
  for (const std::uint32_t code : {0u, EW_RESTARTWINDOWS, EW_REBOOTSYSTEM}) {
    calls_.clear();
    dialogs_.answers = {Answer::Ok};
    SessionExit(Answering(0), state_, dialogs_).LeaveWindows(code);
    ASSERT_EQ(calls_.size(), 1u);
    EXPECT_EQ(calls_[0].returnCode, code);
    EXPECT_EQ(calls_[0].reserved, 0);
  }
}

TEST_F(SessionExitTest, ARefusalOrAnErrorIsToldOnceInTheLanguage) {
  const struct {
    Language language;
    int answer;
    const char* text;
  } cases[] = {
      {Language::USEnglish, 0, "Cannot quit WINDOWS at this time"},
      {Language::French, 0, "Impossible de quitter WINDOWS en ce moment"},
      {Language::USEnglish, -1, "Cannot quit WINDOWS at this time"},
      {Language::French, -1, "Impossible de quitter WINDOWS en ce moment"},
  };
  for (const auto& row : cases) {
    state_.language = row.language;
    dialogs_.shown.clear();
    dialogs_.answers = {Answer::Ok};
    SessionExit(Answering(row.answer), state_, dialogs_).LeaveWindows(0);
    ASSERT_EQ(dialogs_.shown.size(), 1u) << row.text;
    EXPECT_EQ(dialogs_.shown[0].text, row.text);
    EXPECT_EQ(dialogs_.shown[0].style, MB_OK);
    EXPECT_EQ(dialogs_.shown[0].title, "Kavelto");
  }
}

TEST_F(SessionExitTest, ARefusalNamesTheProgramOnItsSecondLine) {
  for (const auto& [language, text] :
       {std::pair{Language::USEnglish, "Cannot quit WINDOWS at this time\nmousepad refused to end."},
        std::pair{Language::French,
                  "Impossible de quitter WINDOWS en ce moment\nmousepad a refusé de se terminer."}}) {
    state_.language = language;
    dialogs_.shown.clear();
    dialogs_.answers = {Answer::Ok};
    SessionExit(Answering(0, {}, "mousepad"), state_, dialogs_).LeaveWindows(0);
    ASSERT_EQ(dialogs_.shown.size(), 1u);
    EXPECT_EQ(dialogs_.shown[0].text, text);
  }
}

TEST_F(SessionExitTest, TheStatusLineSaysWhatTheSessionWaitsFor) {
  for (const auto& [language, texts] :
       {std::pair{Language::USEnglish, std::vector<std::string>{" Waiting for the programs to answer ...",
                                                                " Waiting for mousepad to answer ...",
                                                                " Waiting for the programs to answer ..."}},
        std::pair{Language::French,
                  std::vector<std::string>{" En attente des programmes ...", " En attente de mousepad ...",
                                           " En attente des programmes ..."}}}) {
    state_.language = language;
    dialogs_.answers = {Answer::Ok};
    std::vector<std::string> shown;
    SessionExit(Answering(0, {"mousepad", ""}), state_, dialogs_).LeaveWindows(0, [&](std::string_view text) {
      shown.emplace_back(text);
    });
    EXPECT_EQ(shown, texts);
  }
}

TEST_F(SessionExitTest, AnAgreedEndShowsNothing) {
  // A real ExitWindows does not return then; one that answers non-zero stands for it.
  SessionExit(Answering(1), state_, dialogs_).LeaveWindows(0);
  EXPECT_TRUE(dialogs_.shown.empty());
}

}  // namespace
}  // namespace kavelto
