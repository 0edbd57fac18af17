#pragma once
// Move mode of the main window: a right press over the descriptions takes the
// selected row as the entry to move, and the next left click places it.

namespace kavelto {

class MoveMode {
 public:
  void Begin(int sourceRow) {
    on_ = true;
    source_ = sourceRow;
  }
  void End() { on_ = false; }

  bool IsOn() const { return on_; }
  // The row selected when move mode began (-1: none).
  int Source() const { return source_; }

 private:
  bool on_ = false;
  int source_ = -1;
};

}  // namespace kavelto
