// The background worker's handoff, without widgets, so that ThreadSanitizer
// (preset `tsan`) watches it: a value built on the worker's thread is read on
// the window's thread after its queued signal, while newer requests cancel
// older ones. Each value is a table the job fills element by element; any
// handoff the sanitizer cannot see ordered is a reported race.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <cstdint>
#include <numeric>
#include <vector>

#include "exact/control.hpp"
#include "interference/interference.hpp"
#include "experiment/background_worker.hpp"

namespace {

// A table of `size` values that depend on `seed`, written one by one.
std::vector<std::int64_t> table(std::int64_t seed, std::size_t size) {
  std::vector<std::int64_t> values(size);
  for (std::size_t i = 0; i < size; ++i) values[i] = seed * 31 + static_cast<std::int64_t>(i);
  return values;
}

std::int64_t sum(const std::vector<std::int64_t>& values) {
  return std::accumulate(values.begin(), values.end(), std::int64_t{0});
}

// Until the job of `request` has finished.
void waitForFinished(QSignalSpy& finished, quint64 request) {
  while (finished.isEmpty() || finished.last().at(0).value<quint64>() != request) ASSERT_TRUE(finished.wait(60000));
}

TEST(WorkerHandoff, ValuesBuiltOnTheWorkerAreReadWholeAfterTheirSignal) {
  experiment::BackgroundWorker worker;
  std::int64_t read = 0;
  int values = 0;
  QObject::connect(&worker, &experiment::BackgroundWorker::delivered, [&](const experiment::WorkResult& result) {
    read += sum(result.value<std::vector<std::int64_t>>());
    ++values;
  });
  QSignalSpy finished(&worker, &experiment::BackgroundWorker::finished);
  // A job that delivers a coarse value, then a fine one, as the views do.
  const auto job = [](std::int64_t seed) {
    return [seed](experiment::WorkContext& work) {
      work.deliver(table(seed, 1000));
      work.deliver(table(seed, 100000));
    };
  };
  // Many handoffs, each awaited: the sanitizer sees a race only in some of
  // the orders in which the two threads let go of what they shared.
  for (std::int64_t seed = 0; seed < 200; ++seed) {
    read = 0;
    values = 0;
    const quint64 request = worker.request(job(seed));
    waitForFinished(finished, request);
    ASSERT_EQ(values, 2);
    ASSERT_EQ(read, sum(table(seed, 1000)) + sum(table(seed, 100000)));
  }
}

// Requests in quick succession, as a dragged slider makes them: each job that
// starts is cancelled by the next, its control read on the worker's thread
// and set on the window's; the last one's values arrive whole.
TEST(WorkerHandoff, NewerRequestsCancelOlderOnesAcrossTheThreads) {
  experiment::BackgroundWorker worker;
  std::vector<std::int64_t> last;
  QObject::connect(&worker, &experiment::BackgroundWorker::delivered, [&](const experiment::WorkResult& result) {
    if (worker.isCurrent(result.request())) last = result.value<std::vector<std::int64_t>>();
  });
  QSignalSpy finished(&worker, &experiment::BackgroundWorker::finished);
  quint64 request = 0;
  for (std::int64_t seed = 0; seed < 200; ++seed) {
    request = worker.request([seed](experiment::WorkContext& work) {
      std::vector<std::int64_t> values(20000);
      for (std::size_t i = 0; i < values.size(); ++i) {
        if (work.control().cancelRequested()) throw exact::ECancelled();
        values[i] = seed + static_cast<std::int64_t>(i);
      }
      work.deliver(values);
    });
    EXPECT_GE(worker.progress(), 0.0);
    QCoreApplication::processEvents();
  }
  waitForFinished(finished, request);
  EXPECT_FALSE(worker.busy());
  ASSERT_EQ(last.size(), 20000u);
  EXPECT_EQ(last.front(), 199);
  EXPECT_EQ(last.back(), 199 + 19999);
}

// A real computation of the program on the worker: the curve arrives as the
// window's thread would have computed it.
TEST(WorkerHandoff, ACurveComputedOnTheWorkerIsTheCurveOfTheWindowsThread) {
  const interference::TWaveInput input{40, 0.25, 100, 1, 0.125};
  experiment::BackgroundWorker worker;
  QSignalSpy delivered(&worker, &experiment::BackgroundWorker::delivered);
  QSignalSpy finished(&worker, &experiment::BackgroundWorker::finished);
  const quint64 request = worker.request(
      [input](experiment::WorkContext& work) { work.deliver(interference::ComputeCurve(input, &work.control())); });
  waitForFinished(finished, request);
  ASSERT_EQ(delivered.size(), 1);
  const auto& curve = delivered.at(0).at(0).value<experiment::WorkResult>().value<interference::TInterferenceCurve>();
  const interference::TInterferenceCurve here = interference::ComputeCurve(input);
  EXPECT_EQ(curve.Amplitude, here.Amplitude);
  EXPECT_EQ(curve.GraphHeight, here.GraphHeight);
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
