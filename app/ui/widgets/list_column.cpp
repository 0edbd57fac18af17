/*
 * A single-selection list that turns mouse and key input into signals and lets its owner select
 * rows silently. Left presses reach the base class only on a row, right presses not at all, and
 * both are then reported. The calls that show a row block the list's signals, and holdScrolling_
 * makes the scrollTo override ignore the scrolling that a selection brings with it.
 */
#include "app/ui/widgets/list_column.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QToolTip>

namespace kavelto {

ListColumn::ListColumn(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setUniformItemSizes(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setMouseTracking(true);
}

void ListColumn::ShowSelectedRow(int row) {
  // Blocks the list's own signals until return, so a selection set by the program is not taken for
  // the user's.
  const QSignalBlocker quiet(this);
  if (row < 0 || row >= count()) {
    clearSelection();
    setCurrentRow(-1);
    return;
  }
  setCurrentRow(row);
}

void ListColumn::ShowSelectedRowUnscrolled(int row) {
  // setCurrentRow scrolls through the virtual scrollTo, which does nothing while this is set.
  holdScrolling_ = true;
  ShowSelectedRow(row);
  holdScrolling_ = false;
}

void ListColumn::ScrollToCurrentRow() {
  if (isVisible() && currentIndex().isValid()) QListWidget::scrollTo(currentIndex());
}

void ListColumn::scrollTo(const QModelIndex& index, ScrollHint hint) {
  if (!holdScrolling_) QListWidget::scrollTo(index, hint);
}

bool ListColumn::viewportEvent(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QListWidget::viewportEvent(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  const QModelIndex index = indexAt(help->pos());
  const QString text = index.data().toString();
  // Rows are as wide as their text; the column shows only its viewport's width.
  const QRect row = visualRect(index);
  // Text 130 pixels wide in a row starting at 0 gets a tooltip in a 120 pixel viewport, but none
  // in a 130 pixel one.
  if (index.isValid() && row.left() + fontMetrics().horizontalAdvance(text) > viewport()->width())
    QToolTip::showText(help->globalPos(), text, viewport(), row);
  else
    QToolTip::hideText();
  return true;
}

void ListColumn::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    emit rightPressed(event->globalPosition().toPoint());
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  // The base class would clear the selection on a press below the last row; leftPressed is still
  // emitted for it.
  if (indexAt(event->position().toPoint()).isValid()) QListWidget::mousePressEvent(event);
  emit leftPressed();
}

void ListColumn::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    emit rightPressed(event->globalPosition().toPoint());
    return;
  }
  if (event->button() == Qt::LeftButton) emit doubleClicked();
}

void ListColumn::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Delete:
    case Qt::Key_Insert:
    case Qt::Key_Space:
      emit commandKeyPressed(event->key());
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // The keypad's Enter is reported as Return, so receivers need to handle one key only.
      emit commandKeyPressed(Qt::Key_Return);
      return;
    default:
      QListWidget::keyPressEvent(event);
  }
}

// A list view makes its first row current when it gets the focus with none;
// here a row is selected only by the user or the program.
void ListColumn::focusInEvent(QFocusEvent* event) {
  const bool noneSelected = !currentIndex().isValid();
  const QSignalBlocker quiet(this);
  QListWidget::focusInEvent(event);
  // Clears the current index as well as the selection, undoing what the base class chose on focus.
  if (noneSelected) selectionModel()->clear();
}

}  // namespace kavelto
