/*
 * Measures the gaps between ticks of a timer run by the event loop, restarting both clocks at each
 * tick and keeping the largest gap of each kind.
 */
#include "stall_meter.hpp"

#include <time.h>

#include <algorithm>

qint64 threadCpuTime() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<qint64>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

Stall larger(const Stall& a, const Stall& b) {
  return {std::max(a.wallMs, b.wallMs), std::max(a.busyMs, b.busyMs), std::max(a.actionMs, b.actionMs)};
}

StallMeter::StallMeter() {
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setInterval(1);
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    const qint64 cpu = threadCpuTime();
    longest_.wallMs = std::max(longest_.wallMs, static_cast<double>(clock_.nsecsElapsed()) / 1e6);
    // Each maximum is kept by itself, so wallMs and busyMs may come from different gaps.
    longest_.busyMs = std::max(longest_.busyMs, static_cast<double>(cpu - cpu_) / 1e6);
    clock_.restart();
    cpu_ = cpu;
  });
}

void StallMeter::start() {
  longest_ = {};
  clock_.start();
  cpu_ = threadCpuTime();
  timer_.start();
}

Stall StallMeter::stop() {
  timer_.stop();
  // The gap still open since the last tick is not counted.
  return longest_;
}
