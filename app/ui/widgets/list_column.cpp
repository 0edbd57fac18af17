#include "app/ui/widgets/list_column.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolTip>
#include <algorithm>

namespace kavelto {

ListColumn::ListColumn(QAbstractItemModel& model, int column, QWidget* parent)
    : QAbstractItemView(parent), column_(column) {
  setModel(&model);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // A text wider than the column is cut at its edge, as a list box cuts it.
  setTextElideMode(Qt::ElideNone);
  // A row's mark (an entry's conditions) is as tall as its letters.
  setIconSize(QSize(fontMetrics().ascent(), fontMetrics().ascent()));
  setMouseTracking(true);
  // Rows come and go at the end of the list; the scroll range follows them.
  connect(&model, &QAbstractItemModel::rowsRemoved, this, &ListColumn::ShowRowCount);
}

void ListColumn::ShowSelectedRow(int row) {
  const QSignalBlocker quiet(this);
  if (row < 0 || row >= count()) {
    selectionModel()->clear();
    return;
  }
  selectionModel()->setCurrentIndex(IndexOf(row), QItemSelectionModel::ClearAndSelect);
}

void ListColumn::ShowSelectedRowUnscrolled(int row) {
  // setCurrentRow scrolls through the virtual scrollTo, which does nothing while this is set.
  holdScrolling_ = true;
  ShowSelectedRow(row);
  holdScrolling_ = false;
}

void ListColumn::ScrollToCurrentRow() {
  if (isVisible() && currentIndex().isValid()) scrollTo(currentIndex());
}

int ListColumn::RowHeight() const {
  if (rowHeight_ == 0) {
    // Every row is one line of text, measured as the item's delegate measures one.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.features |= QStyleOptionViewItem::HasDisplay;
    option.text = QStringLiteral("Xg");
    rowHeight_ =
        std::max(1, style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).height());
  }
  return rowHeight_;
}

int ListColumn::FirstShownRow() const { return verticalScrollBar()->value(); }

int ListColumn::RowsShown() const { return std::max(1, viewport()->height() / RowHeight()); }

int ListColumn::verticalOffset() const { return FirstShownRow() * RowHeight(); }

QRect ListColumn::visualRect(const QModelIndex& index) const {
  if (!index.isValid() || index.column() != column_ || index.parent() != rootIndex()) return {};
  return {0, (index.row() - FirstShownRow()) * RowHeight(), viewport()->width(), RowHeight()};
}

QModelIndex ListColumn::indexAt(const QPoint& point) const {
  if (point.y() < 0) return {};
  const int row = FirstShownRow() + point.y() / RowHeight();
  return row < count() ? IndexOf(row) : QModelIndex();
}

void ListColumn::scrollTo(const QModelIndex& index, ScrollHint hint) {
  if (holdScrolling_ || !index.isValid()) return;
  const int row = index.row();
  const int shown = RowsShown();
  int first = FirstShownRow();
  switch (hint) {
    case PositionAtTop:
      first = row;
      break;
    case PositionAtBottom:
      first = row - shown + 1;
      break;
    case PositionAtCenter:
      first = row - shown / 2;
      break;
    case EnsureVisible:
      if (row < first) first = row;
      if (row >= first + shown) first = row - shown + 1;
      break;
  }
  verticalScrollBar()->setValue(first);
}

QModelIndex ListColumn::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
  const int rows = count();
  if (rows == 0) return {};
  const int current = currentRow();
  if (current < 0) return IndexOf(0);
  int row = current;
  switch (action) {
    case MoveUp:
    case MovePrevious:
      row = current - 1;
      break;
    case MoveDown:
    case MoveNext:
      row = current + 1;
      break;
    case MovePageUp:
      row = current - RowsShown();
      break;
    case MovePageDown:
      row = current + RowsShown();
      break;
    case MoveHome:
      row = 0;
      break;
    case MoveEnd:
      row = rows - 1;
      break;
    case MoveLeft:
    case MoveRight:
      break;
  }
  return IndexOf(std::clamp(row, 0, rows - 1));
}

void ListColumn::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
  const int rows = count();
  const QRect area = rect.normalized();
  const int top = std::max(0, FirstShownRow() + area.top() / RowHeight());
  const int bottom = std::min(rows - 1, FirstShownRow() + area.bottom() / RowHeight());
  if (area.bottom() < 0 || top > bottom) {
    selectionModel()->select(QItemSelection(), command);
    return;
  }
  selectionModel()->select(QItemSelection(IndexOf(top), IndexOf(bottom)), command);
}

