/*
 * Carries DOS paths to the host and back and runs file operations on the result. A DOS path is
 * completed from the drive table's current drive and directory, its names are spelt as on the
 * host, and the joined host path goes to the system calls. ChDrive and ChDir change the state in
 * the drive table from which later relative paths start.
 */
#include "platform/dos/dos_paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/dos/dos_path_syntax.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/host_lookup.h"
#include "platform/dos/write_protection.h"

namespace platform {
namespace {

// A drive without a leading separator starts from that drive's own current directory: with D: at
// \WORK, "D:..\A" becomes D:\A. Whether the drive exists is not checked here.
DosPath ResolveDosPath(std::string_view dosPath) {
  const WrittenDosPath written = ParseDosPath(dosPath);
  DosPath full;
  full.drive = written.drive.value_or(drive_table::CurrentDrive());
  if (!written.rooted) full.names = drive_table::CurrentDirectory(full.drive);
  AppendFolded(full.names, written.names);
  return full;
}

// The path resolved on its drive, with each name spelt as the host spells it,
// and its host path; nullopt when the drive does not exist or the text holds a
// NUL, which would cut the host path short.
struct HostFile {
  DosPath dos;
  std::string host;
};

std::optional<HostFile> FindOnHost(std::string_view dosPath) {
  if (dosPath.find('\0') != std::string_view::npos) return std::nullopt;
  HostFile file{ResolveDosPath(dosPath), {}};
  const auto root = drive_table::Root(file.dos.drive);
  if (!root) return std::nullopt;
  // The host's spelling replaces the written names before the join, so the host path and the
  // directory that ChDir stores agree.
  file.dos.names = FindHostNames(*root, file.dos.names);
  file.host = JoinHostPath(*root, file.dos.names);
  return file;
}

// As FindOnHost, for operations on a named file or folder: an empty name names
// none (rather than the current directory).
std::optional<std::string> NamedHostPath(std::string_view dosPath) {
  if (dosPath.empty()) return std::nullopt;
  auto file = FindOnHost(dosPath);
  if (!file) return std::nullopt;
  return std::move(file->host);
}

// stat follows symbolic links, so a link to a folder counts as a folder and a dangling link as
// nothing.
std::optional<struct stat> StatOf(std::string_view dosPath) {
  const auto host = NamedHostPath(dosPath);
  struct stat info;
  if (!host || stat(host->c_str(), &info) != 0) return std::nullopt;
  return info;
}

bool IsDirectory(const std::string& hostPath) {
  struct stat info;
  return stat(hostPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// hostPath made absolute from the working directory, "." and ".." folded, without
// a trailing slash.
std::string AbsoluteHostPath(std::string_view hostPath) {
  std::error_code error;
  auto absolute =
      std::filesystem::absolute(std::filesystem::path(hostPath), error).lexically_normal().string();
  // Normalizing "/a/" keeps its last slash, which is dropped here; the size test lets the root "/"
  // keep its own.
  if (absolute.size() > 1 && absolute.back() == '/') absolute.pop_back();
  return absolute;
}

}  // namespace

// Purely a matter of the drive table and the text: names stay as written, and the file need not
// exist.
std::string FullDosPath(std::string_view dosPath) { return FormatDosPath(ResolveDosPath(dosPath)); }

std::optional<std::string> DosPathToHost(std::string_view dosPath) {
  const auto file = FindOnHost(dosPath);
  if (!file) return std::nullopt;
  return file->host;
}

// Empty when no drive holds the path, or when a name contains a backslash: DOS would read a host
// file "a\b" as b in folder a.
std::string HostPathToDos(std::string_view hostPath) {
  const std::string absolute = AbsoluteHostPath(hostPath);
  if (absolute.find('\\') != std::string::npos) return {};
  const auto dos = drive_table::DriveHolding(absolute);
  return dos ? FormatDosPath(*dos) : std::string();
}

// Gives the first offending name, from the root down, which tells a caller why HostPathToDos gave
// nothing for such a path.
std::optional<std::string> NameNoDosPathCanHold(std::string_view hostPath) {
  for (const auto& name : std::filesystem::path(AbsoluteHostPath(hostPath))) {
    if (name.string().find('\\') != std::string::npos) return name.string();
  }
  return std::nullopt;
}

// The letter may come in either case; any other character gives nullopt before the table is asked.
std::optional<std::string> DriveRoot(char driveLetter) {
  const auto letter = DriveLetterOf(std::string_view(&driveLetter, 1));
  return letter ? drive_table::Root(*letter) : std::nullopt;
}

bool IsDriveRoot(char driveLetter, std::string_view hostRoot) {
  const auto letter = DriveLetterOf(std::string_view(&driveLetter, 1));
  return letter && drive_table::HasRoot(*letter, hostRoot);
}

std::string DriveLetters() { return drive_table::Letters(); }

bool MapDrive(char driveLetter, std::string_view hostRoot) {
  const auto letter = DriveLetterOf(std::string_view(&driveLetter, 1));
  const std::filesystem::path root(hostRoot);
  // A relative root is refused because its meaning would change with the working directory, and a
  // NUL because it would cut the host path short in system calls.
  if (!letter || !root.is_absolute() || hostRoot.find('\0') != std::string_view::npos) return false;
  // The root is stored in the form AbsoluteHostPath gives, "/srv/c/" as "/srv/c". Whether the
  // folder exists is not checked here; ChDrive does that when the drive is chosen.
  std::string normal = root.lexically_normal().string();
  if (normal.size() > 1 && normal.back() == '/') normal.pop_back();
  drive_table::SetRoot(*letter, std::move(normal));
  return true;
}

char CurrentDrive() { return drive_table::CurrentDrive(); }

bool ChDrive(std::string_view drive) {
  const auto letter = DriveLetterOf(drive);
  if (!letter) return false;
  const auto root = drive_table::Root(*letter);
  // The folder must be reachable before the switch, so a failed call leaves the current drive as
  // it was.
  if (!root || !IsDirectory(*root)) return false;
  drive_table::SetCurrentDrive(*letter);
  return true;
}

// Sets the directory of the path's own drive and leaves the current drive alone: ChDir("D:\X") on
// C: stays on C:. An empty path is refused, since it would otherwise resolve to the current
// directory and succeed.
bool ChDir(std::string_view dosPath) {
  if (dosPath.empty()) return false;
  const auto file = FindOnHost(dosPath);
  if (!file || !IsDirectory(file->host)) return false;
  drive_table::SetCurrentDirectory(file->dos.drive, file->dos.names);
  return true;
}

// An empty argument means the current drive; an unmapped drive gives an empty string. The stored
// directory is not looked up on the host again.
std::string CurDir(std::string_view drive) {
  const auto letter = drive.empty() ? drive_table::CurrentDrive() : DriveLetterOf(drive);
  if (!letter || !drive_table::Root(*letter)) return {};
  return FormatDosPath(DosPath{*letter, drive_table::CurrentDirectory(*letter)});
}

bool MkDir(std::string_view dosPath) {
  const auto host = NamedHostPath(dosPath);
  // Creates the last folder only, so its parent must exist; the process's umask narrows the 0777.
  return host && mkdir(host->c_str(), 0777) == 0;
}

bool DirectoryExists(std::string_view dosPath) {
  const auto info = StatOf(dosPath);
  return info && S_ISDIR(info->st_mode);
}

// Whatever is not a folder counts as a file here, devices and FIFOs included.
bool FileExists(std::string_view dosPath) {
  const auto info = StatOf(dosPath);
  return info && !S_ISDIR(info->st_mode);
}

// unlink refuses folders, as DOS's delete does; DOS also refuses a read-only
// file, whatever its folder allows.
std::error_code DeleteFile(std::string_view dosPath) {
  const auto host = NamedHostPath(dosPath);
  if (!host) return std::make_error_code(std::errc::no_such_file_or_directory);
  if (auto protection = WriteProtection(*host)) return protection;
  if (unlink(host->c_str()) != 0) return {errno, std::generic_category()};
  return {};
}

// O_NONBLOCK so that a FIFO without a writer does not block the test.
std::error_code OpenForReadingError(std::string_view dosPath) {
  const auto host = NamedHostPath(dosPath);
  if (!host) return std::make_error_code(std::errc::no_such_file_or_directory);
  const int fd = open(host->c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return {errno, std::generic_category()};
  struct stat info;
  std::error_code error;
  // Opening a folder read-only succeeds on the host, so the kind is checked on the open
  // descriptor. The error is stored before close, which may change errno.
  if (fstat(fd, &info) != 0) {
    error = {errno, std::generic_category()};
  } else if (S_ISDIR(info.st_mode)) {
    error = std::make_error_code(std::errc::is_a_directory);
  }
  close(fd);
  return error;
}

bool CanOpenForReading(std::string_view dosPath) { return !OpenForReadingError(dosPath); }

std::string ExecutableDirectory() {
  std::error_code error;
  // Linux keeps this link to the running program, so the answer does not depend on the working
  // directory. The result is also empty when no drive holds the program's folder.
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return HostPathToDos(executable.parent_path().string());
}

}  // namespace platform
