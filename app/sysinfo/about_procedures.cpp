/*
 * Fills the About view with version, memory, resource and disk figures, then renews the changing
 * ones on each refresh. Figures pass from the two sources through the line builders of
 * figure_lines.h to the view. The state shared between calls is the process's current drive:
 * DriveChanged sets it, the free-space queries read it, and Close returns to the program
 * directory's drive.
 */
#include "app/sysinfo/about_procedures.h"

#include <cerrno>
#include <system_error>

#include "app/startlist/program_state.h"
#include "app/sysinfo/about_texts.h"
#include "app/sysinfo/figure_lines.h"
#include "platform/dos/dos_paths.h"
#include "platform/system/system_figures.h"

namespace kavelto {
namespace {

using Outcome = DriveSpaceAnswer::Outcome;

// A drive as "X:" and the start of a path or of a drive list's text name it.
std::string DriveOf(std::string_view text) { return std::string(text.substr(0, 2)); }

}  // namespace

// The references are stored and not used yet: AboutFrm passes itself as the view before its
// controls exist.
AboutProcedures::AboutProcedures(AboutView& view, SystemFiguresSource& figures, DriveSpace& driveSpace,
                                 Dialogs& dialogs, Language language, std::string programDirectory)
    : view_(view),
      figures_(figures),
      driveSpace_(driveSpace),
      dialogs_(dialogs),
      language_(language),
      programDirectory_(std::move(programDirectory)) {}

void AboutProcedures::Fill() {
  view_.CentreOnScreen();
  // Read ahead of the resource and drive queries but shown last, so the figure dates from before
  // those queries ran.
  const std::uint32_t freeMemory = figures_.FreeSpace();
  ShowResources();
  const std::uint32_t version = figures_.Version();
  view_.ShowDosVersion(DosVersionLine(version));
  view_.ShowWindowsVersion(WinVersionLine(version));
  view_.ShowProcessorAndMode(ProcessorAndModeLine(figures_.WinFlags()));
  ShowFreeSpace();
  view_.ShowProgramText(about_texts::AboutText1.In(language_));
  view_.ShowProgramVersion(kVersionText);
  view_.SetCloseCaption(about_texts::Command1.In(language_));
  ShowFreeMemory(freeMemory);
}

void AboutProcedures::Refresh() {
  ShowResources();
  ShowFreeSpace();
  ShowFreeMemory(figures_.FreeSpace());
}

void AboutProcedures::DriveChanged(std::string_view driveText) {
  const std::string drive = DriveOf(driveText);
  if (!platform::ChDrive(drive)) {
    ShowError(RunTimeErrorOf(std::error_code(ENODEV, std::generic_category())));
    // ChDrive failed, so the former drive is still current and the list, which already shows the
    // new choice, is set back to it.
    view_.ShowDrive(platform::CurrentDrive());
    return;
  }
  // The chosen drive stays current after this, so later refreshes report on it too.
  const DriveSpaceAnswer answer = driveSpace_.OfCurrentDrive();
  switch (answer.outcome) {
    case Outcome::Known:
      return view_.ShowFreeSpace(FreeSpaceLine(answer.freeBytes, language_));
    case Outcome::Failed:
      return view_.ShowFreeSpace(UnableToAccessDriveLine(drive, language_));
    case Outcome::NotCallable:
      return ShowError(answer.error);
  }
}

// A drive that is gone leaves the current drive as it is: nothing to put back.
void AboutProcedures::Close() { static_cast<void>(platform::ChDrive(DriveOf(programDirectory_))); }

void AboutProcedures::ShowFreeMemory(std::uint32_t bytes) {
  view_.ShowFreeMemory(FreeMemoryLine(bytes, language_));
}

void AboutProcedures::ShowResources() {
  view_.ShowFreeGdiResources(figures_.FreeSystemResources(platform::GFSR_GDIRESOURCES));
  view_.ShowFreeUserResources(figures_.FreeSystemResources(platform::GFSR_USERRESOURCES));
}

// Both failures give an empty text and no message box, because this also runs on each tick;
// DriveChanged is where they are reported.
void AboutProcedures::ShowFreeSpace() {
  const DriveSpaceAnswer answer = driveSpace_.OfCurrentDrive();
  view_.ShowFreeSpace(answer.outcome == Outcome::Known ? FreeSpaceLine(answer.freeBytes, language_) : "");
}

// Shows two boxes in turn: the bare word first, then number and text, joined as "number : text".
void AboutProcedures::ShowError(const RunTimeError& error) {
  dialogs_.MessageBox(about_texts::ErrorBox, MB_OK);
  dialogs_.MessageBox(std::to_string(error.number) + std::string(about_texts::ErrorSeparator) + error.text,
                      MB_OK);
}

}  // namespace kavelto
