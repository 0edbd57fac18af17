#include "platform/desktop/exec_line.h"

#include "platform/desktop/desktop_entry_file.h"

namespace platform {
namespace {

// Reads words off an Exec value one character at a time.
class ExecReader {
 public:
  ExecReader(std::string_view exec, const ExecFieldValues& values) : exec_(exec), values_(values) {}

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
        Add(exec_[at_++]);
      } else if (c == '%') {
        FieldCode(false);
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

  void EndWord() {
    if (inWord_) words_.push_back(std::move(word_));
    word_.clear();
    inWord_ = false;
  }

  void AddText(std::string_view text) {
    if (text.empty()) return;
    word_ += text;
    inWord_ = true;
  }

  // %% is a percent sign, and a % that ends the line stays one; %i is --icon
  // and the icon when the entry has one, %c its name, %k its file. Any other
  // code stands for what a start-up entry has none of (files, URLs), so it goes.
  void FieldCode(bool quoted) {
    if (at_ == exec_.size()) return Add('%');
    switch (exec_[at_++]) {
      case '%':
        return Add('%');
      case 'i':
        if (values_.icon.empty()) return;
        if (quoted || inWord_) return AddText("--icon " + values_.icon);
        AddText("--icon");
        EndWord();
        return AddText(values_.icon);
      case 'c':
        return AddText(values_.name);
      case 'k':
        return AddText(values_.file);
    }
  }

  bool DoubleQuoted() {
    inWord_ = true;
    while (at_ < exec_.size()) {
      const char c = exec_[at_++];
      if (c == '"') return true;
      if (c == '\\' && at_ < exec_.size() &&
          std::string_view("\"`$\\").find(exec_[at_]) != std::string_view::npos) {
        Add(exec_[at_++]);
      } else if (c == '%') {
        FieldCode(true);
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

  std::string_view exec_;
  const ExecFieldValues& values_;
  std::size_t at_ = 0;
  std::vector<std::string> words_;
  std::string word_;
  bool inWord_ = false;
};

}  // namespace

std::optional<std::vector<std::string>> ExecWords(std::string_view exec, const ExecFieldValues& values) {
  return ExecReader(exec, values).Words();
}

std::string ExecValueOf(std::string_view program) {
  constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`%=";
  if (!program.empty() && program.find_first_of(kReserved) == std::string_view::npos)
    return std::string(program);
  std::string quoted = "\"";
  for (const char c : program) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    if (c == '%') quoted += '%';
    quoted += c;
  }
  quoted += '"';
  // The value is a string too, whose escapes are read first.
  return EscapedString(quoted);
}

}  // namespace platform
