#include "platform/system/fresh_installation.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/system/host_programs_file.h"

namespace platform {
namespace {

// Document types open with the program named here. The Windows programs
// (notepad, write, pbrush) and hostopen.exe, which stands for the desktop's own
// default opener, are mapped to host programs when a command line is started.
constexpr std::string_view kWinIni =
    "[Extensions]\r\n"
    "txt=notepad.exe ^.txt\r\n"
    "ini=notepad.exe ^.ini\r\n"
    "wri=write.exe ^.wri\r\n"
    "bmp=pbrush.exe ^.bmp\r\n"
    "pcx=pbrush.exe ^.pcx\r\n"
    "pdf=hostopen.exe ^.pdf\r\n"
    "htm=hostopen.exe ^.htm\r\n"
    "png=hostopen.exe ^.png\r\n"
    "jpg=hostopen.exe ^.jpg\r\n"
    "gif=hostopen.exe ^.gif\r\n"
    "odt=hostopen.exe ^.odt\r\n"
    "ods=hostopen.exe ^.ods\r\n"
    "doc=hostopen.exe ^.doc\r\n"
    "xls=hostopen.exe ^.xls\r\n";

constexpr std::string_view kSystemIni =
    "[boot]\r\n"
    "shell=progman.exe\r\n";

constexpr std::string_view kProgmanIni =
    "[Settings]\r\n"
    "MinOnRun=0\r\n";

// The host-program table depends on what the host has, so each content is made
// when its file is missing.
struct FreshFile {
  std::string_view name;
  std::string (*content)();
};

const FreshFile kFreshFiles[] = {
    {"win.ini", [] { return std::string(kWinIni); }},
    {"system.ini", [] { return std::string(kSystemIni); }},
    {"progman.ini", [] { return std::string(kProgmanIni); }},
    {kHostProgramsFile, FirstHostProgramsTable},
};

bool WriteAll(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t written = write(fd, content.data(), content.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    content.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The file is written and flushed under a temporary name and then linked under
// its own, which fails rather than replace a file that appeared meanwhile (a
// second Kavelto starting at the same moment). A crash never leaves a
// half-written file in its place.
bool CreateFileOnce(const std::string& path, std::string_view content) {
  std::string temporary = path + ".XXXXXX";
  const int fd = mkstemp(temporary.data());  // mode 0600
  if (fd < 0) return false;
  const bool written = WriteAll(fd, content) && fsync(fd) == 0;
  close(fd);
  const bool linked = written && (link(temporary.c_str(), path.c_str()) == 0 || errno == EEXIST);
  unlink(temporary.c_str());
  return linked;
}

bool MakeFolders(const std::filesystem::path& folder) {
  std::filesystem::path prefix;
  for (const auto& part : folder) {
    prefix /= part;
    if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  struct stat info;
  return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool Exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

}  // namespace

// Every missing file is written and flushed on a thread of its own: the file
// system then commits the flushes together, where one after another each waits
// for a journal commit of its own (some 3 ms apiece on a busy disk, before the
// first window shows).
bool InstallFreshWindowsDirectory(const std::string& hostFolder) {
  if (!MakeFolders(hostFolder)) return false;
  struct MissingFile {
    std::string path;
    std::string content;
    bool created = false;
  };
  std::vector<MissingFile> missing;
  for (const auto& file : kFreshFiles) {
    std::string path = hostFolder + "/" + std::string(file.name);
    if (!Exists(path)) missing.push_back({std::move(path), file.content()});
  }
  {
    std::vector<std::jthread> writers;
    for (MissingFile& file : missing) {
      const auto create = [&file] { file.created = CreateFileOnce(file.path, file.content); };
      try {
        writers.emplace_back(create);
      } catch (const std::system_error&) {
        create();  // no thread to be had: this one waits for its own commit
      }
    }
  }
  return std::all_of(missing.begin(), missing.end(), [](const MissingFile& file) { return file.created; });
}

}  // namespace platform
