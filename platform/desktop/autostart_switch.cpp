/*
 * The switch has no state of its own: on or off follows from which file counts and its Hidden key.
 * Enabling writes the user's file; disabling either overrides a system entry with a hidden copy
 * or, when none is found, deletes the user's file.
 */
#include "platform/desktop/autostart_switch.h"

#include <filesystem>
#include <string>
#include <vector>

#include "platform/desktop/autostart_folders.h"
#include "platform/desktop/desktop_entry_file.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The system folders' entry of that name, the user's folder left out.
std::optional<fs::path> SystemEntry(std::string_view fileName) {
  const std::vector<fs::path> folders = AutostartFolders();
  for (std::size_t i = 1; i < folders.size(); ++i) {
    std::error_code error;
    if (fs::is_regular_file(folders[i] / fileName, error)) return folders[i] / fileName;
  }
  return std::nullopt;
}

}  // namespace

bool AutostartEnabled(std::string_view fileName) {
  const auto file = AutostartFileThatCounts(fileName);
  if (!file) return false;
  const auto entry = DesktopEntryFile::Read(*file);
  return entry && !entry->Boolean(kDesktopEntryGroup, "Hidden");
}

std::error_code EnableAutostart(std::string_view fileName, std::string_view content) {
  return WriteUserEntry(fileName, content);
}

std::error_code DisableAutostart(std::string_view fileName) {
  if (const auto system = SystemEntry(fileName)) {
    const std::error_code copied = WriteHiddenCopy(*system, fileName);
    // Success and every other error return here; only a source that did not parse goes on to the
    // minimal entry below.
    if (copied != std::errc::invalid_argument) return copied;
    // A system entry that is no desktop entry still needs hiding by name.
    return WriteUserEntry(fileName, "[Desktop Entry]\nHidden=true\n");
  }
  const fs::path folder = UserAutostartFolder();
  if (folder.empty()) return {};
  std::error_code error;
  // Removing a file that is not there leaves error clear, so disabling twice succeeds.
  fs::remove(folder / fileName, error);
  return error;
}

}  // namespace platform
