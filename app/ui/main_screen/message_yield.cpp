#include "app/ui/main_screen/message_yield.h"

#include <QCoreApplication>

#include "app/ui/widgets/qt_descriptor_wait.h"

namespace kavelto {

void MessageYield::YieldToMessages() { QCoreApplication::processEvents(); }

void MessageYield::YieldBeforeWork() {
  const bool wasUnderWay = underWay_;
  underWay_ = true;
  YieldToMessages();
  underWay_ = wasUnderWay;
}

void MessageYield::WaitForDescriptors(const std::vector<int>& descriptors,
                                      std::chrono::steady_clock::time_point until) {
  WaitInEventLoop(descriptors, until);
}

void MessageYield::RunUnlessUnderWay(const std::function<void()>& work) {
  if (underWay_) return;
  underWay_ = true;
  work();
  underWay_ = false;
}

}  // namespace kavelto
