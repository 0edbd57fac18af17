#include "app/ui/main_screen/message_yield.h"

#include <gtest/gtest.h>

#include <QObject>
#include <functional>

namespace kavelto {
namespace {

// Work whose yield lets in a request for the same work (Go clicked during a
// run): the request does nothing while the work is under way, and the work
// runs again once it is over.
TEST(MessageYield, WorkAskedForInsideItsOwnYieldIsNotBegunAgain) {
  MessageYield yields;
  QObject context;
  int begun = 0;
  std::function<void()> work = [&] {
    if (++begun == 1) {
      QMetaObject::invokeMethod(
          &context, [&] { yields.RunUnlessUnderWay(work); }, Qt::QueuedConnection);
    }
    yields.YieldToMessages();
  };
  yields.RunUnlessUnderWay(work);
  EXPECT_EQ(begun, 1);
  yields.RunUnlessUnderWay([&] { ++begun; });
  EXPECT_EQ(begun, 2);
}

// Go pressed while the window first paints, before its list is read: the run
// is not begun then, and work asked for afterwards runs.
TEST(MessageYield, NoWorkBeginsInTheYieldBeforeIt) {
  MessageYield yields;
  QObject context;
  int begun = 0;
  QMetaObject::invokeMethod(
      &context, [&] { yields.RunUnlessUnderWay([&] { ++begun; }); }, Qt::QueuedConnection);
  yields.YieldBeforeWork();
  EXPECT_EQ(begun, 0);
  yields.RunUnlessUnderWay([&] { ++begun; });
  EXPECT_EQ(begun, 1);
}

}  // namespace
}  // namespace kavelto
