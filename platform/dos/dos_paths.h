#pragma once
// DOS drives and paths over the host file system. Drive C: is the host's "/", so
// C:\home\anna\list.stp is /home/anna/list.stp. "/" is accepted as a separator as
// DOS does. A DOS current drive and a current directory per drive are kept for the
// process, as DOS keeps them.
//
// Host lookups first try a path component as spelt and then, when it is missing,
// a component of the same name without regard to case, because DOS names have
// no case (lists saved in lower case must still find their programs).
//
// The host process's own working directory is never changed: whoever starts a
// program gives it the host path of CurDir() explicitly.

#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {

// The full DOS path of a DOS path that may be relative or lack a drive, resolved
// against the current drive and directory; "." and ".." are folded.
std::string FullDosPath(std::string_view dosPath);

// The host path of a DOS path (relative paths resolved as FullDosPath does), each
// name spelt as the host spells it where one matches; names that match nothing
// are kept as spelt, so the path of a file to be made is its new name. nullopt
// when the drive does not exist or the path holds a NUL.
std::optional<std::string> DosPathToHost(std::string_view dosPath);

// The DOS path of an absolute host path, on the drive whose root holds it (the
// deepest root when a mapped drive lies inside another). "." and ".." are folded;
// a relative host path is taken from the host's working directory. Empty when no
// drive holds it, or when a name in it holds a backslash: a DOS path would read
// that name as two, and so name another file.
std::string HostPathToDos(std::string_view hostPath);

// The first name of a host path (taken as HostPathToDos takes it) that holds a
// backslash and so cannot be a name of a DOS path; nullopt when there is none.
std::optional<std::string> NameNoDosPathCanHold(std::string_view hostPath);

// The host folder that is the root of a drive letter, or nullopt when there is no
// such drive.
std::optional<std::string> DriveRoot(char driveLetter);

// Whether a drive letter is a drive whose root is hostRoot.
[[nodiscard]] bool IsDriveRoot(char driveLetter, std::string_view hostRoot);

// The letters of the drives there are, in upper case and in order ("CD").
std::string DriveLetters();

// Makes a drive letter stand for an absolute host folder (C: is "/" from the
// start). The drive's current directory becomes its root. A folder that does not
// exist makes a drive that is not ready: ChDrive to it fails. false for a letter
// that is not A-Z or a relative folder.
[[nodiscard]] bool MapDrive(char driveLetter, std::string_view hostRoot);

// The current drive letter, in upper case.
char CurrentDrive();

// Makes the drive of "X:" (or "X", or the first two characters of a path) current;
// false when there is no such drive or its root folder cannot be reached.
[[nodiscard]] bool ChDrive(std::string_view drive);

// Changes the current directory of the path's drive (the current drive when the
// path names none). The current drive does not change. false when the directory
// does not exist. The directory is kept with the host's spelling of its names.
[[nodiscard]] bool ChDir(std::string_view dosPath);

// The current directory of a drive ("C:" or "C"; the current drive when empty) as
// a full DOS path, for example C:\WINDOWS. Empty when there is no such drive.
std::string CurDir(std::string_view drive = {});

// These name a file or folder: an empty path names none and gives false.
// MkDir makes one level, as DOS does: false when the folder exists or its parent
// does not. FileExists is true for anything that is not a folder.
[[nodiscard]] bool MkDir(std::string_view dosPath);
[[nodiscard]] bool DirectoryExists(std::string_view dosPath);
[[nodiscard]] bool FileExists(std::string_view dosPath);
// Deletes a file, not a folder; the error says why it could not (ENOENT for a
// path that names nothing, EACCES for a write-protected file).
[[nodiscard]] std::error_code DeleteFile(std::string_view dosPath);
// Opens the file for reading and closes it again, as the program's existence tests do.
[[nodiscard]] bool CanOpenForReading(std::string_view dosPath);
// The same test, with the reason it fails: ENOENT for a path that names nothing
// (or a drive that does not exist), EISDIR for a folder, else the error of the open.
[[nodiscard]] std::error_code OpenForReadingError(std::string_view dosPath);

// The DOS path of the folder that holds the running executable (empty when the
// host does not say).
std::string ExecutableDirectory();

}  // namespace platform
