// A drag keeps to the threads the program holds: the window's workers and the
// one pool of the exact core. The curve, the field and white light each
// compute on every core while a slider moves, and none of them may start a
// thread of its own for that.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCheckBox>
#include <QComboBox>
#include <QThreadPool>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "exact/exact.hpp"
#include "fieldwindow/fieldwindow.hpp"
#include "fieldwindow/log_slider.hpp"
#include "platform/processors.hpp"
#include "ui_slider_hand.hpp"
#include "ui_window.hpp"

namespace {

std::string nameOfThread(const std::string& tid) {
  std::ifstream comm("/proc/self/task/" + tid + "/comm");
  std::string name;
  std::getline(comm, name);
  return name;
}

std::set<std::string> threadsNow() {
  std::set<std::string> tids;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    tids.insert(task.path().filename().string());
  }
  return tids;
}

// Every thread that appears while it lives. Qt's own pool starts threads for
// its image work as it sees fit; they bear the pool's name once they run.
class ThreadWatch {
 public:
  ThreadWatch()
      : before_(threadsNow()), watcher_([this] {
          const std::string self = std::to_string(::gettid());
          while (!done_) {
            for (const std::string& tid : threadsNow()) {
              if (!before_.count(tid) && tid != self) appeared_.insert(tid);
            }
            std::this_thread::yield();
          }
        }) {}
  ~ThreadWatch() { stop(); }
  ThreadWatch(const ThreadWatch&) = delete;
  ThreadWatch& operator=(const ThreadWatch&) = delete;

  // The threads that appeared and are not Qt's pool's: gone again, or
  // running under the program's name.
  std::vector<std::string> stopAndListOurs() {
    stop();
    std::vector<std::string> ours;
    for (const std::string& tid : appeared_) {
      if (nameOfThread(tid) != "Thread (pooled)") ours.push_back(tid);
    }
    return ours;
  }

 private:
  void stop() {
    done_ = true;
    if (watcher_.joinable()) watcher_.join();
  }

  const std::set<std::string> before_;
  std::set<std::string> appeared_;
  std::atomic<bool> done_{false};
  std::thread watcher_;
};

class DragThreads : public MainWindow {};

TEST_F(DragThreads, ADragWithWhiteLightStartsNoThread) {
  EXPECT_EQ(exact::parallelThreads(), platform::usableProcessors());
  // Qt's pool keeps the threads it starts for as long as the test runs, so
  // that a thread of its own never leaves the list before its name is read.
  QThreadPool::globalInstance()->setExpiryTimeout(-1);
  type({"300", "0,5", "100", "2", "0,25"});
  click(form.Button1);
  ASSERT_TRUE(waitUntil([this] { return form.plotPanel()->plotAvailable(); }));
  ASSERT_TRUE(chooseFromPlotMenu(&form, QStringLiteral("Wellenfeld und Zeiger …")));
  fieldwindow::FieldWindow* window = form.plotPanel()->fieldWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  auto* unit = window->findChild<QComboBox*>("laengeneinheit");
  unit->setCurrentIndex(unit->findText("µm"));
  window->findChild<QCheckBox*>("weissesLicht")->setChecked(true);
  experiment::ExperimentModel* model = window->model();
  ASSERT_TRUE(waitUntil([&] { return model->settled() && !window->computing() && !form.computing(); }));

  // Every thread the drag may use is there now: the workers of both windows
  // and the pool, which the main window's command has started.
  ThreadWatch watch;
  auto* lambda = window->findChild<fieldwindow::LogSlider*>("reglerWellenlaenge");
  const QPoint start = sliderHandle(lambda);
  QTest::mousePress(lambda, Qt::LeftButton, Qt::NoModifier, start);
  for (int step = 1; step <= 6; ++step) {
    dragMouseTo(lambda, start + QPoint(4 * step, 0));
    const double value = lambda->number();
    ASSERT_TRUE(waitUntil([&] { return window->input() && window->input()->WaveLength == value; }));
  }
  QTest::mouseRelease(lambda, Qt::LeftButton, Qt::NoModifier, start + QPoint(24, 0));
  ASSERT_TRUE(waitUntil([&] { return model->settled() && !window->computing() && !form.computing(); }));
  EXPECT_EQ(watch.stopAndListOurs(), std::vector<std::string>());
  window->close();
}

}  // namespace
