/*
 * Catches F1 across the application: the object filters the application object's events, and on F1
 * without modifiers it runs the callback and keeps the key from the focused widget.
 */
#include "app/ui/help/help_key.h"

#include <QApplication>
#include <QKeyEvent>

namespace kavelto {

HelpKey::HelpKey(std::function<void()> openHelp) : openHelp_(std::move(openHelp)) {
  // The application object must exist by now; instance() is null before that.
  QCoreApplication::instance()->installEventFilter(this);
}

bool HelpKey::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
      openHelp_();
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace kavelto
