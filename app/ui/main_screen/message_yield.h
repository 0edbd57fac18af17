#pragma once
// The main window's yields to pending messages (between a run's starts, and
// while a run waits), and the one rule for what may run inside them. A yield
// lets in every gesture, as the idle window takes them, but for the work that
// yields itself: a run of the list (Go, the Start command, F2, or Open's
// countdown running out meanwhile) would start the list once more from one of
// its own yields, so it is not begun again while it is under way. What else a
// yield lets in may change the list under the run, which therefore starts
// copies of each entry's fields.

#include <chrono>
#include <functional>
#include <vector>

namespace kavelto {

class MessageYield {
 public:
  // Takes the pending messages once.
  void YieldToMessages();
  // The same while no work may begin: the first paint of a list not yet read,
  // which a run begun there would find empty, and so end the program.
  void YieldBeforeWork();
  // Takes messages until one of the descriptors can be read or until has come.
  void WaitForDescriptors(const std::vector<int>& descriptors, std::chrono::steady_clock::time_point until);

  // Runs work that yields, unless such work is under way already: then it was
  // reached from one of that work's yields, and nothing is done.
  void RunUnlessUnderWay(const std::function<void()>& work);

 private:
  bool underWay_ = false;
};

}  // namespace kavelto
