// A slider of the "Wellenfeld" window dragged as a hand does: 60 new values
// of the wavelength, one every 16 ms, then released. For each source count it
// reports the longest gap between ticks of a 1 ms timer on the window's thread
// (the stall a user would feel), how many new curves the window drew per
// second while the drag lasted, and the time from the last value to
// pictureComplete(). Runs on the offscreen platform:
//   build/release/bench/slider_drag [source counts ...]   (default 4 100 10000)

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "textfield/textfield.hpp"
#include "ui/Unit1.hpp"
#include "ui/curve_view.hpp"
#include "ui/field_window.hpp"
#include "ui/log_slider.hpp"

namespace {

constexpr int kValues = 60;
constexpr int kIntervalMs = 16;

// The time the window's thread has spent on the processor, in ns.
qint64 threadCpuTime() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<qint64>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

struct Figures {
  double longestStallMs = 0;
  // The same gap counted in the window thread's own processor time: what the
  // program keeps the loop busy, without the waits for a shared processor.
  double longestBusyMs = 0;
  double updatesPerSecond = 0;
  double lastValueToCompleteMs = 0;
};

Figures drag(int sources) {
  TForm1 form;
  form.show();
  (void)QTest::qWaitForWindowExposed(&form);
  const QString inputs[] = {QString::number(sources), "0,25", "100", "1", "0,125"};
  textfield::TextField* const edits[] = {form.Edit1, form.Edit2, form.Edit3, form.Edit4, form.Edit5};
  for (int i = 0; i < 5; ++i) edits[i]->setText(inputs[i]);
  QSignalSpy ended(&form, &TForm1::commandEnded);
  form.Button1Click();
  if (ended.isEmpty()) ended.wait(120000);
  form.plotPanel()->showFieldWindow();
  ui::FieldWindow* window = form.plotPanel()->fieldWindow();
  (void)QTest::qWaitForWindowExposed(window);
  QSignalSpy complete(window, &ui::FieldWindow::pictureComplete);
  if (complete.isEmpty()) complete.wait(120000);

  auto* slider = window->findChild<ui::LogSlider*>("reglerWellenlaenge");
  int curves = 0;
  QObject::connect(window->curveView(), &ui::CurveView::painted, [&] { ++curves; });

  // The 1 ms ticks: the longest gap is the stall.
  QElapsedTimer sinceTick;
  double longest = 0;
  double longestBusy = 0;
  qint64 cpu = threadCpuTime();
  QTimer ticks;
  ticks.setTimerType(Qt::PreciseTimer);
  ticks.setInterval(1);
  QObject::connect(&ticks, &QTimer::timeout, [&] {
    longest = std::max(longest, static_cast<double>(sinceTick.nsecsElapsed()) / 1e6);
    const qint64 now = threadCpuTime();
    longestBusy = std::max(longestBusy, static_cast<double>(now - cpu) / 1e6);
    cpu = now;
    sinceTick.restart();
  });

  // The drag, as the slider sees a mouse: held down, moved, let go.
  QElapsedTimer clock;
  QElapsedTimer sinceLast;
  int sent = 0;
  QTimer moves;
  moves.setTimerType(Qt::PreciseTimer);
  moves.setInterval(kIntervalMs);
  const int start = slider->sliderPosition();
  QObject::connect(&moves, &QTimer::timeout, [&] {
    if (sent == kValues) {
      moves.stop();
      slider->setSliderDown(false);
      return;
    }
    ++sent;
    slider->setSliderPosition(start + sent);
    if (sent == kValues) sinceLast.start();
  });
  complete.clear();
  sinceTick.start();
  cpu = threadCpuTime();
  ticks.start();
  clock.start();
  slider->setSliderDown(true);
  moves.start();
  while (sent < kValues) QTest::qWait(1);
  const double dragMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
  const int curvesWhileDragging = curves;
  // The last value's picture: a pictureComplete after the last value was set.
  QElapsedTimer wait;
  wait.start();
  double toComplete = -1;
  while (wait.elapsed() < 120000) {
    if (!complete.isEmpty() && window->input() &&
        std::abs(window->input()->WaveLength - slider->number()) <= 1e-15 * slider->number() &&
        !window->computing()) {
      toComplete = static_cast<double>(sinceLast.nsecsElapsed()) / 1e6;
      break;
    }
    if (!complete.isEmpty()) complete.clear();
    QTest::qWait(1);
  }
  ticks.stop();
  Figures figures;
  figures.longestStallMs = longest;
  figures.longestBusyMs = longestBusy;
  figures.updatesPerSecond = curvesWhileDragging / (dragMs / 1000);
  figures.lastValueToCompleteMs = toComplete;
  form.plotPanel()->closeFieldWindow();
  if (form.computing()) form.cancelComputation();
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  std::vector<int> counts;
  for (int i = 1; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
  if (counts.empty()) counts = {4, 100, 10000};
  std::printf("%8s  %16s  %16s  %16s  %24s\n", "N", "stall wall/ms", "stall busy/ms", "curves/s (drag)",
              "last value->complete/ms");
  for (const int n : counts) {
    const Figures f = drag(n);
    std::printf("%8d  %16.1f  %16.1f  %16.1f  %24.1f\n", n, f.longestStallMs, f.longestBusyMs, f.updatesPerSecond,
                f.lastValueToCompleteMs);
    std::fflush(stdout);
  }
  return 0;
}
