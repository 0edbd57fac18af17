#pragma once
// The main window's busy pointer: the load's, shown and taken back at once,
// and a start's. Each change of the pointer is a request to the desktop, and a
// run would make two a program: a start's normal pointer comes back when the
// window next takes messages, the moment it answers the user again.

class QWidget;

namespace kavelto {

class StartingPointer {
 public:
  explicit StartingPointer(QWidget& window) : window_(window) {}

  void SetBusy(bool busy);
  // A start's busy pointer: shown at once, taken back when the window next
  // takes messages unless the next start has begun by then.
  void SetStarting(bool busy);

 private:
  void RestoreUnlessWanted();

  QWidget& window_;
  bool shown_ = false;
  bool wanted_ = false;
  bool restorePosted_ = false;
};

}  // namespace kavelto
