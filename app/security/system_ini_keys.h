#pragma once
// The keys of SYSTEM.INI that protection uses: [boot] "shell", the shell Windows
// starts, and "systemshell", the previous shell the password prompt starts.

#include <string_view>

namespace kavelto::system_ini {

inline constexpr std::string_view kFile = "system.ini";
inline constexpr std::string_view kBoot = "boot";
inline constexpr std::string_view kShell = "shell";
inline constexpr std::string_view kSystemShell = "systemshell";

}  // namespace kavelto::system_ini
