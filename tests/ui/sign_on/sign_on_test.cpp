// The countdown window, driven by hand-made ticks instead of its timer.

#include "app/ui/sign_on/sign_on.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/launch/countdown.h"
#include "tests/support/hand_ticks.h"

namespace kavelto {
namespace {

using kavelto::testing::HandTicks;

// QString becomes a UTF-8 std::string here, the form in which Countdown gives its texts, so
// accented letters compare byte for byte.
std::string TextOf(const QLabel* label) { return label->text().toStdString(); }

TEST(SignOn, CountsDownAndRunsOutAfterTheLastSecond) {
  HandTicks ticks;
  SignOn window(5, "US", &ticks);
  // It is ticked in step with the window, so the test repeats no wording of its own; one tick more
  // or less on either side would make the lines differ.
  Countdown countdown(5, "US");  // the texts the window is to show
  EXPECT_EQ(window.windowTitle(), "SignOn");
  EXPECT_FALSE(window.windowFlags() &
               (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint));
  EXPECT_EQ(TextOf(window.Label2), countdown.Hint());
  EXPECT_EQ(window.Command1->text(), QString::fromUtf8(countdown.CancelCaption()));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_EQ(TextOf(window.Label1), countdown.Line());

  // A count of 5 takes five ticks, showing 4, 3, 2, 1 and 0. Visibility is checked before each
  // tick, so the window must still be open while it shows 1, and the tick that writes 0 is also
  // the one that closes it.
  for (int remaining = 4; remaining >= 0; --remaining) {
    EXPECT_TRUE(window.isVisible()) << remaining;
    ticks.Tick();
    countdown.Tick();
    EXPECT_EQ(TextOf(window.Label1), countdown.Line()) << remaining;
    EXPECT_NE(countdown.Line().find(std::to_string(remaining)), std::string::npos) << countdown.Line();
  }
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.result(), QDialog::Accepted);
  EXPECT_FALSE(window.Cancelled());
  EXPECT_FALSE(ticks.running);
}

TEST(SignOn, FrenchTextsForTheLanguageCodeFR) {
  HandTicks ticks;
  SignOn window(10, "FR", &ticks);
  Countdown french(10, "FR");
  window.show();
  ticks.Tick();
  french.Tick();
  EXPECT_EQ(TextOf(window.Label2), french.Hint());
  EXPECT_EQ(window.Command1->text(), QString::fromUtf8(french.CancelCaption()));
  EXPECT_EQ(TextOf(window.Label1), french.Line());
  // The checks above only compare the window with Countdown, so they would also pass if both fell
  // back to English.
  EXPECT_NE(french.Hint(), Countdown(10, "US").Hint()) << "the French texts are not the English ones";
}

TEST(SignOn, CancelBeforeTheFirstTickStartsNothing) {
  HandTicks ticks;
  SignOn window(5, "US", &ticks);
  window.show();
  window.Command1->click();
  EXPECT_TRUE(window.Cancelled());
  EXPECT_EQ(TextOf(window.Label1), Countdown(5, "US").Line()) << "the line before the first tick";
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(ticks.running);
}

TEST(SignOn, EscapeAndCloseRequestsCountAsCancel) {
  for (const bool escape : {true, false}) {
    HandTicks ticks;
    SignOn window(5, "US", &ticks);
    window.show();
    // One tick first, so that the cancel comes while the count is under way, unlike the test
    // above.
    ticks.Tick();
    if (escape)
      QTest::keyClick(&window, Qt::Key_Escape);
    else
      window.close();
    EXPECT_TRUE(window.Cancelled()) << escape;
    EXPECT_FALSE(window.isVisible()) << escape;
  }
}

// Without hand-made ticks, Timer1 ticks once a second from the moment the
// window opens; the modal wait ends when the count has run out.
TEST(SignOn, ItsOwnTimerTicksEverySecond) {
  SignOn window(5, "US");
  auto* timer = window.findChild<QTimer*>("Timer1");
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->interval(), 1000);
  EXPECT_FALSE(timer->isActive());
  // A zero-delay shot waits for an event loop, and the first one to run is that of exec(), so the
  // callback finds the window open. Its click ends exec(); without it the call would block until
  // the count ran out.
  QTimer::singleShot(0, &window, [&] {
    EXPECT_TRUE(timer->isActive());
    window.Command1->click();
  });
  window.exec();
  EXPECT_TRUE(window.Cancelled());
  EXPECT_FALSE(timer->isActive());
}

}  // namespace
}  // namespace kavelto
