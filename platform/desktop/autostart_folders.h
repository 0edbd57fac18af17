#pragma once
// The XDG autostart folders: the entries a desktop starts when the session
// begins, and the user's overrides of them.

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

namespace platform {

// $XDG_CONFIG_HOME/autostart, where the user's own entries and overrides go.
std::filesystem::path UserAutostartFolder();

// The autostart folders, most important first: the user's, then those of
// $XDG_CONFIG_DIRS in order.
std::vector<std::filesystem::path> AutostartFolders();

// The file that counts for an entry name (kavelto.desktop): the one in the most
// important folder that has the name. nullopt when no folder has it.
std::optional<std::filesystem::path> AutostartFileThatCounts(std::string_view fileName);

// Writes text as fileName into the user's folder, made when missing, in one step.
[[nodiscard]] std::error_code WriteUserEntry(std::string_view fileName, std::string_view text);

// Writes the user's copy of source as fileName in the user's folder, with
// Hidden=true in its [Desktop Entry] group, so the desktop no longer starts it.
// source may be that user file itself.
[[nodiscard]] std::error_code WriteHiddenCopy(const std::filesystem::path& source, std::string_view fileName);

}  // namespace platform
