#pragma once
// Whether the Windows directory can take the files the program writes there
// (settings, start-up lists), so that the user can be told once instead of at
// every save that silently fails.

namespace platform {

// true when this process may create and replace files in the Windows directory.
[[nodiscard]] bool CanWriteWindowsDirectory();

}  // namespace platform
