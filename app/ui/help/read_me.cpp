/*
 * Shows a read-me document in two stages: it tests that the file opens for reading, then starts
 * Write or Notepad on it. Either stage can fail, and the failure ends in one of two boxes: one
 * with the path for something not found, one with the error number and its text for the rest. The
 * two documents follow the same steps and differ only in their ReadMeFile constant.
 */
#include "app/ui/help/read_me.h"

#include "app/launch/winexec_error_text.h"
#include "platform/dos/dos_paths.h"
#include "platform/exec/winexec.h"

namespace kavelto {
namespace {

struct ReadMeFile {
  std::string_view fileName;
  std::string_view program;  // the command word, followed by a blank
  std::string_view retrieveFailed;
};

constexpr ReadMeFile kWriteFile{"Kavelto.wri", "write ", "Cannot retrieve KAVELTO.WRI !"};
constexpr ReadMeFile kNotepadFile{"Kavelto.txt", "notepad ", "Cannot retrieve KAVELTO.TXT !"};

constexpr std::string_view kNotFound = "Unable to find the following file";
constexpr std::string_view kNotDisplayed = "ReadMe file could'nt be displayed";

const ReadMeFile& FileOf(ReadMe document) { return document == ReadMe::InWrite ? kWriteFile : kNotepadFile; }

// A path with blanks is quoted, so that it stays one argument of the command line.
std::string CommandLine(const ReadMeFile& file, const std::string& path) {
  // For C:\My Apps\Kavelto.wri the result is: write "C:\My Apps\Kavelto.wri". The blank after the
  // command word comes from the constant.
  const bool hasBlank = path.find_first_of(" \t") != std::string::npos;
  return std::string(file.program) + (hasBlank ? '"' + path + '"' : path);
}

void TellNotFound(const std::string& path, Dialogs& dialogs) {
  dialogs.MessageBox(std::string(kNotFound) + "\r\n" + path + "\r\n" + std::string(kNotDisplayed),
                     MB_OK | MB_ICONSTOP);
}

void TellFailure(const ReadMeFile& file, unsigned winExecError, Dialogs& dialogs) {
  dialogs.MessageBox("Error " + std::to_string(winExecError) + " : " +
                         std::string(WinExecErrorText(winExecError).In(Language::USEnglish)) + "\r\n" +
                         std::string(file.retrieveFailed),
                     MB_OK);
}

}  // namespace

std::string ReadMePath(ReadMe document, std::string_view programDirectory) {
  std::string path(programDirectory);
  if (!path.ends_with('\\')) path += '\\';  // a root directory already ends with one
  return path + std::string(FileOf(document).fileName);
}

void ShowReadMe(ReadMe document, std::string_view programDirectory, Dialogs& dialogs) {
  const ReadMeFile& file = FileOf(document);
  const std::string path = ReadMePath(document, programDirectory);
  // WinExec's answer is about starting the command, so an unreadable document has to be caught
  // beforehand. One that exists but cannot be opened is told as access denied, an absent one as
  // not found.
  if (!platform::CanOpenForReading(path)) {
    if (platform::FileExists(path))
      TellFailure(file, platform::kAccessDenied, dialogs);
    else
      TellNotFound(path, dialogs);
    return;
  }
  const unsigned answer = platform::WinExec(CommandLine(file, path), platform::SW_SHOWNORMAL);
  // An answer above kLastWinExecError means the program started; at or below it, the answer is
  // itself the error number.
  if (answer > platform::kLastWinExecError) return;
  if (answer == platform::kFileNotFound || answer == platform::kPathNotFound)
    TellNotFound(path, dialogs);
  else
    TellFailure(file, answer, dialogs);
}

}  // namespace kavelto
