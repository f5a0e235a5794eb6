// What the "Wellenfeld" window's arrangement sliders cost while they are
// dragged: the slit spacing slider of a double slit of 2 x 200 sources (641
// screen points) is pressed, moved through 60 values 16 ms apart (a mouse drag
// at 60 Hz) and released. For each drag it reports the longest event-loop
// stall, how many curves the model showed per second while the slider moved
// (exact ones and previews), and the time from the release until the
// model has settled on the exact curve of the last value with its finest
// field. Runs on the offscreen platform:
//   taskset -c 0,1 build/release/bench/arrangement_drag [repetitions]

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "experiment/experiment.hpp"
#include "fieldwindow/arrangement_panel.hpp"
#include "fieldwindow/field_view.hpp"
#include "fieldwindow/fieldwindow.hpp"
#include "stall_meter.hpp"
#include "textfield/textfield.hpp"
#include "ui/Unit1.hpp"
#include "ui/plot_panel.hpp"

namespace {

constexpr int kSteps = 60;
constexpr int kIntervalMs = 16;

bool waitFor(const std::function<bool()>& done, int ms = 120000) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > ms) return false;
    QTest::qWait(5);
  }
  return true;
}

struct Drag {
  Stall stall;
  double dragMs = 0;
  int exactCurves = 0;
  int previews = 0;
  double completeMs = -1;
};

Drag drag(fieldwindow::FieldWindow* window, int direction) {
  experiment::ArrangementModel& model = window->model()->arrangement();
  QSlider* slider = window->arrangementPanel()->slider(fieldwindow::ArrangementPanel::kSlitSpacing);
  const int start = slider->value();
  Drag result;
  QElapsedTimer clock;
  double releasedAt = -1;
  const QMetaObject::Connection counting = QObject::connect(&model, &experiment::ArrangementModel::shownChanged, [&] {
    if (releasedAt >= 0) return;
    ++(model.preview() ? result.previews : result.exactCurves);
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
      slider->setSliderDown(true);
    }
    if (step < kSteps) {
      slider->setValue(start + direction * (step + 1));
    } else {
      releasedAt = static_cast<double>(clock.nsecsElapsed()) / 1e6;
      result.dragMs = releasedAt;
      mouse.stop();
      slider->setSliderDown(false);
    }
    ++step;
  });
  mouse.start();
  waitFor([&] { return releasedAt >= 0 && model.settled() && window->fieldView()->complete() && !window->computing(); });
  result.completeMs = static_cast<double>(clock.nsecsElapsed()) / 1e6 - releasedAt;
  QTest::qWait(100);
  result.stall = meter.stop();
  QObject::disconnect(counting);
  return result;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("LC_ALL", "de_DE.UTF-8");
  QApplication application(argc, argv);
  textfield::installAccessibility();
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
  TForm1 form;
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) return 1;
  QSignalSpy ended(&form, &TForm1::commandEnded);
  form.Button1Click();
  if (!ended.wait(60000) && ended.isEmpty()) return 1;
  form.plotPanel()->showFieldWindow();
  fieldwindow::FieldWindow* window = form.plotPanel()->fieldWindow();
  if (!QTest::qWaitForWindowExposed(window)) return 1;
  curvetext::ArrangementTexts texts;
  texts.slitCount = "2";
  texts.waveLength = "0,0005";
  texts.screenDistance = "1000";
  texts.slitSpacing = "0,1";
  texts.screenStep = "0,05";
  texts.slitWidth = "0,005";
  texts.sourcesPerSlit = "200";
  window->showArrangementTexts(texts);

  std::printf("Drag of the slit spacing of a double slit of 2 x 200 sources, 641 points, through %d values %d ms "
              "apart\n", kSteps, kIntervalMs);
  std::printf("%-6s %13s %9s %9s %9s %10s %12s\n", "drag", "stall ms", "curves/s", "exact", "previews", "drag ms",
              "complete ms");
  for (int r = 0; r < 2 * repetitions; ++r) {
    if (!waitFor([&] { return window->model()->arrangement().settled() && window->fieldView()->complete() &&
                              !window->computing(); })) {
      std::printf("the window did not settle\n");
      return 1;
    }
    QTest::qWait(200);
    const Drag d = drag(window, r % 2 == 0 ? 1 : -1);
    std::printf("%-6s %6.1f/%6.1f %9.1f %9d %9d %10.0f %12.0f\n", r % 2 == 0 ? "up" : "down", d.stall.wallMs,
                d.stall.busyMs, (d.exactCurves + d.previews) / (d.dragMs / 1000), d.exactCurves, d.previews, d.dragMs,
                d.completeMs);
    std::fflush(stdout);
  }
  return 0;
}
