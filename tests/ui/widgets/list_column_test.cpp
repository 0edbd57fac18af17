#include "app/ui/widgets/list_column.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

#include "app/ui/widgets/startup_list_model.h"

namespace kavelto {
namespace {

// Asks the column for the tooltip of a row, as hovering over it does; the
// column shows or hides the tooltip before the event returns.
QString ToolTipOf(ListColumn& column, int row) {
  const QPoint place = column.RowRect(row).center();
  QHelpEvent help(QEvent::ToolTip, place, column.viewport()->mapToGlobal(place));
  QApplication::sendEvent(column.viewport(), &help);
  return QToolTip::isVisible() ? QToolTip::text() : QString();
}

TEST(ListColumn, ACutTextShowsWholeAsItsTooltip) {
  const std::string longText = "c:\\program files\\a long folder name\\tool.exe /with /many /arguments";
  StartupList list;
  const Language language = Language::USEnglish;
  list.entries = {{"Short", "notepad.exe", "On", "Max", ""}, {"Long", longText, "On", "Max", ""}};
  StartupListModel model(list, language);
  ListColumn column(model, StartupListModel::CommandLine);
  column.resize(120, 100);
  column.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&column));
  EXPECT_EQ(ToolTipOf(column, 0), QString()) << "a text that fits needs no tooltip";
  EXPECT_EQ(ToolTipOf(column, 1), QString::fromStdString(longText));
}

// An entry with conditions has the mark before its description and tells them
// as its tooltip, in the language in force when it is shown; the other
// entries and columns have neither.
TEST(ListColumn, AnEntryWithConditionsIsMarkedAndTellsThemAsItsTooltip) {
  StartupList list;
  Language language = Language::USEnglish;
  list.entries = {{"Plain", "a.exe", "On", "Max", ""}, {"Mail", "mail.exe", "On", "Max", "", {5, 30, 60}}};
  StartupListModel model(list, language);
  ListColumn column(model, StartupListModel::Description);
  column.resize(300, 100);
  column.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&column));
  const auto mark = [&](int row, int field) {
    return model.index(row, field).data(Qt::DecorationRole).isNull() ? "none" : "mark";
  };
  EXPECT_EQ(mark(0, StartupListModel::Description), std::string("none"));
  EXPECT_EQ(mark(1, StartupListModel::Description), std::string("mark"));
  EXPECT_EQ(mark(1, StartupListModel::CommandLine), std::string("none"));
  EXPECT_EQ(ToolTipOf(column, 0), QString());
  EXPECT_EQ(ToolTipOf(column, 1),
            "Starts 5 s after the previous start\nWaits for the system tray, 30 s at most\n"
            "Waits for the network, 60 s at most");
  language = Language::French;
  list.entries[1].conditions = {0, std::nullopt, 90};
  model.RowChanged(1);
  EXPECT_EQ(ToolTipOf(column, 1), QString::fromUtf8("Attend le réseau, 90 s au plus"));
  list.entries[1].conditions = {};
  model.RowChanged(1);
  EXPECT_EQ(mark(1, StartupListModel::Description), std::string("none"));
  EXPECT_TRUE(model.index(1, StartupListModel::Description).data(Qt::ToolTipRole).isNull());
}

// Ten rows of which the column shows a few: the keys move the current row, the
// column scrolls to keep it in view, and a shorter list leaves no row beyond its end.
TEST(ListColumn, KeysMoveTheRowInViewAndAShorterListIsShownWhole) {
  StartupList list;
  const Language language = Language::USEnglish;
  for (int i = 0; i < 10; ++i)
    list.entries.push_back({"Entry " + std::to_string(i), "a.exe", "On", "Max", ""});
  StartupListModel model(list, language);
  ListColumn column(model, StartupListModel::Description);
  column.show();
  column.resize(120, column.RowRect(0).height() * 3 + 2 * column.frameWidth());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&column));
  column.ShowSelectedRow(0);
  const struct {
    Qt::Key key;
    int row;
  } steps[] = {{Qt::Key_Down, 1}, {Qt::Key_End, 9}, {Qt::Key_Down, 9},    {Qt::Key_PageUp, 6},
               {Qt::Key_Home, 0}, {Qt::Key_Up, 0},  {Qt::Key_PageDown, 3}};
  for (const auto& step : steps) {
    QTest::keyClick(&column, step.key);
    EXPECT_EQ(column.currentRow(), step.row) << QTest::toString(step.key);
    EXPECT_TRUE(column.viewport()->rect().contains(column.RowRect(step.row))) << QTest::toString(step.key);
  }
  EXPECT_EQ(column.indexAt(column.RowRect(3).center()).row(), 3);

  list.entries.resize(4);
  model.Refresh();
  EXPECT_EQ(column.count(), 4);
  EXPECT_EQ(column.Text(3), "Entry 3");
  EXPECT_FALSE(column.indexAt(column.RowRect(3).center() + QPoint(0, column.RowRect(3).height())).isValid())
      << "a press below the last row hits no row";
}

}  // namespace
}  // namespace kavelto
