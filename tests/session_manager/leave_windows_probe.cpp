// Calls LeaveWindows(CODE) once, through the real ExitWindows, in the session
// that KAVELTO_SESSION_MANAGER or SESSION_MANAGER names, prints each message
// box it shows as "message: TEXT" and writes each status line it is given to
// standard error as "status: TEXT". Ends with 0 when the session agreed (ExitWindows does not
// return), 3 when LeaveWindows returned.
//
//   leave_windows_probe CODE [FR]

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/session/session_exit.h"
#include "platform/session/exit_windows.h"

namespace {

class PrintedDialogs : public kavelto::Dialogs {
 public:
  kavelto::Answer MessageBox(std::string_view text, int, std::string_view) override {
    std::printf("message: %.*s\n", static_cast<int>(text.size()), text.data());
    return kavelto::Answer::Ok;
  }
  void Beep() override {}
  std::optional<std::string> OpenFileName(const kavelto::FileDialogRequest&) override { return std::nullopt; }
  std::optional<std::string> SaveFileName(const kavelto::FileDialogRequest&) override { return std::nullopt; }
};

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 2) return 2;
  kavelto::ProgramState state;
  if (argc > 2 && std::string(argv[2]) == "FR") state.language = kavelto::Language::French;
  PrintedDialogs dialogs;
  kavelto::SessionExit session(
      [](std::uint32_t code, std::uint16_t reserved, platform::ExitWindowsProgress& progress) {
        return platform::ExitWindows(code, reserved, progress);
      },
      state, dialogs);
  session.LeaveWindows(static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 0)),
                       [](std::string_view text) {
                         std::fprintf(stderr, "status: %.*s\n", static_cast<int>(text.size()), text.data());
                       });
  std::fflush(stdout);
  return 3;
}
