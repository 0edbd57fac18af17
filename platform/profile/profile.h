#pragma once
// Profile (INI) files with the semantics of the Windows profile API.
//
// fileName is a DOS path; a bare name is a file of the Windows directory.
// Reads come from a parsed copy of the file that is kept until the file changes
// on disk. Writes replace the file atomically and are serialised between
// processes, so a crash never leaves a torn file and no writer loses another's keys.
//
// Each GetPrivateProfileString finds the file and checks it for changes; a reader
// of many keys (a start-up list) uses one ProfileSnapshot instead, which does
// that once.

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/base/regular_file.h"

namespace platform {

namespace profile {
struct ProfileKey;
struct ProfileSection;
}  // namespace profile

// The value of key in section, or defaultValue (its trailing blanks dropped) when
// the file, the section or the key is missing. At most size-1 characters are
// returned (characters, not bytes: never half a UTF-8 sequence).
std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, std::size_t size,
                                    std::string_view fileName);

// Creates the file, the section and the key as needed, or replaces the key's value
// in place. false when the file cannot be written or a name would break the file.
[[nodiscard]] bool WritePrivateProfileString(std::string_view section, std::string_view key,
                                             std::string_view value, std::string_view fileName);

// A key and the value to give it, for writing several keys at once.
struct ProfileKeyValue {
  std::string_view key;
  std::string_view value;
};

// Writes the keys into section as as many WritePrivateProfileString calls one
// after the other would, but reads and replaces the file once, so that a
// caller saving its settings flushes one file instead of one per key. On
// failure nothing is written and the reason is returned: invalid_argument when
// a name would break the file, no_such_device when the file's drive does not
// exist, else why the file could not be read or replaced.
[[nodiscard]] std::error_code WritePrivateProfileKeys(std::string_view section,
                                                      std::span<const ProfileKeyValue> keys,
                                                      std::string_view fileName);

// The stamp of the profile file as it is now, taken from its status without
// reading it; empty when nothing with a status is at its path.
FileStamp ProfileFileStamp(std::string_view fileName);

// A profile file as it is at one moment, for reading many keys of it: each
// GetString answers as GetPrivateProfileString would, but the file is found and
// checked for changes once, and every answer comes from the same version of it,
// even while another process replaces the file.
class ProfileSnapshot {
 public:
  explicit ProfileSnapshot(std::string_view fileName);
  ~ProfileSnapshot();
  ProfileSnapshot(const ProfileSnapshot&) = delete;
  ProfileSnapshot& operator=(const ProfileSnapshot&) = delete;

  std::string GetString(std::string_view section, std::string_view key, std::string_view defaultValue,
                        std::size_t size);

  // Why the snapshot holds no profile, where every key reads as its default:
  // no_such_file_or_directory when nothing is at the file's path, no_link for a
  // symbolic link that points nowhere, no_message_available for a file whose
  // text is no profile (no section and not only blanks, or a NUL among its
  // first two bytes: UTF-16 without its byte order mark), else the reason the file could not
  // be read (a folder, a FIFO or device, no permission). No error for a profile.
  [[nodiscard]] std::error_code ReadError() const;

  // The stamp of the file the snapshot was read from; empty when none was.
  const FileStamp& Stamp() const;

  // One section of the snapshot, for reading many of its keys: GetString
  // answers as the snapshot's would, without looking for the section again.
  // Valid while the snapshot is.
  class Section {
   public:
    // A section that is not there, whose keys all read as their default.
    Section() = default;

    std::string GetString(std::string_view key, std::string_view defaultValue, std::size_t size);

    // How many keys of different names the section holds.
    std::size_t KeyCount() const;

   private:
    friend class ProfileSnapshot;
    explicit Section(const profile::ProfileSection* section) : section_(section) {}
    const profile::ProfileKey* Key(std::string_view name);

    const profile::ProfileSection* section_ = nullptr;  // null: no such section, or no file
    // The key after the last one found: keys are mostly read in file order
    // (File0, File1, ...).
    std::size_t nextKey_ = 0;
  };
  Section SectionNamed(std::string_view section) const;

 private:
  struct Content;
  std::unique_ptr<Content> content_;
};

// A profile file built from nothing in memory and put in place of any file of
// that name in one atomic step, for saves that rewrite a whole file (a start-up
// list) as one file write rather than one per key.
class FreshProfileFile {
 public:
  explicit FreshProfileFile(std::string_view fileName);
  ~FreshProfileFile();
  FreshProfileFile(const FreshProfileFile&) = delete;
  FreshProfileFile& operator=(const FreshProfileFile&) = delete;

  // Adds a key as WritePrivateProfileString would to a file holding only the keys
  // added so far. false when a name would break the file.
  [[nodiscard]] bool Write(std::string_view section, std::string_view key, std::string_view value);

  // Replaces the file with what was written. On failure the previous file stays
  // as it was and the error is returned.
  [[nodiscard]] std::error_code Commit();

  // The stamp of the file a successful Commit put in place.
  const FileStamp& Stamp() const;

 private:
  struct Content;
  std::unique_ptr<Content> content_;
};

}  // namespace platform
