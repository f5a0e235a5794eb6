#pragma once

// The longest time the window's event loop goes without running, as the
// benchmarks that drive the window measure it: a 1 ms timer ticks, and the
// longest gap between two ticks is the stall the user would feel.
//
//   StallMeter meter;
//   meter.start();          -> ticks from the next pass of the event loop
//   ... the loop runs ...
//   meter.stop().wallMs     -> the longest gap by the wall clock
//
// On a shared machine the wall clock also counts waiting for a processor;
// the processor time the window's own thread spent in the same gap (busyMs)
// is what the program itself keeps the loop busy.

#include <QElapsedTimer>
#include <QTimer>

// The time the calling thread has spent on the processor, in ns.
qint64 threadCpuTime();

struct Stall {
  double wallMs = 0;
  double busyMs = 0;
  double actionMs = 0;  // the action's own call, by the wall clock
};

Stall larger(const Stall& a, const Stall& b);

class StallMeter {
 public:
  StallMeter();
  void start();
  Stall stop();

 private:
  QTimer timer_;
  QElapsedTimer clock_;
  qint64 cpu_ = 0;
  Stall longest_;
};
