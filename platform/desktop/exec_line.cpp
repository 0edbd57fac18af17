#include "platform/desktop/exec_line.h"

#include "platform/desktop/desktop_entry_file.h"

namespace platform {
namespace {

// The value as the shell reads it back as one word: in single quotes, each
// single quote of it closed, escaped and opened again.
std::string ShellQuoted(std::string_view value) {
  std::string quoted = "'";
  for (const char c : value) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The Exec value with its field codes replaced by what they stand for, each in
// quotes of its own, wherever it stands (inside quotes too): the launchers
// replace them before they split the line into words. A code for files or URLs
// stands for nothing, as a start-up entry is given none.
std::string ExpandFieldCodes(std::string_view exec, const ExecFieldValues& values) {
  std::string line;
  for (std::size_t at = 0; at < exec.size(); ++at) {
    if (exec[at] != '%' || at + 1 == exec.size()) {
      line += exec[at];
      continue;
    }
    switch (exec[++at]) {
      case '%':
        line += '%';
        break;
      case 'i':
        if (!values.icon.empty()) line += "--icon " + ShellQuoted(values.icon);
        break;
      case 'c':
        if (!values.name.empty()) line += ShellQuoted(values.name);
        break;
      case 'k':
        if (!values.file.empty()) line += ShellQuoted(values.file);
        break;
    }
  }
  return line;
}

// Reads words off a command line by the shell's rules, one character at a time.
class WordReader {
 public:
  explicit WordReader(std::string_view line) : line_(line) {}

  std::optional<std::vector<std::string>> Words() {
    while (at_ < line_.size()) {
      const char c = line_[at_++];
      if (c == ' ' || c == '\t' || c == '\n') {
        EndWord();
      } else if (c == '#' && StartsComment()) {
        SkipComment();
      } else if (c == '"') {
        if (!DoubleQuoted()) return std::nullopt;
      } else if (c == '\'') {
        if (!SingleQuoted()) return std::nullopt;
      } else if (c == '\\') {
        if (at_ == line_.size()) return std::nullopt;
        // A backslash before a line break joins the lines.
        if (const char next = line_[at_++]; next != '\n') Add(next);
      } else {
        Add(c);
      }
    }
    EndWord();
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

  // A # at the start of the line or after a blank or a line break (not after
  // a tab, as GLib reads it) begins a comment.
  bool StartsComment() const {
    if (at_ == 1) return true;
    const char before = line_[at_ - 2];
    return before == ' ' || before == '\n';
  }

  void SkipComment() {
    const auto end = line_.find('\n', at_);
    at_ = end == std::string_view::npos ? line_.size() : end;
  }

  // Inside double quotes a backslash stands for itself except before " ` $ a
  // backslash or a line break.
  bool DoubleQuoted() {
    inWord_ = true;
    while (at_ < line_.size()) {
      const char c = line_[at_++];
      if (c == '"') return true;
      if (c == '\\' && at_ < line_.size() &&
          std::string_view("\"`$\\\n").find(line_[at_]) != std::string_view::npos)
        Add(line_[at_++]);
      else
        Add(c);
    }
    return false;
  }

  bool SingleQuoted() {
    inWord_ = true;
    const auto close = line_.find('\'', at_);
    if (close == std::string_view::npos) return false;
    word_ += line_.substr(at_, close - at_);
    at_ = close + 1;
    return true;
  }

  std::string_view line_;
  std::size_t at_ = 0;
  std::vector<std::string> words_;
  std::string word_;
  bool inWord_ = false;
};

}  // namespace

std::optional<std::vector<std::string>> ExecWords(std::string_view exec, const ExecFieldValues& values) {
  return WordReader(ExpandFieldCodes(exec, values)).Words();
}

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
