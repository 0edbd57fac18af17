#include "app/common/chosen_file.h"

#include <gtest/gtest.h>

#include "tests/support/scripted_dialogs.h"

namespace kavelto {
namespace {

// A file chosen in a folder whose name holds a backslash has no DOS path: the
// user is told so, and nothing is read or written in its place.
TEST(DosPathOfChosenFile, RefusesANameWithABackslashAndSaysWhy) {
  testing::ScriptedDialogs dialogs;
  EXPECT_EQ(DosPathOfChosenFile("/tmp/list.stp", dialogs), "C:\\tmp\\list.stp");
  EXPECT_TRUE(dialogs.shown.empty());

  dialogs.answers.push_back(Answer::Ok);
  EXPECT_EQ(DosPathOfChosenFile("/tmp/x\\..\\..\\etc/list.stp", dialogs), std::nullopt);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text,
            "/tmp/x\\..\\..\\etc/list.stp cannot be used: the name \"x\\..\\..\\etc\" holds a backslash, "
            "which a DOS path reads as a separator.");
  EXPECT_EQ(dialogs.shown[0].style, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace
}  // namespace kavelto
