#pragma once
// DOS drives and paths over the host file system. Drive C: is the host's "/", so
// C:\home\anna\list.stp is /home/anna/list.stp. "/" is accepted as a separator as
// DOS does. A DOS current drive and a current directory per drive are kept for the
// process, as DOS keeps them.
//
// Host lookups first try a path component as spelt and then, when it is missing,
// a component of the same name without regard to case, because the program
// lower-cases command lines.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The full DOS path of a DOS path that may be relative or lack a drive, resolved
// against the current drive and directory; "." and ".." are folded.
std::string FullDosPath(std::string_view dosPath);

// The host path of a DOS path (relative paths resolved as FullDosPath does);
// nullopt when its drive does not exist.
std::optional<std::string> DosPathToHost(std::string_view dosPath);

// The DOS path of an absolute host path, on the drive whose root holds it.
std::string HostPathToDos(std::string_view hostPath);

// The host folder that is the root of a drive letter, or nullopt when there is no
// such drive.
std::optional<std::string> DriveRoot(char driveLetter);

// The current drive letter, in upper case.
char CurrentDrive();

// Makes the drive of "X:" (or "X", or the first two characters of a path) current;
// false when there is no such drive.
bool ChDrive(std::string_view drive);

// Changes the current directory of the path's drive (the current drive when the
// path names none). The current drive does not change. false when the directory
// does not exist.
bool ChDir(std::string_view dosPath);

// The current directory of a drive ("C:" or "C"; the current drive when empty) as
// a full DOS path, for example C:\WINDOWS.
std::string CurDir(std::string_view drive = {});

bool MkDir(std::string_view dosPath);
bool DirectoryExists(std::string_view dosPath);
bool FileExists(std::string_view dosPath);
bool DeleteFile(std::string_view dosPath);
// Opens the file for reading and closes it again, as the program's existence tests do.
bool CanOpenForReading(std::string_view dosPath);

// The DOS path of the folder that holds the running executable.
std::string ExecutableDirectory();

}  // namespace platform
