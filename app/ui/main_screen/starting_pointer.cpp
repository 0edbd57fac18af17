#include "app/ui/main_screen/starting_pointer.h"

#include <QMetaObject>
#include <QWidget>

namespace kavelto {

void StartingPointer::SetBusy(bool busy) {
  if (busy)
    window_.setCursor(Qt::WaitCursor);
  else
    window_.unsetCursor();
}

void StartingPointer::SetStarting(bool busy) {
  wanted_ = busy;
  if (busy && !shown_) SetBusy(true);
  shown_ = shown_ || busy;
  if (busy || !shown_ || restorePosted_) return;
  restorePosted_ = true;
  QMetaObject::invokeMethod(
      &window_, [this] { RestoreUnlessWanted(); }, Qt::QueuedConnection);
}

void StartingPointer::RestoreUnlessWanted() {
  restorePosted_ = false;
  if (wanted_) return;
  SetBusy(false);
  shown_ = false;
}

}  // namespace kavelto
