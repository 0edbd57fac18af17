/*
 * Filters the whole application's events to catch its Quit event and close the main window through
 * window_.
 */
#include "app/ui/main_screen/session_end_watcher.h"

#include <QCoreApplication>
#include <QEvent>

#include "app/ui/main_screen/main_screen.h"

namespace kavelto {

SessionEndWatcher::SessionEndWatcher(MainScreen& window) : window_(window) {
  QCoreApplication::instance()->installEventFilter(this);
}

bool SessionEndWatcher::eventFilter(QObject* watched, QEvent* event) {
  if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit) {
    window_.SessionEnding();
    window_.close();
  }
  // False passes the event on to Qt's own handling.
  return false;
}

}  // namespace kavelto
