// What the "Wellenfeld" window's sliders cost while they are dragged: the
// wavelength slider is pressed, moved through 60 values 16 ms apart (a mouse
// drag at 60 Hz) and released, for the three demonstration settings and for
// 100 and 10 000 sources. For each drag it reports the longest event-loop
// stall, how many curves the window drew per second while the slider moved,
// how long after its value each step's curve reached the screen, and the time
// from the release until the picture of the last value is complete (the
// model settled on its exact curve, and the curve, the chain and the finest
// field drawn). With "projektor" the window draws for a projector throughout,
// and the stall of switching that on and off is reported as well. Runs on the
// offscreen platform:
//   build/release/bench/slider_drag [repetitions [settings containing this text [projektor]]]

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <time.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

#include "experiment/experiment.hpp"
#include "stall_meter.hpp"
#include "textfield/textfield.hpp"
#include "ui/Unit1.hpp"
#include "fieldwindow/curve_view.hpp"
#include "fieldwindow/field_view.hpp"
#include "fieldwindow/fieldwindow.hpp"
#include "fieldwindow/log_slider.hpp"
#include "fieldwindow/phasor_view.hpp"
#include "tests/ui_picture_complete.hpp"
#include "ui/plot_panel.hpp"

namespace {

constexpr int kSteps = 60;
constexpr int kIntervalMs = 16;

struct Case {
  const char* name;
  std::array<const char*, 5> texts;
};

const Case kCases[] = {
    {"4 / 0,25 / 100 / 1 / 0,125", {"4", "0,25", "100", "1", "0,125"}},
    {"2 / 0,75 / 1 / 3,3 / 0,01", {"2", "0,75", "1", "3,3", "0,01"}},
    {"20 / 0,7 / 20 / 0,1 / 0,1", {"20", "0,7", "20", "0,1", "0,1"}},
    {"N = 100 (0,25 / 100 / 1 / 0,125)", {"100", "0,25", "100", "1", "0,125"}},
    {"N = 10 000 (0,25 / 100 / 1 / 0,125)", {"10000", "0,25", "100", "1", "0,125"}},
};

qint64 processCpuTime() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<qint64>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

struct Drag {
  Stall stall;
  double dragMs = 0;        // first value to release, wall clock
  double windowCpuMs = 0;   // the window thread's processor time in it
  double processCpuMs = 0;  // every thread's, the workers' included
  int curvesDrawn = 0;      // new curves painted between first value and release
  int stepsShown = 0;       // values whose own curve reached the screen
  double medianStepMs = 0;  // value set -> its curve painted
  double longestStepMs = 0;
  double completeMs = -1;   // release -> the last value's picture complete
};

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

bool waitFor(const std::function<bool()>& done, int ms = 120000) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > ms) return false;
    QTest::qWait(5);
  }
  return true;
}

// Draws `texts` in the main window and waits until the field window shows
// them completely.
bool settle(TForm1& form, const Case& c) {
  textfield::TextField* const edits[] = {form.Edit1, form.Edit2, form.Edit3, form.Edit4, form.Edit5};
  for (int k = 0; k < 5; ++k) edits[k]->setText(QString::fromUtf8(c.texts[static_cast<std::size_t>(k)]));
  QSignalSpy ended(&form, &TForm1::commandEnded);
  form.Button1Click();
  if (!ended.wait(60000) && ended.isEmpty()) return false;
  if (form.plotPanel()->fieldWindow() == nullptr || !form.plotPanel()->fieldWindow()->isVisible()) {
    form.plotPanel()->showFieldWindow();
  }
  fieldwindow::FieldWindow* window = form.plotPanel()->fieldWindow();
  if (!QTest::qWaitForWindowExposed(window)) return false;
  const int count = std::atoi(c.texts[0]);
  const bool shown = waitFor([&] {
    return window->input() && window->input()->SourceCount == count && !window->computing() &&
           window->fieldView()->complete() && !form.computing();
  });
  QTest::qWait(200);
  return shown;
}

bool sameValue(double a, double b) { return std::abs(a - b) <= std::abs(b) * 1e-12; }

