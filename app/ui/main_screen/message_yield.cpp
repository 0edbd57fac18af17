#include "app/ui/main_screen/message_yield.h"

#include <QCoreApplication>

namespace kavelto {

void MessageYield::YieldToMessages() { QCoreApplication::processEvents(); }

void MessageYield::RunUnlessUnderWay(const std::function<void()>& work) {
  if (underWay_) return;
  underWay_ = true;
  work();
  underWay_ = false;
}

}  // namespace kavelto
