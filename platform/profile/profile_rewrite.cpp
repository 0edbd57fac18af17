#include "platform/profile/profile_rewrite.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <optional>

#include "platform/profile/atomic_replace.h"
#include "platform/profile/directory_lock.h"
#include "platform/profile/file_content.h"
#include "platform/profile/profile_cache.h"
#include "platform/profile/profile_edit.h"
#include "platform/profile/utf8.h"
#include "platform/profile/windows_1252.h"

namespace platform::profile {
namespace {

// The file a write replaces: the one a symbolic link points to. A link that
// points nowhere is refused rather than replaced by a file of its own.
std::error_code FileBehindLink(const std::string& hostPath, std::string& target) {
  target = hostPath;
  struct stat status {};
  if (lstat(hostPath.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return {};
  char resolved[PATH_MAX];
  if (!realpath(hostPath.c_str(), resolved)) return std::make_error_code(std::errc::no_link);
  target = resolved;
  return {};
}

std::string InUtf8(std::string_view part) {
  return IsValidUtf8(part) ? std::string(part) : Windows1252ToUtf8(part);
}

// The file being written, as it is under the lock and then as the writes change
// it: the cache's copy when it is current, else read afresh, without indexing
// its keys (a write finds its one key faster by reading them in turn).
class FileBeingWritten {
 public:
  std::error_code Read(const std::string& hostPath, const std::string& target) {
    struct stat status {};
    if (stat(target.c_str(), &status) == 0) {
      stamp_ = StampOf(status);
      exists_ = true;
      if ((owned_ = TakeCopyToChange(hostPath, status))) return Current(owned_);
      // A reader holds the kept copy: it is read, not changed.
      if (auto shared = CurrentCopy(hostPath, status)) return Current(std::move(shared));
    }
    RegularFileContent content;
    const std::error_code error = ReadFileContent(target, content);
    exists_ = !error;
    if (error && error != std::errc::no_such_file_or_directory) return error;
    stamp_ = content.stamp;
    owned_ = std::make_shared<ProfileDocument>(std::move(content.bytes), KeyIndexing::Scanned);
    return Current(owned_);
  }

  // Gives key its value: in place when the document is this write's own and
  // the key's line is replaced, else into new bytes, parsed again only when
  // another write follows.
  void Write(std::string_view section, const KeyValue& write) {
    if (pending_) {
      owned_ =
          std::make_shared<ProfileDocument>(std::move(*pending_), current_->encoding(), KeyIndexing::Scanned);
      pending_.reset();
      current_ = owned_;
    }
    // A UTF-16 file's text is UTF-8: a name or value that is not goes in as
    // it would read from a file of bytes, as Windows-1252.
    if (current_->encoding().form != TextForm::Bytes) {
      Apply(EditForKeyValue(*current_, InUtf8(section), InUtf8(write.key), InUtf8(write.value)));
      return;
    }
    Apply(EditForKeyValue(*current_, section, write.key, write.value));
  }

  void Apply(const KeyValueEdit& edit) {
    if (!edit.changes) return;
    changed_ = true;
    if (owned_ && edit.key) {
      owned_->ReplaceKeyLine(*edit.key, edit.text);
      return;
    }
    pending_ = Applied(current_->bytes(), edit);
    owned_.reset();
  }

  // Replaces the file when the writes changed it; the copy kept follows.
  std::error_code Finish(const std::string& hostPath, const std::string& target) {
    if (!changed_) {
      if (owned_) KeepProfile(hostPath, stamp_, std::move(owned_));
      return {};
    }
    const FileEncoding& encoding = current_->encoding();
    // The text of a UTF-16 file that does not read back to its bytes would
    // change more than the keys written.
    if (!encoding.reversible) return std::make_error_code(std::errc::illegal_byte_sequence);
    const std::string_view text = pending_ ? std::string_view(*pending_) : current_->bytes();
    struct stat replaced {};
    const std::error_code error =
        encoding.form == TextForm::Bytes
            ? ReplaceFileAtomically(target, text, &replaced)
            : ReplaceFileAtomically(target, Utf8ToUtf16(text, encoding.form), &replaced);
    if (!error && owned_)
      KeepProfile(hostPath, StampOf(replaced), std::move(owned_));
    else
      ForgetProfile(hostPath);
    return error;
  }

 private:
  std::error_code Current(std::shared_ptr<const ProfileDocument> document) {
    current_ = std::move(document);
    return {};
  }

  bool exists_ = false;
  bool changed_ = false;
  FileStamp stamp_;
  std::shared_ptr<const ProfileDocument> current_;
  std::shared_ptr<ProfileDocument> owned_;  // current_, when no one else holds it
  std::optional<std::string> pending_;      // the bytes, when current_ no longer holds them
};

}  // namespace

std::error_code WriteProfileKeys(const std::string& hostPath, std::string_view section,
                                 std::span<const KeyValue> writes) {
  std::string target;
  if (const std::error_code error = FileBehindLink(hostPath, target)) return error;
  DirectoryLock lock(FolderOf(target));
  FileBeingWritten file;
  if (const std::error_code error = file.Read(hostPath, target)) return error;
  for (const KeyValue& write : writes) file.Write(section, write);
  return file.Finish(hostPath, target);
}

std::error_code ReplaceProfileFile(const std::string& hostPath, std::span<const std::string_view> pieces,
                                   FileStamp& replaced) {
  std::string target;
  if (const std::error_code error = FileBehindLink(hostPath, target)) return error;
  DirectoryLock lock(FolderOf(target));
  struct stat status {};
  const std::error_code error = ReplaceFileAtomically(target, pieces, &status);
  ForgetProfile(hostPath);
  replaced = error ? FileStamp() : StampOf(status);
  return error;
}

}  // namespace platform::profile
