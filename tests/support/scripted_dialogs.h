#pragma once
// A Dialogs port for tests: message boxes are answered from a script and every
// call is recorded, so a test can check what the user was shown and asked.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/common/dialogs.h"

namespace kavelto::testing {

struct ShownMessage {
  std::string text;
  int style;
  std::string title;
};

class ScriptedDialogs : public Dialogs {
 public:
  // Answers for the next message boxes, in order. A box with no scripted answer
  // fails the test and is answered Ok (or No for a question).
  std::deque<Answer> answers;
  // Names the next file dialogs return, in order; nullopt stands for Cancel.
  std::deque<std::optional<std::string>> fileNames;
  // Called as each message box is shown, before it is answered.
  std::function<void()> onMessage;

  std::vector<ShownMessage> shown;
  std::vector<FileDialogRequest> fileRequests;
  int beeps = 0;

  Answer MessageBox(std::string_view text, int style, std::string_view title) override;
  void Beep() override { ++beeps; }
  std::optional<std::string> OpenFileName(const FileDialogRequest& request) override;
  std::optional<std::string> SaveFileName(const FileDialogRequest& request) override;

 private:
  std::optional<std::string> NextFileName(const FileDialogRequest& request);
};

}  // namespace kavelto::testing
