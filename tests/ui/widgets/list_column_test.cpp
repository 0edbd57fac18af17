#include "app/ui/widgets/list_column.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

namespace kavelto {
namespace {

// Asks the column for the tooltip of a row, as hovering over it does; the
// column shows or hides the tooltip before the event returns.
QString ToolTipOf(ListColumn& column, int row) {
  const QPoint place = column.visualItemRect(column.item(row)).center();
  QHelpEvent help(QEvent::ToolTip, place, column.viewport()->mapToGlobal(place));
  QApplication::sendEvent(column.viewport(), &help);
  return QToolTip::isVisible() ? QToolTip::text() : QString();
}

TEST(ListColumn, ACutTextShowsWholeAsItsTooltip) {
  ListColumn column;
  column.resize(120, 100);
  const QString longText = "c:\\program files\\a long folder name\\tool.exe /with /many /arguments";
  column.addItem("Short");
  column.addItem(longText);
  column.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&column));
  EXPECT_EQ(ToolTipOf(column, 0), QString()) << "a text that fits needs no tooltip";
  EXPECT_EQ(ToolTipOf(column, 1), longText);
}

}  // namespace
}  // namespace kavelto
