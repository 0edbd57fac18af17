#pragma once
// A profile file written whole in one pass, for a caller that names each
// section once and each key of a section once (a start-up list): its lines go
// straight into one buffer, laid out as FreshProfileFile lays out the same
// writes, and the buffer is put in place of the file in one atomic step.

#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/base/regular_file.h"

namespace platform {

// Names are in UTF-8 (ASCII, for a start-up list), as a fresh file writes them.
class WholeProfileFile {
 public:
  // bytes: about the size of the file, so that the buffer does not grow.
  WholeProfileFile(std::string_view fileName, std::size_t bytes);

  // Starts a section, after the last line of the one before. false, and
  // nothing written, when the name is not writable.
  [[nodiscard]] bool BeginSection(std::string_view section);

  // Adds key=value to the section begun last, its value mended as a write
  // mends it; key differs from the section's keys before. false, and nothing
  // written, when there is no section or the name is not writable.
  [[nodiscard]] bool Write(std::string_view key, std::string_view value);

  // What a line of a key adds to the file besides its name and value: "=",
  // the quotes a value may need and the line ending.
  static constexpr std::size_t kKeyLineBytes = 5;

  // Replaces the file with what was written. On failure the previous file stays
  // as it was and the error is returned.
  [[nodiscard]] std::error_code Commit();

  // The stamp of the file a successful Commit put in place.
  const FileStamp& Stamp() const { return stamp_; }

 private:
  std::string fileName_;
  std::string text_;
  bool inSection_ = false;
  FileStamp stamp_;
};

}  // namespace platform
