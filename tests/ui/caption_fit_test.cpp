// Every caption of the main window, the entry dialogs, the chooser and the
// countdown fits its control in both languages, in the program's font.

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <functional>

#include "app/ui/conditions/frm_conditions.h"
#include "app/ui/entry_dialogs/add_program_to_list.h"
#include "app/ui/entry_dialogs/edit_program_frm.h"
#include "app/ui/entry_dialogs/frm_work_dir.h"
#include "app/ui/help/help_window.h"
#include "app/ui/main_screen/main_screen.h"
#include "app/ui/main_screen/main_screen_texts.h"
#include "app/ui/security/define_password.h"
#include "app/ui/security/frm_security.h"
#include "app/ui/security/verify_password.h"
#include "app/ui/shut_down/shut_down.h"
#include "app/ui/sign_on/sign_on.h"
#include "app/ui/widgets/program_font.h"
#include "tests/ui/entry_dialogs/entry_dialog_fixture.h"
#include "tests/ui/main_screen/window_services_fixture.h"

namespace kavelto::testing {
namespace {

// What the control shows: one "&" of an access key gone, "&&" shown as "&".
QString Shown(QString text) {
  // The pairs are parked as a control character first, or removing the single marks would take
  // them as well: "A && &B" becomes "A \x01 &B", then "A \x01 B", then "A & B".
  text.replace("&&", "\x01");
  text.remove('&');
  return text.replace('\x01', '&');
}

// The room the text needs: a check box adds its indicator and the gap after it,
// a push button its bevel.
int NeededWidth(const QWidget& control, const QString& text) {
  // Measured on the text as shown, since an access key's "&" takes no room on the screen.
  const int textWidth = control.fontMetrics().horizontalAdvance(Shown(text));
  const QStyle* style = control.style();
  if (qobject_cast<const QCheckBox*>(&control)) {
    return textWidth + style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &control) +
           style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &control);
  }
  if (qobject_cast<const QPushButton*>(&control)) {
    // The margin counts once for each side: a text 60 wide with a margin of 6 needs 72.
    return textWidth + 2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &control);
  }
  return textWidth;
}

// Checks the window's descendants at any depth. A control that is neither a label nor a button
// leaves text empty and is passed over. The windows need not be shown, as only sizes and font
// metrics are read.
void ExpectCaptionsFit(const QWidget& window, const char* language) {
  for (const QWidget* control : window.findChildren<QWidget*>()) {
    QString text;
    int room = control->width();
    // Names language, window and control, because one test runs through many controls and a bare
    // pair of widths would not tell which one failed.
    const auto where = [&] {
      return std::string(language) + ": " + window.objectName().toStdString() + "." +
             control->objectName().toStdString();
    };
    if (auto* label = qobject_cast<const QLabel*>(control)) {
      // A label that wraps its text needs the height of its lines instead.
      if (label->wordWrap()) {
        EXPECT_LE(label->heightForWidth(label->width()), label->height()) << where();
        continue;
      }
      text = label->text();
      // Unlike a button, a label loses its frame and indent from the room. A negative indent is
      // Qt's sign for "not set" and must not add to the width, hence the max with 0.
      room = label->contentsRect().width() - std::max(0, label->indent());
    } else if (auto* button = qobject_cast<const QAbstractButton*>(control)) {
      text = button->text();
    }
    if (text.isEmpty()) continue;
    EXPECT_LE(NeededWidth(*control, text), room) << where() << " \"" << Shown(text).toStdString() << "\"";
  }
}

class CaptionFit : public EntryDialogTest {
 protected:
  // The font is set before a test builds its windows, so they are laid out in it. The list gets
  // one entry because EditProgramFrm is opened on index 0.
  void SetUp() override {
    EntryDialogTest::SetUp();
    UseProgramFont();
    state.list.entries = {{"Notepad", "c:\\windows\\notepad.exe", "On", "Max", "C:\\WINDOWS"}};
  }

  // The name goes into failure messages; the code is what SignOn takes in place of a Language.
  static constexpr struct {
    Language language;
    const char* name;
    const char* code;
  } kLanguages[] = {{Language::USEnglish, "US English", "US"}, {Language::French, "French", "FR"}};
};

TEST_F(CaptionFit, MainWindowHeadings) {
  TestWindowServices windowServices(state, dialogs);
  MainScreen window(state, dialogs, windowServices.Services());
  // One window is switched from English to French, so the captions are measured after a change in
  // place and not only after construction.
  window.SetEnglish();
  ExpectCaptionsFit(window, "US English");
  window.SetFrench();
  ExpectCaptionsFit(window, "French");
}

