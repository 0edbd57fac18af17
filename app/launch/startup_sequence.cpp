#include "app/launch/startup_sequence.h"

#include <exception>
#include <string>

#include "app/common/language.h"
#include "app/common/run_time_error.h"
#include "app/launch/startup_texts.h"
#include "app/startlist/profile_keys.h"
#include "app/startlist/save_before_leaving.h"
#include "app/startlist/settings_store.h"
#include "app/startlist/startup_file.h"
#include "platform/dos/dos_paths.h"
#include "platform/dos/text_case.h"
#include "platform/system/end_program.h"
#include "platform/system/instance.h"
#include "platform/system/trusted_folders.h"
#include "platform/system/windows_directory_access.h"

namespace kavelto {
namespace {

constexpr std::string_view kAlreadyRunning = "Trellon already running";
constexpr std::string_view kLoadTitlePrefix = "Kavelto - ";
constexpr std::string_view kEnabled = "Enabled";

using startup_texts::kCloseQuestion;
using startup_texts::kExitTitle;
using startup_texts::kExitWarning;
constexpr Text kReadOnlyWindowsDirectory{"The Windows directory cannot be written : ",
                                         "Le répertoire Windows est protégé en écriture : "};
constexpr Text kNothingSavedThere{"Settings and startup lists cannot be saved there",
                                  "Paramètres et listes de lancement ne pourront pas y être sauvegardés"};

}  // namespace

StartupSequence::StartupSequence(ProgramState& state, StartupView& view, Dialogs& dialogs, StartupHooks hooks)
    : state_(state), view_(view), dialogs_(dialogs), hooks_(std::move(hooks)) {}

void StartupSequence::OnLoad() {
  if (const auto refusal = platform::StartRefusal()) {
    dialogs_.MessageBox(*refusal, MB_OK | MB_ICONSTOP);
    platform::EndProgram(1);
  }
  if (!platform::AcquireInstanceLock()) {
    dialogs_.MessageBox(kAlreadyRunning, MB_OK);
    platform::EndProgram(0);
  }
  state_.SettingsFile = "win.ini";
  // Off the program's drive, relative paths resolve against the current one.
  static_cast<void>(platform::ChDrive(platform::ExecutableDirectory()));
  screen_.shown = true;
  screen_.version = kVersionText;
  view_.Show(screen_);
  DetermineStartupFile(state_);
  TellIfWindowsDirectoryIsReadOnly();
  LoadConfiguration();
}

// Every save there would fail, each with its own message; the user is told once,
// in the language of the settings, before anything is read.
void StartupSequence::TellIfWindowsDirectoryIsReadOnly() {
  if (platform::CanWriteWindowsDirectory()) return;
  const Language language = LanguageOfSetting(
      ReadProfileKey(state_.WindowsDirectory, state_.SettingsFile, kSettingsSection, "Language"));
  dialogs_.MessageBox(std::string(kReadOnlyWindowsDirectory.In(language)) + state_.WindowsDirectory + "\r" +
                          std::string(kNothingSavedThere.In(language)),
                      MB_OK | MB_ICONEXCLAMATION);
}

void StartupSequence::LoadConfiguration() {
  const bool loaded = LoadSettingsAndList();
  // The gate runs even after a failed load, so a failure never opens the main
  // window without the password.
  PasswordGate();
  if (!loaded || ListIsEmpty()) return;
  const bool cancelled = view_.RunCountdown();
  if (!cancelled && hooks_.RunStartupList) hooks_.RunStartupList();
}

bool StartupSequence::LoadSettingsAndList() {
  try {
    ReadSettingsAndList();
    return true;
  } catch (const std::exception& failure) {
    ShowLoadFailure(failure);
    return false;
  }
}

void StartupSequence::ReadSettingsAndList() {
  state_.ProgramDirectory = platform::ExecutableDirectory();
  ++screen_.loads;
  ShowBusy(true);
  state_.LoadInProgress = 1;
  fileBeingRead_ = WindowsDirectoryFile(state_.WindowsDirectory, state_.SettingsFile);
  ReadSettings(state_, hooks_.LoadPassword);
  fileBeingRead_.clear();
  state_.language = LanguageOfSetting(state_.settings.LanguageText);
  ++screen_.settingsReads;
  screen_.language = state_.language;
  screen_.title = std::string(kLoadTitlePrefix) + platform::LCase(state_.CurrentStartupFile);
  view_.Show(screen_);
  fileBeingRead_ = state_.CurrentStartupFile;
  ReadStartupFile(state_);
  fileBeingRead_.clear();
  ++screen_.listReads;
  view_.Show(screen_);
  state_.LoadInProgress = 0;
  ShowBusy(false);
}

void StartupSequence::ShowBusy(bool busy) {
  screen_.busy = busy;
  view_.Show(screen_);
}

// The load is abandoned, but the window is left usable: not busy, and a later
// language switch counts as a change again. A failure while a file was read
// names it on a line of its own, as a failed save does.
void StartupSequence::ShowLoadFailure(const std::exception& failure) {
  // The list is empty when the load starts, so its length is the entry being read.
  std::string message = UnexpectedErrorMessage(RunTimeErrorOf(failure)) +
                        " - IndValue = " + std::to_string(state_.list.Count());
  if (!fileBeingRead_.empty()) message += "\r" + fileBeingRead_;
  fileBeingRead_.clear();
  dialogs_.MessageBox(message, MB_OK);
  state_.LoadInProgress = 0;
  ShowBusy(false);
}

void StartupSequence::PasswordGate() {
  if (state_.settings.SecurityState != kEnabled) return;
  if (hooks_.LoadPassword) hooks_.LoadPassword();
  view_.VerifyPassword();
}

bool StartupSequence::ListIsEmpty() const {
  return !state_.list.HasRow(0) || state_.list.entries[0].ProgramDescription.empty();
}

void StartupSequence::ExitProgram() {
  if (!SaveBeforeLeaving(state_, dialogs_)) return;
  if (!IsOn(state_.settings.ConfirmExit)) platform::EndProgram(0);
  const Language language = state_.language;
  if (dialogs_.MessageBox(kExitWarning.In(language), MB_YESNO | MB_ICONQUESTION, kExitTitle.In(language)) !=
      Answer::Yes) {
    return;
  }
  platform::EndProgram(0);
}

CloseOutcome StartupSequence::OnCloseRequest(CloseSource source) {
  if (source == CloseSource::SessionEnd) return CloseOutcome::Close;
  if (dialogs_.MessageBox(kCloseQuestion.In(state_.language), MB_YESNO | MB_ICONQUESTION, view_.Caption()) ==
      Answer::Yes) {
    ExitProgram();
  }
  return CloseOutcome::KeepOpen;
}

}  // namespace kavelto
