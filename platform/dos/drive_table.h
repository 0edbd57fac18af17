#pragma once
// The process's drives, as DOS keeps them: the host folder each drive letter
// stands for, the current drive, and a current directory for each drive.
// C: is the host's "/" from the start; MapDrive adds further letters.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos_path_syntax.h"

namespace platform::drive_table {

std::optional<std::string> Root(char letter);
[[nodiscard]] bool HasRoot(char letter, std::string_view hostRoot);
// The letters that name drives, in order.
std::string Letters();
void SetRoot(char letter, std::string hostRoot);

// The drive whose root holds the absolute, normalised hostPath (the deepest root
// when roots nest, so a drive mapped to a folder wins over C:), with the names
// below that root; nullopt when no root holds it.
std::optional<DosPath> DriveHolding(std::string_view hostPath);

char CurrentDrive();
void SetCurrentDrive(char letter);

// The names of a drive's current directory below its root. C: starts at the
// host's working directory, other drives at their root.
std::vector<std::string> CurrentDirectory(char letter);
void SetCurrentDirectory(char letter, std::vector<std::string> names);

// Back to the table of the process's start: C: alone, current, at the host's
// working directory. For tests, which each start from that table.
void Reset();

}  // namespace platform::drive_table
