#pragma once
// One column of the start-up list: a view of one column of the list's model,
// every row one line of the same height. It reports the gestures the main
// window binds (presses, double clicks, the command keys) as signals. The right
// button never changes the selection, a press below the last row leaves it as
// it is, and taking the focus selects nothing.
//
// Its rows are placed by arithmetic, not laid out one by one: a row added,
// removed or changed costs the same in a list of 32,767 entries as in one of
// ten, and the column keeps nothing per row.

#include <QAbstractItemView>

namespace kavelto {

class ListColumn : public QAbstractItemView {
  Q_OBJECT

 public:
  // Shows column of model, which several columns may share.
  ListColumn(QAbstractItemModel& model, int column, QWidget* parent = nullptr);

  int count() const { return model()->rowCount(rootIndex()); }
  int currentRow() const { return currentIndex().row(); }
  QString Text(int row) const { return IndexOf(row).data().toString(); }
  // Where row is drawn, in the viewport's coordinates.
  QRect RowRect(int row) const { return visualRect(IndexOf(row)); }

  // Selects row in this column without reporting it (-1: none).
  void ShowSelectedRow(int row);
  // The same, leaving the row where it is until ScrollToCurrentRow: a run selects
  // rows faster than a screen shows them, and each scroll of a list asks the
  // desktop where the pointer is.
  void ShowSelectedRowUnscrolled(int row);
  void ScrollToCurrentRow();

  QRect visualRect(const QModelIndex& index) const override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  QModelIndex indexAt(const QPoint& point) const override;

 signals:
  // The current row has changed (-1: none), by the user or the program.
  void currentRowChanged(int row);
  // After the press has selected its row (left button) or not (right button).
  void leftPressed();
  void rightPressed(QPoint globalPosition);
  void doubleClicked();
  // Delete, Insert, Enter or Space; other keys behave as in any list.
  void commandKeyPressed(int key);

 protected:
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  int horizontalOffset() const override { return 0; }
  int verticalOffset() const override;
  bool isIndexHidden(const QModelIndex&) const override { return false; }
  void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
  QRegion visualRegionForSelection(const QItemSelection& selection) const override;
  void updateGeometries() override;
  void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                   const QList<int>& roles = {}) override;
  void rowsInserted(const QModelIndex& parent, int start, int end) override;
  void reset() override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  // A row whose text the column cuts shows the whole text as its tooltip, and
  // the model's tooltip of the row (an entry's conditions) below it.
  bool viewportEvent(QEvent* event) override;

 private:
  QModelIndex IndexOf(int row) const { return model()->index(row, column_, rootIndex()); }
  int RowHeight() const;
  // The scroll range and the rows drawn after rows came or went.
  void ShowRowCount();
  int FirstShownRow() const;
  // Whole rows the viewport shows, at least one.
  int RowsShown() const;

  int column_;
  mutable int rowHeight_ = 0;  // 0: to be measured with the current font and style
  bool holdScrolling_ = false;
};

}  // namespace kavelto
