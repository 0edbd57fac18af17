#pragma once
// One column of the start-up list. It reports the gestures the main window
// binds (presses, double clicks, the command keys) as signals. The right button
// never changes the selection, a press below the last row leaves it as it is, and
// taking the focus selects nothing.

#include <QListWidget>

namespace kavelto {

class ListColumn : public QListWidget {
  Q_OBJECT

 public:
  explicit ListColumn(QWidget* parent = nullptr);

  // Selects row in this column without reporting it (-1: none).
  void ShowSelectedRow(int row);
  // The same, leaving the row where it is until ScrollToCurrentRow: a run selects
  // rows faster than a screen shows them, and each scroll of a list asks the
  // desktop where the pointer is.
  void ShowSelectedRowUnscrolled(int row);
  void ScrollToCurrentRow();

  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

 signals:
  // After the press has selected its row (left button) or not (right button).
  void leftPressed();
  void rightPressed(QPoint globalPosition);
  void doubleClicked();
  // Delete, Insert, Enter or Space; other keys behave as in any list.
  void commandKeyPressed(int key);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  // A row whose text the column cuts shows the whole text as its tooltip.
  bool viewportEvent(QEvent* event) override;

 private:
  bool holdScrolling_ = false;
};

}  // namespace kavelto
