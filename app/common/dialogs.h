#pragma once
// The port through which the program logic shows message boxes, beeps and asks
// for file names. app/ui implements it with Qt; tests answer it from a script.

#include <optional>
#include <string>
#include <string_view>

namespace kavelto {

// Message-box styles, added together as on Windows.
enum MessageStyle : int {
  MB_OK = 0,
  MB_YESNOCANCEL = 3,
  MB_YESNO = 4,
  MB_RETRYCANCEL = 5,
  MB_ICONSTOP = 16,
  MB_ICONQUESTION = 32,
  MB_ICONEXCLAMATION = 48,
  MB_ICONINFORMATION = 64,
  MB_DEFBUTTON2 = 256,
  MB_DEFBUTTON3 = 512,
  // The parts of a style: its buttons, its icon, its default button.
  MB_TYPEMASK = 0x000F,
  MB_ICONMASK = 0x00F0,
  MB_DEFMASK = 0x0F00,
};

// The button a message box was closed with, numbered as on Windows.
enum class Answer : int { Ok = 1, Cancel = 2, Retry = 4, Yes = 6, No = 7 };

inline constexpr std::string_view kApplicationTitle = "Kavelto";

struct FileDialogRequest {
  std::string filter;      // "desc|pattern|desc|pattern|"
  std::string defaultExt;  // without the dot; the Qt dialogs add none, so names come back as typed
  std::string title;       // empty: the system's default title
  std::string initialDir;  // DOS path; empty: the current directory
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  virtual Answer MessageBox(std::string_view text, int style, std::string_view title = kApplicationTitle) = 0;
  virtual void Beep() = 0;
  // The chosen file as a DOS path, or nullopt when the user cancelled.
  virtual std::optional<std::string> OpenFileName(const FileDialogRequest& request) = 0;
  virtual std::optional<std::string> SaveFileName(const FileDialogRequest& request) = 0;
};

}  // namespace kavelto
