#pragma once
// A profile file written whole in one pass, for a caller that names each
// section once and each key of a section once (a start-up list): its lines go
// straight into one buffer, laid out as FreshProfileFile lays out the same
// writes, and the buffer is put in place of the file in one atomic step.

#include <cstddef>
#include <memory>
#include <optional>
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

  // Writes a section, after the last line of the one before, of the keys
  // named by a counter, prefix0 ... prefix(count-1), each with the value
  // valueAt(i) gives, mended as a write mends it; a key it gives no value
  // (nullopt) is passed over. false, and nothing written, when the section's
  // name or the prefix is not writable.
  template <typename ValueAt>
  [[nodiscard]] bool WriteNumberedSection(std::string_view section, std::string_view prefix,
                                          std::size_t count, const ValueAt& valueAt) {
    if (!BeginNumberedSection(section, prefix)) return false;
    for (std::size_t i = 0; i < count; ++i) {
      if (const std::optional<std::string_view> value = valueAt(i)) WriteNumberedKey(prefix, i, *value);
    }
    return true;
  }

  // What a line of a key adds to the file besides its name and value: "=",
  // the quotes a value may need and the line ending.
  static constexpr std::size_t kKeyLineBytes = 5;

  // Replaces the file with what was written. On failure the previous file stays
  // as it was and the error is returned.
  [[nodiscard]] std::error_code Commit();

  // The stamp of the file a successful Commit put in place.
  const FileStamp& Stamp() const { return stamp_; }

 private:
  [[nodiscard]] bool BeginNumberedSection(std::string_view section, std::string_view prefix);
  void WriteNumberedKey(std::string_view prefix, std::size_t number, std::string_view value);
  // Room for bytes more at the end of the text, which grows only when
  // mending lengthened values beyond the size foreseen.
  char* Room(std::size_t bytes);
  void Append(std::string_view part);

  std::string fileName_;
  // Not a std::string, which would clear every byte before it is written.
  std::unique_ptr<char[]> text_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  FileStamp stamp_;
};

}  // namespace platform
