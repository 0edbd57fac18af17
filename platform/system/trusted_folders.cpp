/*
 * Decides before the program starts work whether its own folder and its Windows directory may be
 * used, and words the refusal for the user. StartRefusal runs both checks and stops at the first
 * message; nullopt means that no check objected. The checks only look at paths, owner and mode,
 * and change nothing on disk.
 */
#include "platform/system/trusted_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "platform/dos/dos_paths.h"
#include "platform/system/windows_directory.h"

namespace platform {
namespace {

constexpr const char* kSeparatorNote = " holds a backslash, which a DOS path reads as a separator.";

std::string UserName(uid_t uid) {
  const passwd* user = getpwuid(uid);
  // The name is copied into the returned string, because getpwuid may reuse its storage at the
  // next call and one message names two users. An unknown id 1234 reads "#1234".
  return user && user->pw_name ? user->pw_name : "#" + std::to_string(uid);
}

std::string ModeText(mode_t mode) {
  // The mask drops the file type bits, so at most four octal digits and the end mark have to fit.
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

}  // namespace

std::optional<std::string> WindowsDirectoryRefusal(const std::string& hostPath) {
  if (const auto name = NameNoDosPathCanHold(hostPath)) {
    return "The Windows directory " + hostPath + " cannot be used: the name \"" + *name + "\"" +
           kSeparatorNote + " Set KAVELTO_WINDIR to a folder whose path has none.";
  }
  struct stat info;
  // stat follows symbolic links, so the owner and mode judged below are those of the folder a link
  // leads to.
  if (stat(hostPath.c_str(), &info) != 0) return std::nullopt;
  if (info.st_uid != geteuid()) {
    return "Bad owner of the Windows directory " + hostPath + ": it belongs to " + UserName(info.st_uid) +
           ", not to " + UserName(geteuid()) +
           ". Kavelto takes its settings and the programs it starts from there, so it uses only a folder of "
           "your own.";
  }
  // Either write bit is enough to refuse: 0775 fails on its group bit, 0755 passes.
  if (info.st_mode & (S_IWGRP | S_IWOTH)) {
    return "Bad permissions on the Windows directory " + hostPath + ": its mode " + ModeText(info.st_mode) +
           " lets its group or others write there, and so choose the programs Kavelto starts. Make it "
           "writable "
           "by you only: chmod go-w " +
           hostPath;
  }
  return std::nullopt;
}

std::optional<std::string> ProgramFolderRefusal(const std::string& hostPath) {
  if (const auto name = NameNoDosPathCanHold(hostPath)) {
    return "Kavelto cannot run from " + hostPath + ": the name \"" + *name + "\"" + kSeparatorNote +
           " Move it to a folder whose path has none.";
  }
  return std::nullopt;
}

std::optional<std::string> StartRefusal() {
  std::error_code error;
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    if (auto refusal = ProgramFolderRefusal(executable.parent_path().string())) return refusal;
  }
  // The configured path is asked for, not WindowsDirectoryHostPath, which could install files in
  // the folder.
  return WindowsDirectoryRefusal(ConfiguredWindowsDirectory());
}

}  // namespace platform
