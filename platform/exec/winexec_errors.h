#pragma once
// The error numbers WinExec answers with; any answer above 31 is success.

namespace platform {

inline constexpr unsigned kFileNotFound = 2;
inline constexpr unsigned kPathNotFound = 3;
inline constexpr unsigned kAccessDenied = 5;
inline constexpr unsigned kOutOfMemory = 8;
inline constexpr unsigned kNotAnExecutable = 11;
inline constexpr unsigned kLastWinExecError = 31;

}  // namespace platform
