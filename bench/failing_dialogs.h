#pragma once
// The message boxes of a benchmark: a save in a benchmark must never fail, so
// any message box ends the run with its text.

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "app/common/dialogs.h"

namespace kavelto {

class FailingDialogs : public Dialogs {
 public:
  Answer MessageBox(std::string_view text, int, std::string_view) override {
    std::fprintf(stderr, "unexpected message: %.*s\n", static_cast<int>(text.size()), text.data());
    std::abort();
  }
  void Beep() override {}
  std::optional<std::string> OpenFileName(const FileDialogRequest&) override { return {}; }
  std::optional<std::string> SaveFileName(const FileDialogRequest&) override { return {}; }
};

}  // namespace kavelto
