// The longest time the window's event loop is kept from running while the
// user does what used to freeze it: pasting a million characters into a
// field, the error box that quotes them, and a command that computes for a
// second or two. A 1 ms timer ticks throughout; the longest gap between two
// ticks is the stall the user would feel. Runs on the offscreen platform:
//   build/release/bench/window_stall [repetitions]

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "platform/exceptions.hpp"
#include "ui/Unit1.hpp"
#include "ui/message_boxes.hpp"

namespace {

// Records the longest gap between ticks of a 1 ms timer.
class StallMeter {
 public:
  StallMeter() {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(1);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      longest_ = std::max(longest_, clock_.nsecsElapsed());
      clock_.restart();
    });
  }
  void start() {
    longest_ = 0;
    clock_.start();
    timer_.start();
  }
  double stop() {
    timer_.stop();
    return static_cast<double>(longest_) / 1e6;
  }

 private:
  QTimer timer_;
  QElapsedTimer clock_;
  qint64 longest_ = 0;
};

// Runs the event loop with the meter on: `action` is started from the loop
// after 50 ms, then the loop runs until `done` holds and `afterMs` more have
// passed. Returns the longest stall in ms.
double measure(const std::function<void()>& action, const std::function<bool()>& done, int afterMs) {
  StallMeter meter;
  meter.start();
  QTimer::singleShot(50, action);
  QTest::qWait(60);
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < 60000) QTest::qWait(5);
  QTest::qWait(afterMs);
  return meter.stop();
}

// Closes the error box a while after it opened, as a reader would.
void closeBoxAfter(int ms) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, ms] {
    static QElapsedTimer seen;
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    if (!seen.isValid()) seen.start();
    if (seen.elapsed() < ms) return;
    seen.invalidate();
    box->accept();
    poll->deleteLater();
  });
  poll->start(5);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  TForm1 form;
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) return 1;
  const QString million(1000000, QChar(u'7'));

  double idle = 0, paste = 0, box = 0, boxAlone = 0, longCommand = 0, defaults = 0;
  qint64 defaultsLatency = 0;
  for (int i = 0; i < repetitions; ++i) {
    idle = std::max(idle, measure([] {}, [] { return true; }, 500));

    form.Edit1->setText("4");
    QApplication::clipboard()->setText(million);
    form.Edit1->setFocus();
    form.Edit1->selectAll();
    paste = std::max(paste, measure([&] { QTest::keyClick(form.Edit1, Qt::Key_V, Qt::ControlModifier); },
                                    [&] { return form.Edit1->text().size() == million.size(); }, 300));

    QSignalSpy ended(&form, &TForm1::commandEnded);
    closeBoxAfter(1000);
    box = std::max(box, measure([&] { QTest::mouseClick(form.Button1, Qt::LeftButton); },
                                [&] { return !ended.isEmpty(); }, 200));

    // The same box while the field holds a short text: what the box itself costs.
    form.Edit1->setText("4");
    const platform::EConvertError quoted("'" + million.toStdString() + "' ist kein gültiger Integerwert");
    bool boxClosed = false;
    closeBoxAfter(1000);
    boxAlone = std::max(boxAlone, measure(
                                      [&] {
                                        ui::showErrorBox(&form, quoted);
                                        boxClosed = true;
                                      },
                                      [&] { return boxClosed; }, 200));

    form.Edit1->setText("20000");
    ended.clear();
    longCommand = std::max(longCommand, measure([&] { QTest::mouseClick(form.Button1, Qt::LeftButton); },
                                                [&] { return !ended.isEmpty(); }, 200));

    form.Edit1->setText("4");
    ended.clear();
    QElapsedTimer latency;
    defaults = std::max(defaults, measure(
                                      [&] {
                                        latency.start();
                                        QTest::mouseClick(form.Button1, Qt::LeftButton);
                                      },
                                      [&] {
                                        if (ended.isEmpty()) return false;
                                        defaultsLatency = std::max(defaultsLatency, latency.elapsed());
                                        return true;
                                      },
                                      100));
  }
  std::printf("Longest event-loop stall over %d repetitions (ms):\n", repetitions);
  std::printf("  idle window                          %7.1f\n", idle);
  std::printf("  paste of 1000000 characters          %7.1f\n", paste);
  std::printf("  error box quoting them               %7.1f\n", box);
  std::printf("  the same box, field holding \"4\"     %7.1f\n", boxAlone);
  std::printf("  command of 20000 sources             %7.1f\n", longCommand);
  std::printf("  demonstration inputs                 %7.1f (curve drawn %lld ms after the click)\n", defaults,
              static_cast<long long>(defaultsLatency));
  return 0;
}
