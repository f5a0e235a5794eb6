#pragma once

// One long-lived worker thread that runs only the latest of the jobs handed to
// it: a new job cancels the running one at once and takes its place, so a view
// that changes quickly never waits for work that no longer matters. Jobs bring
// their results back themselves, by a queued call to their receiver.
//
//   LatestJob job;
//   job.start(compute);   // runs on the worker thread
//   job.start(other);     // compute's control is cancelled; other runs next
//   job.cancel();         // nothing runs any more, nothing waits
//   ~LatestJob()          // cancels and joins, within the time a job needs to
//                         // notice its cancel (about a millisecond)

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "interference/control.hpp"

namespace ui {

class LatestJob {
 public:
  using Job = std::function<void(interference::TComputeControl& control)>;

  LatestJob();
  ~LatestJob();
  LatestJob(const LatestJob&) = delete;
  LatestJob& operator=(const LatestJob&) = delete;

  void start(Job job);
  void cancel();
  // A job running or waiting to run.
  bool busy() const;
  // The running job's progress, 0 .. 1 (0 when none runs).
  double progress() const;

 private:
  void loop();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<Job> waiting_;
  std::shared_ptr<interference::TComputeControl> running_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace ui