Drag drag(TForm1& form, int direction) {
  fieldwindow::FieldWindow* window = form.plotPanel()->fieldWindow();
  auto* slider = window->findChild<fieldwindow::LogSlider*>(QStringLiteral("reglerWellenlaenge"));
  const int start = slider->value();

  Drag result;
  std::vector<double> values, setAt;
  std::vector<double> stepMs(kSteps, -1);
  double releasedAt = -1, lastCompleteAt = -1;
  QElapsedTimer clock;
  qint64 windowCpu = 0, processCpu = 0;

  const auto shownValue = [&] { return window->curveView()->shownScene().input.WaveLength; };
  // The views tell nobody when they paint or finish: both watches read their
  // state between any two events the window's thread handles, and the stall
  // meter's 1 ms timer keeps events coming, so each moment is taken within
  // about a millisecond.
  std::optional<PaintWatch> painted;
  painted.emplace(window->curveView(), [&](quint64) {
    if (values.empty()) return;
    const double now = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    if (releasedAt < 0) ++result.curvesDrawn;
    for (std::size_t k = values.size(); k-- > 0;) {
      if (!sameValue(shownValue(), values[k])) continue;
      if (stepMs[k] < 0) stepMs[k] = now - setAt[k];
      break;
    }
  });
  // Each moment the window comes to show the last value completely is taken;
  // the last one counts.
  bool wasComplete = true;
  std::optional<EveryEvent> complete;
  complete.emplace([&] {
    const bool now = pictureComplete(window);
    if (now && !wasComplete && values.size() == kSteps && sameValue(window->input()->WaveLength, values.back())) {
      lastCompleteAt = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    }
    wasComplete = now;
  });

  StallMeter meter;
  meter.start();
  QTest::qWait(50);
  QTimer mouse;
  mouse.setTimerType(Qt::PreciseTimer);
  mouse.setInterval(kIntervalMs);
  int step = 0;
  QObject::connect(&mouse, &QTimer::timeout, [&] {
    if (step == 0) {
      clock.start();
      windowCpu = threadCpuTime();
      processCpu = processCpuTime();
      slider->setSliderDown(true);
    }
    if (step < kSteps) {
      setAt.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
      slider->setValue(start + direction * (step + 1));
      values.push_back(slider->number());
    } else {
      releasedAt = static_cast<double>(clock.nsecsElapsed()) / 1e6;
      result.windowCpuMs = static_cast<double>(threadCpuTime() - windowCpu) / 1e6;
      result.processCpuMs = static_cast<double>(processCpuTime() - processCpu) / 1e6;
      result.dragMs = releasedAt - setAt.front();
      mouse.stop();
      slider->setSliderDown(false);
    }
    ++step;
  });
  mouse.start();
  waitFor([&] { return lastCompleteAt >= 0 && releasedAt >= 0 && !form.computing() && !window->computing(); });
  QTest::qWait(100);
  result.stall = meter.stop();
  painted.reset();
  complete.reset();

  std::vector<double> shown;
  for (double ms : stepMs) {
    if (ms >= 0) shown.push_back(ms);
  }
  result.stepsShown = static_cast<int>(shown.size());
  result.medianStepMs = median(shown);
  result.longestStepMs = shown.empty() ? 0 : *std::max_element(shown.begin(), shown.end());
  // Complete before the release (the last value's picture was drawn within a frame): 0.
  result.completeMs = lastCompleteAt < 0 ? -1 : std::max(0.0, lastCompleteAt - releasedAt);
  return result;
}

// The longest stall while the projector box is clicked and the window redraws.
Stall toggleProjector(TForm1& form, bool on) {
  fieldwindow::FieldWindow* window = form.plotPanel()->fieldWindow();
  auto* box = window->findChild<QCheckBox*>(QStringLiteral("projektor"));
  StallMeter meter;
  meter.start();
  QTest::qWait(30);
  if (box->isChecked() != on) QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
  waitFor([&] { return pictureComplete(window) && !window->computing(); });
  QTest::qWait(100);
  return meter.stop();
}

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The inputs are written with the comma.
  qputenv("LC_ALL", "de_DE.UTF-8");
  QApplication application(argc, argv);
  textfield::installAccessibility();
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
  TForm1 form;
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) return 1;

  std::printf("Drag of the wavelength slider through %d values %d ms apart; %d repetition(s), up and down\n",
              kSteps, kIntervalMs, repetitions);
  std::printf("%-38s %13s %9s %15s %7s %13s %12s %10s\n", "settings", "stall ms", "curves/s", "steps shown",
              "step ms", "drag ms", "CPU ms", "complete");
  std::printf("%-38s %13s %9s %15s %7s %13s %12s %10s\n", "", "wall / own", "", "(median/max ms)", "", "wall",
              "window/all", "ms");
  const QString only = argc > 2 ? QString::fromUtf8(argv[2]) : QString();
  const bool projector = argc > 3 && QString::fromUtf8(argv[3]) == QStringLiteral("projektor");
  for (const Case& c : kCases) {
    if (!QString::fromUtf8(c.name).contains(only)) continue;
    for (int r = 0; r < 2 * repetitions; ++r) {
      if (!settle(form, c)) {
        std::printf("%-38s the window did not show these settings\n", c.name);
        return 1;
      }
      if (projector) {
        const Stall on = toggleProjector(form, true), off = toggleProjector(form, false);
        std::printf("%-38s projector on: stall %6.1f/%6.1f, off: %6.1f/%6.1f ms (wall/own)\n", c.name, on.wallMs,
                    on.busyMs, off.wallMs, off.busyMs);
        toggleProjector(form, true);
      }
      const Drag d = drag(form, r % 2 == 0 ? 1 : -1);
      std::printf("%-38s %6.1f/%6.1f %9.1f %3d (%4.1f/%5.1f) %7s %13.0f %5.0f/%6.0f %10.0f\n", c.name, d.stall.wallMs,
                  d.stall.busyMs, d.curvesDrawn / (d.dragMs / 1000), d.stepsShown, d.medianStepMs, d.longestStepMs,
                  r % 2 == 0 ? "up" : "down", d.dragMs, d.windowCpuMs, d.processCpuMs, d.completeMs);
      std::fflush(stdout);
    }
  }
  return 0;
}
