// The windows under a real window manager (openbox on Xvfb): where they sit
// once framed. Qt's offscreen platform has no frames, so this runs on xcb.

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QTest>
#include <cstdlib>
#include <memory>

#include "app/ui/widgets/dialog_frame.h"
#include "tests/support/xvfb_desktop.h"

namespace kavelto {
namespace {

bool IsFrameCentred(const QWidget& window) {
  const QRect screen = window.screen()->geometry();
  const QRect frame = window.frameGeometry();
  return frame.size() != window.size() &&
         std::abs(frame.left() - (screen.width() - frame.width()) / 2) <= 1 &&
         std::abs(frame.top() - (screen.height() - frame.height()) / 2) <= 1;
}

TEST(WindowManager, ADialogIsCentredWithItsFrame) {
  if (!testing::XvfbDesktop::Available()) GTEST_SKIP() << "no Xvfb binary";
  testing::XvfbDesktop desktop;
  qputenv("QT_QPA_PLATFORM", "xcb");
  int argc = 1;
  char name[] = "window-manager-test";
  char* argv[] = {name, nullptr};
  QApplication application(argc, argv);

  QDialog dialog;
  dialog.setWindowTitle("Centred");
  SetFixedDialogFrame(dialog, 6000, 3000);
  CentreOnScreen(dialog);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  EXPECT_TRUE(QTest::qWaitFor([&] { return IsFrameCentred(dialog); }, 5000))
      << "frame at " << dialog.frameGeometry().y() << ", client at " << dialog.geometry().y();
}

}  // namespace
}  // namespace kavelto