QRegion ListColumn::visualRegionForSelection(const QItemSelection& selection) const {
  QRegion region;
  for (const QItemSelectionRange& range : selection) {
    if (range.parent() != rootIndex() || range.left() > column_ || range.right() < column_) continue;
    const QRect top = visualRect(IndexOf(range.top()));
    region += QRect(top.topLeft(), QSize(top.width(), top.height() * range.height()));
  }
  return region & viewport()->rect();
}

void ListColumn::updateGeometries() {
  const int shown = RowsShown();
  verticalScrollBar()->setRange(0, std::max(0, count() - shown));
  verticalScrollBar()->setPageStep(shown);
  verticalScrollBar()->setSingleStep(1);
  horizontalScrollBar()->setRange(0, 0);
  QAbstractItemView::updateGeometries();
}

// Only the changed rows in view are drawn again: a change of the whole list
// costs what a change of the rows shown does.
void ListColumn::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                             const QList<int>& roles) {
  if (topLeft.parent() != rootIndex() || topLeft.column() > column_ || bottomRight.column() < column_) return;
  const int top = std::max(topLeft.row(), FirstShownRow());
  const int bottom = std::min({bottomRight.row(), FirstShownRow() + RowsShown(), count() - 1});
  if (top <= bottom) QAbstractItemView::dataChanged(IndexOf(top), IndexOf(bottom), roles);
}

void ListColumn::rowsInserted(const QModelIndex& parent, int start, int end) {
  QAbstractItemView::rowsInserted(parent, start, end);
  ShowRowCount();
}

void ListColumn::ShowRowCount() {
  updateGeometries();
  viewport()->update();
}

void ListColumn::reset() {
  QAbstractItemView::reset();
  updateGeometries();
}

void ListColumn::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QAbstractItemView::currentChanged(current, previous);
  emit currentRowChanged(current.row());
}

// The rows in the area to draw, each drawn by the item delegate as an item
// view draws its items.
void ListColumn::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  const QStyle::State state = option.state;
  const QRect area = event->rect();
  const int first = FirstShownRow() + std::max(0, area.top()) / RowHeight();
  const int last = std::min(count() - 1, FirstShownRow() + area.bottom() / RowHeight());
  const QModelIndex current = currentIndex();
  for (int row = first; row <= last; ++row) {
    const QModelIndex index = IndexOf(row);
    option.rect = visualRect(index);
    option.state = state;
    if (selectionModel()->isSelected(index)) option.state |= QStyle::State_Selected;
    if (hasFocus() && index == current) option.state |= QStyle::State_HasFocus;
    option.palette.setCurrentColorGroup(
        isEnabled() ? (isActiveWindow() ? QPalette::Active : QPalette::Inactive) : QPalette::Disabled);
    itemDelegateForIndex(index)->paint(&painter, option, index);
  }
}

void ListColumn::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    rowHeight_ = 0;
    setIconSize(QSize(fontMetrics().ascent(), fontMetrics().ascent()));
    updateGeometries();
  }
  QAbstractItemView::changeEvent(event);
}

bool ListColumn::viewportEvent(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QAbstractItemView::viewportEvent(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  const QModelIndex index = indexAt(help->pos());
  const QString text = index.data().toString();
  // A row shows only as much of its text as the viewport is wide, after its mark.
  const QRect row = visualRect(index);
  const int markWidth = index.data(Qt::DecorationRole).isNull() ? 0 : iconSize().width();
  QStringList lines;
  if (index.isValid() && row.left() + markWidth + fontMetrics().horizontalAdvance(text) > viewport()->width())
    lines << text;
  if (const QString about = index.data(Qt::ToolTipRole).toString(); !about.isEmpty()) lines << about;
  if (lines.isEmpty())
    QToolTip::hideText();
  else
    QToolTip::showText(help->globalPos(), lines.join('\n'), viewport(), row);
  return true;
}

void ListColumn::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    emit rightPressed(event->globalPosition().toPoint());
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  if (indexAt(event->position().toPoint()).isValid()) QAbstractItemView::mousePressEvent(event);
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
      emit commandKeyPressed(Qt::Key_Return);
      return;
    default:
      QAbstractItemView::keyPressEvent(event);
  }
}

// An item view makes its first row current when it gets the focus with none;
// here a row is selected only by the user or the program.
void ListColumn::focusInEvent(QFocusEvent* event) {
  const bool noneSelected = !currentIndex().isValid();
  const QSignalBlocker quiet(this);
  QAbstractItemView::focusInEvent(event);
  if (noneSelected) selectionModel()->clear();
}

}  // namespace kavelto
