#include "platform/host_programs.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/command_line.h"
#include "platform/profile.h"
#include "platform/windows_directory.h"

namespace platform {
namespace {

constexpr std::string_view kSection = "Programs";

// xdg-open opens a document with the desktop's program for its type, which is
// what these Windows programs do with the document they are given. Program
// Manager has no counterpart; its line is there to be filled in.
constexpr std::string_view kFirstTable =
    "; Host programs that stand in for Windows programs this system does not have.\n"
    "; Each line: the Windows program's file name=the host command that replaces it.\n"
    "; The arguments of the command line follow the host command. An empty value\n"
    "; leaves the name to be looked up on the PATH.\n"
    "[Programs]\n"
    "notepad.exe=xdg-open\n"
    "write.exe=xdg-open\n"
    "pbrush.exe=xdg-open\n"
    "winhelp.exe=xdg-open\n"
    "progman.exe=\n";

// Writes the first table unless the file exists; O_EXCL keeps a table that
// another process wrote meanwhile.
void CreateTableIfMissing(const std::string& hostPath) {
  const int fd = open(hostPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return;
  const bool written = write(fd, kFirstTable.data(), kFirstTable.size()) ==
                       static_cast<ssize_t>(kFirstTable.size());
  close(fd);
  if (!written) unlink(hostPath.c_str());
}

}  // namespace

std::vector<std::string> HostProgramFor(std::string_view windowsFileName) {
  CreateTableIfMissing(WindowsDirectoryHostPath() + "/" + std::string(kHostProgramsFile));
  constexpr std::size_t kLongestCommand = 1024;
  return SplitCommandLine(
      GetPrivateProfileString(kSection, windowsFileName, "", kLongestCommand, kHostProgramsFile));
}

}  // namespace platform
