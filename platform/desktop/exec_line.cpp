/*
 * Reads an Exec value into words in one pass, and builds such a value from a program name.
 * ExecReader keeps its position in at_, which the quote and field code handlers move past what
 * they consume, while word_ collects the current word across quoted and unquoted parts. Words
 * moves its result out, so a reader serves for one call.
 */
#include "platform/desktop/exec_line.h"

#include "platform/desktop/desktop_entry_file.h"

namespace platform {
namespace {

// Reads words off an Exec value one character at a time.
class ExecReader {
 public:
  explicit ExecReader(std::string_view exec) : exec_(exec) {}

  std::optional<std::vector<std::string>> Words() {
    while (at_ < exec_.size()) {
      const char c = exec_[at_++];
      if (c == ' ' || c == '\t' || c == '\n') {
        EndWord();
      } else if (c == '"') {
        if (!DoubleQuoted()) return std::nullopt;
      } else if (c == '\'') {
        if (!SingleQuoted()) return std::nullopt;
      } else if (c == '\\' && at_ < exec_.size()) {
        // A backslash at the very end fails the test above and is added as a plain character.
        Add(exec_[at_++]);
      } else if (c == '%') {
        FieldCode();
      } else {
        Add(c);
      }
    }
    EndWord();
    // A quoted empty first word, as in "" x, names no program either.
    if (words_.empty() || words_.front().empty()) return std::nullopt;
    return std::move(words_);
  }

 private:
  void Add(char c) {
    word_ += c;
    inWord_ = true;
  }

  // inWord_ and not the length of word_ decides, so "" yields an empty word while a lone %f yields
  // none.
  void EndWord() {
    if (inWord_) words_.push_back(std::move(word_));
    word_.clear();
    inWord_ = false;
  }

  // %% is a percent sign; any other code stands for something a start-up
  // entry does not have (files, URLs, the icon), so it goes.
  void FieldCode() {
    if (at_ == exec_.size()) return;
    if (exec_[at_++] == '%') Add('%');
  }

  // The closing quote does not end the word: a"b c"d is the single word ab cd.
  bool DoubleQuoted() {
    inWord_ = true;
    while (at_ < exec_.size()) {
      const char c = exec_[at_++];
      if (c == '"') return true;
      // Before any other character the backslash stays in the word.
      if (c == '\\' && at_ < exec_.size() &&
          std::string_view("\"`$\\").find(exec_[at_]) != std::string_view::npos) {
        Add(exec_[at_++]);
      } else if (c == '%') {
        FieldCode();
      } else {
        Add(c);
      }
    }
    return false;
  }

  bool SingleQuoted() {
    inWord_ = true;
    const auto close = exec_.find('\'', at_);
    if (close == std::string_view::npos) return false;
    word_ += exec_.substr(at_, close - at_);
    at_ = close + 1;
    return true;
  }

  // A view of the caller's text, which must outlive the reader.
  std::string_view exec_;
  std::size_t at_ = 0;
  std::vector<std::string> words_;
  std::string word_;
  bool inWord_ = false;
};

}  // namespace

std::optional<std::vector<std::string>> ExecWords(std::string_view exec) { return ExecReader(exec).Words(); }

std::string ExecValueOf(std::string_view program) {
  constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`%=";
  // An empty name needs the quotes too, or it would leave no word at all.
  if (!program.empty() && program.find_first_of(kReserved) == std::string_view::npos)
    return std::string(program);
  std::string quoted = "\"";
  for (const char c : program) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    // ExecWords reads field codes inside double quotes as well, so a percent sign is doubled: 50%
    // becomes "50%%".
    if (c == '%') quoted += '%';
    quoted += c;
  }
  quoted += '"';
  // The value is a string too, whose escapes are read first.
  return EscapedString(quoted);
}

}  // namespace platform
