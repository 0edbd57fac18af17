// The heap's free pages go back to the system once, after the window is first
// drawn: not before, not in the middle of the drawing, not again later.

#include <gtest/gtest.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "app/ui/widgets/heap_release.h"

namespace kavelto::testing {
namespace {

// A window that counts its paint events and knows when it is in one.
class PaintCountingWindow : public QWidget {
 public:
  int paints = 0;
  bool painting = false;

 protected:
  void paintEvent(QPaintEvent* event) override {
    painting = true;
    ++paints;
    QWidget::paintEvent(event);
    painting = false;
  }
};

// Takes events until `done` holds, for at most two seconds.
template <typename Condition>
bool ProcessEventsUntil(Condition done) {
  QElapsedTimer waited;
  waited.start();
  while (!done() && waited.elapsed() < 2000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

TEST(HeapReleaseAfterFirstPaint, ReleasesOnceAfterTheFirstPaintOnly) {
  PaintCountingWindow window;
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(new QLabel(QStringLiteral("Kavelto")));
  int releases = 0;
  int paintsAtRelease = 0;
  bool releasedWhilePainting = false;
  const HeapReleaseAfterFirstPaint release(window, [&] {
    ++releases;
    paintsAtRelease = window.paints;
    releasedWhilePainting = releasedWhilePainting || window.painting;
  });

  QApplication::processEvents();
  EXPECT_EQ(releases, 0) << "released before the window was shown";

  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ASSERT_TRUE(ProcessEventsUntil([&] { return releases > 0; }))
      << "never released after the window was drawn";
  EXPECT_EQ(releases, 1);
  EXPECT_GE(paintsAtRelease, 1);
  EXPECT_FALSE(releasedWhilePainting);

  const int paintsBefore = window.paints;
  window.update();
  ASSERT_TRUE(ProcessEventsUntil([&] { return window.paints > paintsBefore; }));
  QApplication::processEvents();
  EXPECT_EQ(releases, 1) << "released again on a later paint";
}

}  // namespace
}  // namespace kavelto::testing
