/*
 * Checks how an Exec value becomes the words of a command, and how a program path becomes an Exec
 * value. ExecWords replaces the field codes first and then splits the line by shell-like quoting;
 * its result is false when no program word comes out. ExecValueOf goes the other way, and its test
 * sends the value through DesktopEntryFile as well, because the string escapes of the file format
 * lie on top of the quoting.
 */
#include "platform/desktop/exec_line.h"

#include "platform/desktop/desktop_entry_file.h"

#include <gtest/gtest.h>

namespace {

using Words = std::vector<std::string>;

TEST(ExecWords, SplitUnquoteAndDropFieldCodes) {
  // No field values are passed here, so codes vanish but the text around them stays: --file=%f
  // gives "--file=". Inside double quotes a backslash is dropped before a quote, a backtick, a
  // dollar sign or another backslash, and kept before x. In the row with #b, the escaped space
  // belongs to the word, yet the # after it still starts a comment, which leaves "a ".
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
      // A # after a space or a line break starts a comment; elsewhere it is a character.
      {"app --color=#fff #a comment\nnext", {"app", "--color=#fff", "next"}},
      {"app\t#tag a\\ #b", {"app", "#tag", "a "}},
      {"app one\\\ntwo \"in\\\nquotes\"",
       {"app", "onetwo", "in\nquotes"}},  // a backslash before a line break
  };
  for (const auto& row : rows) {
    const auto words = platform::ExecWords(row.exec);
    ASSERT_TRUE(words) << row.exec;
    EXPECT_EQ(*words, row.words) << row.exec;
  }
}

TEST(ExecWords, ExpandIconNameAndFileAndKeepALastPercent) {
  // %i yields two words, --icon and the value. In 'in %c' the quotes put around the name close the
  // outer ones, so the line reads 'in 'Clock and Calendar'' and splits into "in Clock", "and" and
  // "Calendar". Within double quotes the added single quotes are plain characters and stay in the
  // word.
  const platform::ExecFieldValues values{"my icon", "Clock and Calendar", "/etc/xdg/autostart/clock.desktop"};
  const struct {
    const char* exec;
    Words words;
  } rows[] = {
      {"app %i %c %k",
       {"app", "--icon", "my icon", "Clock and Calendar", "/etc/xdg/autostart/clock.desktop"}},
      // Codes are replaced before the line is split, each value in quotes of its
      // own, and so inside quotes too, as GLib's launcher does it.
      {"app --name=%c \"title %c\" 'in %c' %i=x",
       {"app", "--name=Clock and Calendar", "title 'Clock and Calendar'", "in Clock", "and", "Calendar",
        "--icon", "my icon=x"}},
      {"app '100%%' --level=50%", {"app", "100%", "--level=50%"}},
      {"app 50% off", {"app", "50off"}},  // "% " is a code too, for nothing
  };
  for (const auto& row : rows) {
    const auto words = platform::ExecWords(row.exec, values);
    ASSERT_TRUE(words) << row.exec;
    EXPECT_EQ(*words, row.words) << row.exec;
  }
}

TEST(ExecWords, RefuseAnExecThatStartsNothing) {
  // An empty word is accepted as an argument but not as the program, hence the refusal of "" arg.
  // "%U" is refused because nothing is left once the code is dropped.
  for (const char* exec :
       {"", "   ", "%U", "\"/usr/bin/half --open", "sh -c 'unclosed", "\"\" arg", "app end\\", "# app"})
    EXPECT_FALSE(platform::ExecWords(exec)) << exec;
}

TEST(ExecValueOf, ReadsBackAsTheOneProgramWord) {
  // These paths hold characters that mean something to one of the two readers: blanks, quotes and
  // dollar signs to ExecWords, a percent sign to its field codes, and a backslash to both String
  // and ExecWords.
  for (const char* program : {"kavelto", "/usr/lib/kavelto/kavelto", "/home/anna/My Builds/kavelto",
                              "/opt/a\"b`c$d\\e/100%/run", "/tmp/tab\there", "/x/a=b;c", ""}) {
    const auto file =
        platform::DesktopEntryFile::Parse("[Desktop Entry]\nExec=" + platform::ExecValueOf(program) + "\n");
    ASSERT_TRUE(file) << program;
    const auto words = platform::ExecWords(file->String(platform::kDesktopEntryGroup, "Exec"));
    // The entry for an empty program still parses, but it names nothing to start, so there are no
    // words to compare.
    if (*program == '\0') {
      EXPECT_FALSE(words);
      continue;
    }
    ASSERT_TRUE(words) << program;
    EXPECT_EQ(*words, Words{program});
  }
  // The loop would also pass if each path were quoted; these two lines pin down that quotes appear
  // where a space calls for them and a plain path stays bare.
  EXPECT_EQ(platform::ExecValueOf("/usr/bin/kavelto"), "/usr/bin/kavelto");
  EXPECT_EQ(platform::ExecValueOf("/my dir/k"), "\"/my dir/k\"");
}

}  // namespace
