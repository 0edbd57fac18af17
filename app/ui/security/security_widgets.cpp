#include "app/ui/security/security_widgets.h"

#include <QByteArray>
#include <QPainter>

#include "app/ui/widgets/qt_text.h"

namespace kavelto {

QString ShownLines(std::string_view caption) {
  return ToQString(caption).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

QPixmap PadlockPicture() {
  QPixmap picture(32, 32);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 3));
  // Qt counts arcs in sixteenths of a degree, so 180 * 16 is the upper half circle. Its ends, at x
  // 9 and 9 + 14 = 23, meet the two lines below.
  painter.drawArc(9, 3, 14, 16, 0, 180 * 16);
  painter.drawLine(9, 11, 9, 15);
  painter.drawLine(23, 11, 23, 15);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(QColor(0xFF, 0xFF, 0x00));
  painter.drawRect(5, 14, 22, 16);
  painter.setBrush(Qt::black);
  painter.drawEllipse(14, 19, 4, 4);
  painter.drawRect(15, 22, 2, 5);
  return picture;
}

void MakePasswordField(QLineEdit& field, int maxLength) {
  field.setEchoMode(QLineEdit::Password);
  field.setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
  if (maxLength > 0) field.setMaxLength(maxLength);
  // An empty text is taken over as it is, room and all; this copy then lets go of it.
  QString room;
  room.reserve(maxLength > 0 ? maxLength : kOpenPasswordRoom);
  field.setText(room);
}

void WipePasswordField(QLineEdit& field) {
  QString text = field.text();  // shares the field's buffer
  if (text.capacity() > 0) {
    // The whole buffer: a deletion leaves characters before or after the text.
    auto* begin = const_cast<QChar*>(text.constData()) - text.data_ptr().freeSpaceAtBegin();
    sodium_memzero(begin, static_cast<std::size_t>(text.capacity()) * sizeof(QChar));
  }
  text = QString();
  field.setText(QString());
}

SecretText TypedSecret(const QLineEdit& field) {
  QByteArray utf8 = field.text().toUtf8();
  SecretText secret;
  secret.Buffer().reserve(static_cast<std::size_t>(utf8.size()));
  secret.Buffer().assign(utf8.constData(), static_cast<std::size_t>(utf8.size()));
  // Wipes the intermediate UTF-8 copy; unlike a plain memset on a dying buffer, this call is not
  // optimised away.
  sodium_memzero(utf8.data(), static_cast<std::size_t>(utf8.size()));
  return secret;
}

}  // namespace kavelto