TEST_F(CaptionFit, EntryDialogsAndChooser) {
  // FrmWorkDir needs a caller to exchange its text with; this one offers an empty text and drops
  // what it is given.
  class NoCaller : public WorkDirCaller {
    std::string WorkDirText() const override { return {}; }
    void SetWorkDirText(std::string_view) override {}
  } caller;
  for (const auto& language : kLanguages) {
    // The dialogs built from services or state have the language to take from there, so it is set
    // before they are constructed; FrmConditions is handed it directly.
    state.language = language.language;
    // The dialog is a temporary that lives until the end of the statement, long enough to be
    // measured.
    ExpectCaptionsFit(AddProgramToList(services), language.name);
    ExpectCaptionsFit(EditProgramFrm(services, 0), language.name);
    ExpectCaptionsFit(FrmWorkDir(state, dialogs, caller), language.name);
    ExpectCaptionsFit(FrmConditions({}, language.language), language.name);
  }
}

TEST_F(CaptionFit, HelpExitAndSecurityWindows) {
  // ShutDown and VerifyPassword want a session to end; this one does nothing, so building them
  // cannot end a real one.
  struct NoSession : SessionEnd {
    void LeaveWindows(std::uint32_t, const StatusLine&) override {}
  } session;
  ShellTakeover takeover(state, dialogs, "C:\\KAVELTO\\KAVELTO.EXE");
  for (const auto& language : kLanguages) {
    state.language = language.language;
    ExpectCaptionsFit(Help(
                          language.language, [](HelpTopic) {}, [] {}),
                      language.name);
    ExpectCaptionsFit(ShutDown(state, dialogs, session), language.name);
    ExpectCaptionsFit(FrmSecurity(state, dialogs, takeover), language.name);
    ExpectCaptionsFit(DefinePassword(state, dialogs, takeover), language.name);
    ExpectCaptionsFit(VerifyPassword(state, dialogs, session), language.name);
  }
}

// The longest hints, in both languages, show whole on the status line; a start's
// command line longer than the line's two rows shows as much as they hold and "…".
TEST_F(CaptionFit, TheStatusLineWrapsLongTextsAndCutsOnlyWhatTwoLinesCannotHold) {
  TestWindowServices windowServices(state, dialogs);
  MainScreen window(state, dialogs, windowServices.Services());
  const StatusPanel& line = *window.controls.StatusLine;
  // The indent is taken off on both sides, which makes this narrower than the contents.
  const int room = line.contentsRect().width() - 2 * line.indent();
  // The rows together must fit the height, and each row by itself the width.
  const auto expectFits = [&](const QStringList& lines, const QString& text) {
    EXPECT_LE(lines.size() * line.fontMetrics().lineSpacing(), line.contentsRect().height())
        << text.toStdString();
    for (const QString& shown : lines)
      EXPECT_LE(line.fontMetrics().horizontalAdvance(shown), room) << shown.toStdString();
  };
  for (const Text* hint : {&main_texts::HintList1, &main_texts::HintList2, &main_texts::HintList3,
                           &main_texts::HintMnuList, &main_texts::HintAddRecord}) {
    for (const auto& language : kLanguages) {
      const QString text = QString::fromUtf8(hint->In(language.language));
      window.ShowStatus(hint->In(language.language));
      const QStringList lines = line.ShownLines();
      // The rows joined without a separator must give back the whole hint, so a break may not drop
      // even the space it falls on.
      EXPECT_EQ(lines.join(QString()), text) << language.name;
      expectFits(lines, text);
    }
  }
  // The 300 letters have no space between them, so the text can only be broken inside a word, and
  // it is far too long for two rows.
  const std::string commandLine = "Starting c:\\" + std::string(300, 'x') + ".exe";
  window.ShowStatus(commandLine);
  const QStringList lines = line.ShownLines();
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines[1].endsWith(QChar(0x2026)));
  // With the ellipsis taken off, both rows together must be an unbroken beginning of the command
  // line: nothing lost at the break, nothing repeated.
  EXPECT_TRUE(QString::fromStdString(commandLine).startsWith(lines[0] + lines[1].chopped(1)));
  expectFits(lines, QString::fromStdString(commandLine));
}

// The countdown line at its longest, "... 29 secs.", after the first second of
// the longest countdown.
TEST_F(CaptionFit, CountdownAtItsLongestLine) {
  // Calls back once, at once, from within Start, so a countdown from 30 stands at 29 without any
  // waiting. It is declared outside the loop and so outlives the windows that hold a pointer to
  // it.
  class OneTick : public TickSource {
   public:
    void Start(std::function<void()> onTick) override { onTick(); }
    void Stop() override {}
  } tick;
  for (const auto& language : kLanguages) {
    SignOn window(30, language.code, &tick);
    window.show();
    // Makes sure that the line measured next really is the one after the first second.
    ASSERT_NE(window.Label1->text().indexOf("29"), -1);
    ExpectCaptionsFit(window, language.name);
  }
}

}  // namespace
}  // namespace kavelto::testing
