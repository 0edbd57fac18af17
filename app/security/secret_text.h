#pragma once
// A password or a typed text in memory: its bytes are wiped when it goes, so a
// secret lives no longer than the check that needs it.

#include <sodium.h>

#include <string>
#include <string_view>
#include <utility>

namespace kavelto {

class SecretText {
 public:
  SecretText() = default;
  // Takes the text's buffer over, so that the wipe reaches it.
  explicit SecretText(std::string&& text) : text_(std::move(text)) {}
  ~SecretText() { Wipe(); }
  SecretText(SecretText&& other) noexcept : text_(std::move(other.text_)) { other.Wipe(); }
  SecretText(const SecretText&) = delete;
  SecretText& operator=(const SecretText&) = delete;

  std::string_view View() const { return text_; }
  // The buffer to fill in place; reserve first, so that no copy is left behind.
  std::string& Buffer() { return text_; }

  void Wipe() {
    // The whole capacity: a shorter text may have left bytes of a longer one.
    text_.resize(text_.capacity());
    sodium_memzero(text_.data(), text_.size());
    text_.clear();
  }

 private:
  std::string text_;
};

}  // namespace kavelto
