#pragma once
// The countdown's ticks from a QTimer that fires every 1000 ms on the window's
// thread. A precise timer, since a coarse one may fire a little early and the
// count would then be shorter than the seconds it shows.

#include <QTimer>

#include "app/launch/tick_source.h"

namespace kavelto {

class QtTickSource : public QTimer, public TickSource {
 public:
  explicit QtTickSource(QObject* parent) : QTimer(parent) {
    setInterval(1000);
    setTimerType(Qt::PreciseTimer);
  }

  void Start(std::function<void()> onTick) override {
    connect(this, &QTimer::timeout, this, std::move(onTick));
    start();
  }
  void Stop() override { stop(); }
};

}  // namespace kavelto
