#include "app/startlist/save_before_leaving.h"

#include "app/common/language.h"
#include "app/startlist/startup_file.h"

namespace kavelto {
namespace {

constexpr Text kSaveQuestion{
    "Your startup list has changed and has not been saved\r"
    "Do you want save this current configuration before leaving",
    "Votre liste de lancement et/ou ses paramètres ont été modifiés\r"
    "Voulez-vous sauvegarder cette configuration avant de quitter"};
constexpr Text kSaveTitle{"Save Changes made", "Sauvegarder les changements"};

}  // namespace

void SaveBeforeLeaving(ProgramState& state, Dialogs& dialogs) {
  if (state.ConfigChanged == 0) return;
  if (!IsOn(state.settings.AutoSaveOnExit) &&
      dialogs.MessageBox(kSaveQuestion.In(state.language), MB_YESNO | MB_ICONQUESTION,
                         kSaveTitle.In(state.language)) != Answer::Yes) {
    return;
  }
  SaveStartupFile(state, dialogs);
}

}  // namespace kavelto
