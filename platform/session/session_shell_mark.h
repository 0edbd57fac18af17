#pragma once
// How a program tells that kavelto-session started it as the session's shell
// rather than the user in the session: the session puts the shell's command
// line in that program's environment, and the program takes it out again.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

inline constexpr char kSessionShellVariable[] = "KAVELTO_SESSION_SHELL";

// WinExec of the shell's command line, with the mark in the environment of the
// started program only.
unsigned StartSessionShell(std::string_view commandLine, int showState);

// The command line of the mark this process was started with, removed from its
// environment so that nothing it starts inherits it; nullopt without a mark.
std::optional<std::string> TakeSessionShellMark();

}  // namespace platform
