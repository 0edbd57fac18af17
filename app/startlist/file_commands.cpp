/*
 * Switches the program between start-up files and records one as the default. Opening and saving
 * under a name share one pattern: ask for a name, complete its extension, turn away an ending
 * other than .STP in whatever case, and only then touch the state. The current file name lives in
 * ProgramState, where the load and save routines find it, so it is set before they run. Opening
 * replaces the list, saving puts the old name back on failure, and recording the default leaves
 * both list and name alone.
 */
#include "app/startlist/file_commands.h"

#include <string>
#include <utility>

#include "app/common/characters.h"
#include "app/common/language.h"
#include "app/startlist/profile_keys.h"
#include "app/startlist/save_before_leaving.h"
#include "app/startlist/startup_file.h"
#include "app/startlist/startup_file_seen.h"
#include "platform/dos/dos_paths.h"
#include "platform/dos/text_case.h"

namespace kavelto {
namespace {

constexpr Text kFileNotFound{"File specified does not exists", "Fichier demandé introuvable"};
constexpr Text kReplaceQuestion{"Replace existing file ", "Remplacer fichier existant "};
constexpr Text kReplaceTitle{"File already exists", "Fichier déjà existant"};
constexpr Text kSavedAsTitle{"Trellon - ", "Lanceur d'applications - "};
constexpr Text kUseAsDefaultQuestion{"Use the file ", "Utiliser le fichier "};
constexpr Text kUseAsDefaultQuestionEnd{"as your default file ?", "comme fichier par défaut ?"};
constexpr Text kUseAsDefaultTitle{"Setup Default File", "Etablir fichier par défaut"};

constexpr std::string_view kStpExtension = ".STP";

FileDialogRequest StartupFileDialog() { return {"Startup files (*.stp)|*.stp", "stp", "", ""}; }

// A name without any dot gets ".stp"; a dot in a folder name counts as one.
std::string WithDefaultExtension(std::string name) {
  if (name.find('.') == std::string::npos) name += ".stp";
  return name;
}

// The last four characters of a name in upper case: ".STP" for a start-up file.
std::string UpperCaseEnding(std::string_view name) { return platform::UCase(LastCharacters(name, 4)); }

}  // namespace

void OpenStartupFile(ProgramState& state, Dialogs& dialogs, const std::function<void()>& loadConfiguration) {
  // Comes before the file dialog and before the list is emptied: once false comes back, the
  // current list and file name stay as they are.
  if (!SaveBeforeLeaving(state, dialogs)) return;
  const auto chosen = dialogs.OpenFileName(StartupFileDialog());
  if (!chosen) return;
  const std::string name = WithDefaultExtension(*chosen);
  // The comparison is on the upper-case ending, so list.stp and LIST.Stp both pass.
  if (UpperCaseEnding(name) != kStpExtension) {
    dialogs.MessageBox("Invalid file : " + name + "\r\nThis is not a STP file", MB_OK);
    return;
  }
  if (!platform::FileExists(name)) {
    dialogs.MessageBox(kFileNotFound.In(state.language), MB_OK);
    return;
  }
  if (!platform::CanOpenForReading(name)) return;

  // The checks are all behind at this point. loadConfiguration takes no arguments, so the new name
  // must be in the state before the call, and the old rows must be gone.
  state.CurrentStartupFile = name;
  state.ConfigChanged = 0;
  state.list.entries.clear();
  // Row -1 means no selection; an index kept from the old list could point past the end of the new
  // one.
  state.list.SelectRow(-1);
  loadConfiguration();
}

void SaveStartupFileAs(ProgramState& state, Dialogs& dialogs,
                       const std::function<void(std::string_view title)>& setTitle) {
  const auto chosen = dialogs.SaveFileName(StartupFileDialog());
  if (!chosen) return;
  const std::string name = WithDefaultExtension(*chosen);
  const std::string extension = UpperCaseEnding(name);
  if (extension != kStpExtension) {
    dialogs.MessageBox("Invalid file extension : " + extension + "\nPlease use STP extension",
                       MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  const Language language = state.language;
  // An existing file that cannot be opened ends the command before the question is asked. Answers
  // other than Yes leave the file alone.
  if (platform::FileExists(name)) {
    if (!platform::CanOpenForReading(name)) return;
    const std::string question = std::string(kReplaceQuestion.In(language)) + "'" + name + "' ?";
    if (dialogs.MessageBox(question, MB_YESNO | MB_ICONQUESTION, kReplaceTitle.In(language)) != Answer::Yes) {
      return;
    }
  }
  // A failed save leaves the program on the file it had, with the changes unsaved.
  std::string previous = std::exchange(state.CurrentStartupFile, name);
  // This record belongs to the previous file, so it is copied before the next call and put back
  // together with the name. Restoring only one would pair a file with another file's record.
  // AcceptStartupFileAsItIs gets nothing but the state, so it has to follow the change of name.
  StartupFileSeen previousSeen = state.startupFileSeen;
  AcceptStartupFileAsItIs(state);
  if (!SaveStartupFile(state, dialogs)) {
    state.CurrentStartupFile = std::move(previous);
    state.startupFileSeen = std::move(previousSeen);
    return;
  }
  // Reached only after a successful save, so the title does not name a file that was not written.
  setTitle(std::string(kSavedAsTitle.In(language)) + name);
}

void UseAsDefault(ProgramState& state, Dialogs& dialogs) {
  const Language language = state.language;
  const std::string question = std::string(kUseAsDefaultQuestion.In(language)) + "'" +
                               state.CurrentStartupFile + "'\r" +
                               std::string(kUseAsDefaultQuestionEnd.In(language));
  if (dialogs.MessageBox(question, MB_YESNO | MB_ICONQUESTION, kUseAsDefaultTitle.In(language)) !=
      Answer::Yes) {
    return;
  }
  // An error code counts as true only when it is nonzero, so a successful write ends without a
  // message.
  if (const std::error_code failure =
          WriteProfileKey(state.WindowsDirectory, state.SettingsFile, kSettingsSection, "Default File",
                          state.CurrentStartupFile))
    dialogs.MessageBox(ProfileWriteFailureMessage(failure, state.WindowsDirectory, state.SettingsFile),
                       MB_OK);
}

}  // namespace kavelto
