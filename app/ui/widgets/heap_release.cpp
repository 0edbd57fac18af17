#include "app/ui/widgets/heap_release.h"

#include <malloc.h>

#include <QEvent>
#include <QWidget>
#include <utility>

namespace kavelto {

void ReleaseFreeHeapPages() { malloc_trim(0); }

HeapReleaseAfterFirstPaint::HeapReleaseAfterFirstPaint(QWidget& window, std::function<void()> release)
    : release_(std::move(release)) {
  window.installEventFilter(this);
}

bool HeapReleaseAfterFirstPaint::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Paint) return false;
  watched->removeEventFilter(this);
  // Queued: the drawing that this event starts is done and shown first.
  QMetaObject::invokeMethod(
      this, [this] { release_(); }, Qt::QueuedConnection);
  return false;
}

}  // namespace kavelto
