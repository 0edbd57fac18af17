#include "app/startlist/save_before_leaving.h"

#include "app/common/language.h"
#include "app/startlist/startlist_texts.h"
#include "app/startlist/startup_file.h"

namespace kavelto {
namespace {

using startlist_texts::kSaveQuestion;
using startlist_texts::kSaveTitle;

}  // namespace

bool SaveBeforeLeaving(ProgramState& state, Dialogs& dialogs) {
  if (state.ConfigChanged == 0) return true;
  if (!IsOn(state.settings.AutoSaveOnExit) &&
      dialogs.MessageBox(kSaveQuestion.In(state.language), MB_YESNO | MB_ICONQUESTION,
                         kSaveTitle.In(state.language)) != Answer::Yes) {
    return true;
  }
  return SaveStartupFile(state, dialogs);
}

}  // namespace kavelto
