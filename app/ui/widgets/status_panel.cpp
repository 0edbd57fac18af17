#include "app/ui/widgets/status_panel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <algorithm>

namespace kavelto {

StatusPanel::StatusPanel(QWidget* parent) : QLabel(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setTextFormat(Qt::PlainText);
}

QRect StatusPanel::TextRoom() const {
  const int indent = std::max(0, this->indent());
  return contentsRect().adjusted(indent, 0, -indent, 0);
}

QStringList StatusPanel::ShownLines() const {
  const QString shown = text();
  if (shown.isEmpty()) return {};
  const QRect room = TextRoom();
  const QFontMetrics metrics(font());
  const int lineCount = std::max(1, room.height() / metrics.lineSpacing());
  QTextLayout layout(shown, font());
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  QStringList lines;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(room.width());
    if (lines.size() + 1 == lineCount) {
      lines << metrics.elidedText(shown.mid(line.textStart()), Qt::ElideRight, room.width());
      break;
    }
    lines << shown.mid(line.textStart(), line.textLength());
  }
  layout.endLayout();
  return lines;
}

void StatusPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  drawFrame(&painter);
  const QStringList lines = ShownLines();
  const QRect room = TextRoom();
  const int lineHeight = fontMetrics().lineSpacing();
  const int top = room.top() + (room.height() - static_cast<int>(lines.size()) * lineHeight) / 2;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QRect lineRect(room.left(), top + static_cast<int>(i) * lineHeight, room.width(), lineHeight);
    style()->drawItemText(&painter, lineRect,
                          static_cast<int>(alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter,
                          palette(), isEnabled(), lines[i], foregroundRole());
  }
}

}  // namespace kavelto
