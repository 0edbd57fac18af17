#pragma once
// IntervalTimer on a QTimer of the user-interface thread.

#include <QTimer>

#include "app/common/interval_timer.h"

namespace kavelto {

class QtIntervalTimer : public IntervalTimer {
 public:
  void Start(std::chrono::milliseconds interval, std::function<void()> onTick) override {
    timer_.disconnect();
    QObject::connect(&timer_, &QTimer::timeout, std::move(onTick));
    timer_.start(interval);
  }
  void Stop() override { timer_.stop(); }

 private:
  QTimer timer_;
};

}  // namespace kavelto
