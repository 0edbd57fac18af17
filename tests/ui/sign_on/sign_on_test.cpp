// The countdown window, driven by hand-made ticks instead of its timer.

#include "app/ui/sign_on/sign_on.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "tests/support/hand_ticks.h"

namespace kavelto {
namespace {

using kavelto::testing::HandTicks;

std::string TextOf(const QLabel* label) { return label->text().toStdString(); }

TEST(SignOn, CountsDownAndRunsOutAfterTheLastSecond) {
  HandTicks ticks;
  SignOn window(5, "US", &ticks);
  EXPECT_EQ(window.windowTitle(), "SignOn");
  EXPECT_FALSE(window.windowFlags() &
               (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint));
  EXPECT_EQ(TextOf(window.Label2), "Press CANCEL to change settings");
  EXPECT_EQ(window.Command1->text(), "&Cancel");
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_EQ(TextOf(window.Label1), "Initialize ...");

  for (int remaining = 4; remaining >= 0; --remaining) {
    EXPECT_TRUE(window.isVisible()) << remaining;
    ticks.Tick();
    EXPECT_EQ(TextOf(window.Label1),
              "Remaining time before Automatic Start :  " + std::to_string(remaining) + " secs.");
  }
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.result(), QDialog::Accepted);
  EXPECT_FALSE(window.Cancelled());
  EXPECT_FALSE(ticks.running);
}

TEST(SignOn, FrenchTextsForTheLanguageCodeFR) {
  HandTicks ticks;
  SignOn window(10, "FR", &ticks);
  window.show();
  ticks.Tick();
  EXPECT_EQ(TextOf(window.Label2), "Appuyez sur ANNULER pour interrompre");
  EXPECT_EQ(window.Command1->text(), "&Annuler");
  EXPECT_EQ(TextOf(window.Label1), "Temps restant avant le démarrage automatique :  9 secs.");
}

TEST(SignOn, CancelBeforeTheFirstTickStartsNothing) {
  HandTicks ticks;
  SignOn window(5, "US", &ticks);
  window.show();
  window.Command1->click();
  EXPECT_TRUE(window.Cancelled());
  EXPECT_EQ(TextOf(window.Label1), "Initialize ...");
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(ticks.running);
}

TEST(SignOn, EscapeAndCloseRequestsCountAsCancel) {
  for (const bool escape : {true, false}) {
    HandTicks ticks;
    SignOn window(5, "US", &ticks);
    window.show();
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
