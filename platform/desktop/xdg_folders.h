#pragma once
// The XDG base folders of the user's configuration, from the environment.

#include <filesystem>
#include <vector>

namespace platform {

// $XDG_CONFIG_HOME, else ~/.config (empty when neither says where).
std::filesystem::path ConfigHome();
// The folders of $XDG_CONFIG_DIRS in order, else /etc/xdg.
std::vector<std::filesystem::path> ConfigDirs();

}  // namespace platform
