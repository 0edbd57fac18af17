#include "app/startlist/startup_file_seen.h"

#include <string>

#include "app/common/run_time_error.h"
#include "app/startlist/startlist_texts.h"
#include "platform/profile/profile.h"

namespace kavelto {
namespace {

using startlist_texts::kChangedElsewhereEnd;
using startlist_texts::kChangedElsewhereQuestion;
using startlist_texts::kChangedElsewhereTitle;

// The same file with the same contents: a change of its permissions or owner,
// which moves its status time alone, changes no list.
bool IsSameList(const platform::FileStamp& a, const platform::FileStamp& b) {
  return a.device == b.device && a.inode == b.inode && a.size == b.size && a.modifiedNs == b.modifiedNs;
}

SaveChoice AskAboutTheChange(const ProgramState& state, Dialogs& dialogs) {
  const Language language = state.language;
  const std::string question = std::string(kChangedElsewhereQuestion.In(language)) + "'" +
                               state.CurrentStartupFile + "'" +
                               std::string(kChangedElsewhereEnd.In(language));
  switch (dialogs.MessageBox(question, MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3,
                             kChangedElsewhereTitle.In(language))) {
    case Answer::Yes:
      return SaveChoice::Replace;
    case Answer::No:
      return SaveChoice::Reload;
    default:
      return SaveChoice::Keep;
  }
}

}  // namespace

void RememberStartupFile(ProgramState& state, const platform::FileStamp& stamp) {
  state.startupFileSeen = {state.CurrentStartupFile, stamp};
}

void AcceptStartupFileAsItIs(ProgramState& state) {
  const platform::ProfileSnapshot now(state.CurrentStartupFile);
  RememberStartupFile(state, now.Stamp());
}

SaveChoice ChoiceBeforeReplacing(const ProgramState& state, Dialogs& dialogs) {
  const StartupFileSeen& seen = state.startupFileSeen;
  const auto isAsSeen = [&](const platform::FileStamp& stamp) {
    return seen.path == state.CurrentStartupFile && IsSameList(stamp, seen.stamp);
  };
  // Mostly the file is as this program left it, which its status tells.
  const platform::FileStamp status = platform::ProfileFileStamp(state.CurrentStartupFile);
  if (status != platform::FileStamp() && isAsSeen(status)) return SaveChoice::Replace;
  // Else it is read, to tell what is there.
  const platform::ProfileSnapshot now(state.CurrentStartupFile);
  const std::error_code error = now.ReadError();
  if (error == std::errc::no_such_file_or_directory) return SaveChoice::Replace;
  if (error) {
    dialogs.MessageBox(UnexpectedErrorMessage(RunTimeErrorOf(error), state.CurrentStartupFile), MB_OK);
    return SaveChoice::Keep;
  }
  // An empty file holds nothing a save could lose.
  if (now.Stamp().size == 0 || isAsSeen(now.Stamp())) return SaveChoice::Replace;
  return AskAboutTheChange(state, dialogs);
}

}  // namespace kavelto
