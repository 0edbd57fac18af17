#include "platform/desktop/exec_line.h"

#include "platform/desktop/desktop_entry_file.h"

#include <gtest/gtest.h>

namespace {

using Words = std::vector<std::string>;

TEST(ExecWords, SplitUnquoteAndDropFieldCodes) {
  const struct {
    const char* exec;
    Words words;
  } rows[] = {
      {"firefox %u", {"firefox"}},
      {"  gimp   --new %F  ", {"gimp", "--new"}},
      {"\"/opt/My App/run\" --title \"A \\\"B\\\" \\`c\\` \\$d \\\\e\"",
       {"/opt/My App/run", "--title", "A \"B\" `c` $d \\e"}},
      {"\"keep \\x\" end", {"keep \\x", "end"}},
      {"sh -c 'sleep 3; exec \"app\" $HOME'", {"sh", "-c", "sleep 3; exec \"app\" $HOME"}},
      {"tool a\\ b", {"tool", "a b"}},
      {"app --file=%f --all %U %i %c %k %x", {"app", "--file=", "--all"}},  // no icon, name or file
      {"app 100%% --level=5%%", {"app", "100%", "--level=5%"}},
      {"app \"\" x", {"app", "", "x"}},
      {"env LANG=C app", {"env", "LANG=C", "app"}},
      {"app\t--tab", {"app", "--tab"}},
  };
  for (const auto& row : rows) {
    const auto words = platform::ExecWords(row.exec);
    ASSERT_TRUE(words) << row.exec;
    EXPECT_EQ(*words, row.words) << row.exec;
  }
}

TEST(ExecWords, ExpandIconNameAndFileAndKeepALastPercent) {
  const platform::ExecFieldValues values{"my icon", "Clock and Calendar", "/etc/xdg/autostart/clock.desktop"};
  const struct {
    const char* exec;
    Words words;
  } rows[] = {
      {"app %i %c %k",
       {"app", "--icon", "my icon", "Clock and Calendar", "/etc/xdg/autostart/clock.desktop"}},
      {"app --name=%c \"title %c\"", {"app", "--name=Clock and Calendar", "title Clock and Calendar"}},
      {"app --level=50%", {"app", "--level=50%"}},
  };
  for (const auto& row : rows) {
    const auto words = platform::ExecWords(row.exec, values);
    ASSERT_TRUE(words) << row.exec;
    EXPECT_EQ(*words, row.words) << row.exec;
  }
}

TEST(ExecWords, RefuseAnExecThatStartsNothing) {
  for (const char* exec : {"", "   ", "%U", "\"/usr/bin/half --open", "sh -c 'unclosed", "\"\" arg"})
    EXPECT_FALSE(platform::ExecWords(exec)) << exec;
}

TEST(ExecValueOf, ReadsBackAsTheOneProgramWord) {
  for (const char* program : {"kavelto", "/usr/lib/kavelto/kavelto", "/home/anna/My Builds/kavelto",
                              "/opt/a\"b`c$d\\e/100%/run", "/tmp/tab\there", "/x/a=b;c", ""}) {
    const auto file =
        platform::DesktopEntryFile::Parse("[Desktop Entry]\nExec=" + platform::ExecValueOf(program) + "\n");
    ASSERT_TRUE(file) << program;
    const auto words = platform::ExecWords(file->String(platform::kDesktopEntryGroup, "Exec"));
    if (*program == '\0') {
      EXPECT_FALSE(words);
      continue;
    }
    ASSERT_TRUE(words) << program;
    EXPECT_EQ(*words, Words{program});
  }
  EXPECT_EQ(platform::ExecValueOf("/usr/bin/kavelto"), "/usr/bin/kavelto");
  EXPECT_EQ(platform::ExecValueOf("/my dir/k"), "\"/my dir/k\"");
}

}  // namespace
