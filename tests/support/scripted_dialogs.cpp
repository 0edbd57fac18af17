/*
 * Answers dialogs from queues the test fills and records each request first. An empty queue fails
 * the test but still returns an answer, so the code under test can carry on.
 */
#include "tests/support/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace kavelto::testing {

Answer ScriptedDialogs::MessageBox(std::string_view text, int style, std::string_view title) {
  shown.push_back({std::string(text), style, std::string(title)});
  // Runs after the box is recorded and before the queue is checked, so the callback can still add
  // the answer.
  if (onMessage) onMessage();
  if (answers.empty()) {
    ADD_FAILURE() << "unexpected message box: " << text;
    // The low four bits of style select the buttons; icon and default-button flags lie above them.
    return (style & 0xF) == MB_YESNO ? Answer::No : Answer::Ok;
  }
  const Answer answer = answers.front();
  answers.pop_front();
  return answer;
}

std::optional<std::string> ScriptedDialogs::OpenFileName(const FileDialogRequest& request) {
  return NextFileName(request);
}

std::optional<std::string> ScriptedDialogs::SaveFileName(const FileDialogRequest& request) {
  return NextFileName(request);
}

std::optional<std::string> ScriptedDialogs::NextFileName(const FileDialogRequest& request) {
  fileRequests.push_back(request);
  if (fileNames.empty()) {
    ADD_FAILURE() << "unexpected file dialog";
    return std::nullopt;
  }
  auto name = fileNames.front();
  fileNames.pop_front();
  return name;
}

}  // namespace kavelto::testing
