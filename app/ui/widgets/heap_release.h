#pragma once
// Gives the heap's free pages back to the system once the first window has been
// drawn. What a start allocates and frees on the way (the files it reads, the
// fresh installation, the first layout and drawing) leaves free pages inside
// the heap that the allocator would keep resident for as long as the program
// runs.

#include <QObject>
#include <functional>

class QWidget;

namespace kavelto {

// glibc's malloc_trim: the free pages of every heap go back to the system.
void ReleaseFreeHeapPages();

class HeapReleaseAfterFirstPaint : public QObject {
 public:
  // Calls `release` once, just after `window` first takes a paint event.
  explicit HeapReleaseAfterFirstPaint(QWidget& window, std::function<void()> release = ReleaseFreeHeapPages);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void()> release_;
};

}  // namespace kavelto
