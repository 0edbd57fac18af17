#include "platform/desktop/entry_terminal.h"

#include <array>
#include <string_view>
#include <utility>

#include "platform/base/path_search.h"

namespace platform {

std::optional<std::vector<std::string>> EntryTerminalWords() {
  // GLib's order, each with the option that makes it run a command.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kTerminals{{
      {"gnome-terminal", "--"},
      {"mate-terminal", "-x"},
      {"xfce4-terminal", "-x"},
      {"tilix", "-e"},
      {"konsole", "-e"},
      {"nxterm", "-e"},
      {"color-xterm", "-e"},
      {"rxvt", "-e"},
      {"dtterm", "-e"},
      {"xterm", "-e"},
  }};
  for (const auto& [name, option] : kTerminals)
    if (auto file = SearchPath(name)) return std::vector<std::string>{std::move(*file), std::string(option)};
  return std::nullopt;
}

}  // namespace platform
