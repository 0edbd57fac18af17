#pragma once
// The main window's yields to pending messages, and the one rule for what may
// run inside them. A yield lets in every gesture, as the window takes them when
// idle, but for the work that yields itself: a run of the list (through Go,
// the Start command, F2, or Open's countdown running out meanwhile) would
// start the list once more from one of its own yields, so it is not begun
// again while it is under way. Whatever else a yield lets in changes the list
// under the run, which therefore starts copies of each entry's fields.

#include <functional>

namespace kavelto {

class MessageYield {
 public:
  // Takes the pending messages once.
  void YieldToMessages();

  // Runs work that yields, unless such work is under way already: then it was
  // reached from one of that work's yields, and nothing is done.
  void RunUnlessUnderWay(const std::function<void()>& work);

 private:
  bool underWay_ = false;
};

}  // namespace kavelto
