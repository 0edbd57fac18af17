#include "platform/system/host_programs_file.h"

#include "platform/base/path_search.h"
#include "platform/system/session_program.h"

namespace platform {
namespace {

// xdg-open opens a document with the desktop's program for its type, which is
// what these Windows programs do with the document they are given; hostopen.exe
// is the name WIN.INI's [Extensions] gives the desktop's opener itself. Program
// Manager stands for the host's own desktop; its command follows.
constexpr std::string_view kFirstTable =
    "; Host programs that stand in for Windows programs this system does not have.\r\n"
    "; Each line: the Windows program's file name=the host command that replaces it.\r\n"
    "; The arguments of the command line follow the host command. An empty value\r\n"
    "; leaves the name to be looked up on the PATH.\r\n"
    "[Programs]\r\n"
    "notepad.exe=xdg-open\r\n"
    "write.exe=kavelto-write\r\n"
    "pbrush.exe=xdg-open\r\n"
    "winhelp.exe=xdg-open\r\n"
    "hostopen.exe=xdg-open\r\n"
    "progman.exe=";

// The host's session programs, most particular first: Debian's choice of the
// user's session manager, the common desktops' sessions, a bare window manager's
// session, a terminal.
constexpr std::string_view kSessionPrograms[] = {
    "x-session-manager", "gnome-session", "startplasma-x11", "xfce4-session",   "mate-session",
    "cinnamon-session",  "startlxqt",     "lxsession",       "openbox-session", "xterm",
};

// The Wayland compositors whose windows kavelto-session can ask to close at the
// end of a session, for a Wayland login.
constexpr std::string_view kWaylandSessionPrograms[] = {"sway", "labwc"};

// How kavelto-session reboots the machine (systemctl asks systemd-logind).
constexpr std::string_view kSessionSection =
    "[Session]\r\n"
    "reboot=systemctl reboot\r\n";

}  // namespace

// kavelto-session is never the desktop it falls back to: it would start itself.
template <std::size_t N>
std::string FirstInstalled(const std::string_view (&programs)[N]) {
  for (const std::string_view program : programs)
    if (const auto path = SearchPath(program); path && !IsKaveltoSession(*path)) return std::string(program);
  return {};
}

std::string FirstHostSessionProgram() { return FirstInstalled(kSessionPrograms); }

std::string FirstHostWaylandSessionProgram() { return FirstInstalled(kWaylandSessionPrograms); }

std::string FirstHostProgramsTable() {
  return std::string(kFirstTable) + FirstHostSessionProgram() + "\r\n" + std::string(kSessionSection);
}

}  // namespace platform
