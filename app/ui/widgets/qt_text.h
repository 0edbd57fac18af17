#pragma once
// Text crossing between the program's UTF-8 strings and Qt's QString.

#include <QString>
#include <string>
#include <string_view>

namespace kavelto {

inline QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ToStdString(const QString& text) { return text.toUtf8().toStdString(); }

// A caption as a label without an access key shows it: "&&" is one ampersand and
// a single "&" is dropped.
inline QString ShownCaption(std::string_view caption) {
  QString shown;
  const QString text = ToQString(caption);
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return shown;
}

}  // namespace kavelto
