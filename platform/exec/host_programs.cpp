#include "platform/exec/host_programs.h"

#include "platform/exec/command_line.h"
#include "platform/profile/profile.h"

namespace platform {
namespace {

constexpr std::string_view kSection = "Programs";

// xdg-open opens a document with the desktop's program for its type, which is
// what these Windows programs do with the document they are given; hostopen.exe
// is the name WIN.INI's [Extensions] gives the desktop's opener itself. Program
// Manager has no counterpart; its line is there to be filled in.
constexpr std::string_view kFirstTable =
    "; Host programs that stand in for Windows programs this system does not have.\r\n"
    "; Each line: the Windows program's file name=the host command that replaces it.\r\n"
    "; The arguments of the command line follow the host command. An empty value\r\n"
    "; leaves the name to be looked up on the PATH.\r\n"
    "[Programs]\r\n"
    "notepad.exe=xdg-open\r\n"
    "write.exe=xdg-open\r\n"
    "pbrush.exe=xdg-open\r\n"
    "winhelp.exe=xdg-open\r\n"
    "hostopen.exe=xdg-open\r\n"
    "progman.exe=\r\n";

}  // namespace

std::string_view FirstHostProgramsTable() { return kFirstTable; }

std::vector<std::string> HostProgramFor(std::string_view windowsFileName) {
  constexpr std::size_t kLongestCommand = 1024;
  return SplitCommandLine(
      GetPrivateProfileString(kSection, windowsFileName, "", kLongestCommand, kHostProgramsFile));
}

}  // namespace platform
