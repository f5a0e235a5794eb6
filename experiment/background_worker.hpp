#pragma once

// One long-lived thread that computes for one view, in which the newest
// request wins. A request only stores its job (the parameters it captured)
// and wakes the thread; a newer request cancels the running job and takes its
// place, and a job that never started is dropped. What a job hands over, and
// what it throws, travels back to the view in a queued signal. The event loop
// never waits for a computation: not on a request, not on cancel().
//
//   BackgroundWorker worker;                  // the thread starts, idle
//   connect(&worker, &BackgroundWorker::delivered, view, &View::chainArrived);
//   const quint64 id = worker.request([input](WorkContext& work) {
//     work.deliver(field::phasorChainAt(input, x, z, n, &work.control()));
//   });                                       -> returns at once; then, through
//                                                the event loop, delivered(result)
//                                                with result.request() == id,
//                                                then finished(id)
//   worker.request(a); worker.request(b);     -> a is cancelled (or never starts),
//                                                b runs; isCurrent(b's id) only
//   a job throws platform::EOverflow          -> failed({id, Overflow, "Gleitkommaüberlauf"}),
//                                                then finished(id)
//   worker.cancel()                           -> nothing runs any more; the job
//                                                ends within about a millisecond
//   worker.shutDown()                         -> returns at once; the job is cancelled,
//                                                and once it has acknowledged that,
//                                                the thread ends: threadEnded()
//   ~BackgroundWorker()                       -> shuts down and joins; without a
//                                                shutDown() before, the join waits
//                                                for the job to acknowledge
//
// Jobs run one at a time on the worker's thread, at a lower priority than the
// window's; a worker that draws what the window shows next (a few
// milliseconds a job) keeps the window's priority, Priority::Window. A job must capture what it needs by value and reach its view only
// through deliver(): the view may be gone by the time the job ends. A job
// stops, by exact::ECancelled, once control() is cancelled (the
// computations check it; a loop of the job's own checks cancelRequested());
// that is the cancel acknowledged, not a failure, and is not reported. A view
// keeps its worker as its last member, constructed with the view as parent:
// destroyed first, joined before anything its signals reach is gone, and
// found by the window when it closes.
//
// Many requests a second (a slider dragged) cost no more than the jobs that
// actually start; values of a cancelled job that were already handed over
// still arrive, and isCurrent() tells the view whether they are the newest.
//
// What the worker's thread hands over waits in an outbox under the worker's
// own mutex; the queued event only says that something waits. So the handoff
// is ordered by a lock every tool sees (ThreadSanitizer included, which does
// not see the locks inside a Qt it was not built into), and the window's
// thread takes each value whole.

#include <QMetaType>
#include <QObject>
#include <QtGlobal>
#include <any>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>

#include "exact/control.hpp"

namespace experiment {

// What a job threw: its kind and the German message of its what(), UTF-8.
struct WorkFailure {
  enum class Kind { Conversion, ZeroDivide, InvalidOperation, Overflow, Other };

  quint64 request = 0;
  Kind kind = Kind::Other;
  std::string message;
};

// One value a job handed over. Copies share the value, so a large picture is
// copied once, on the worker's thread, and never on the window's.
class WorkResult {
 public:
  WorkResult() = default;
  template <typename T>
  WorkResult(quint64 request, T value)
      : request_(request), value_(std::make_shared<const std::any>(std::move(value))) {}

  quint64 request() const { return request_; }
  // The value as the job delivered it; T must be its type exactly.
  template <typename T>
  const T& value() const {
    return std::any_cast<const T&>(*value_);
  }
  // The same value, kept alive by the pointer, never copied.
  template <typename T>
  std::shared_ptr<const T> share() const {
    return std::shared_ptr<const T>(value_, &value<T>());
  }

 private:
  quint64 request_ = 0;
  std::shared_ptr<const std::any> value_;
};

class BackgroundWorker;

// A running job's view of its request, on the worker's thread.
class WorkContext {
 public:
  quint64 request() const { return request_; }
  exact::ComputeControl& control() { return control_; }
  // Hands a value to the view; may be called more than once (a coarse
  // picture, then finer ones).
  template <typename T>
  void deliver(T value);

 private:
  friend class BackgroundWorker;
  WorkContext(BackgroundWorker& worker, quint64 request, exact::ComputeControl& control)
      : worker_(worker), request_(request), control_(control) {}

  BackgroundWorker& worker_;
  quint64 request_;
  exact::ComputeControl& control_;
};

class BackgroundWorker : public QObject {
  Q_OBJECT

 public:
  using Job = std::function<void(WorkContext& work)>;

  enum class Priority { Lowered, Window };

  explicit BackgroundWorker(QObject* parent = nullptr, Priority priority = Priority::Lowered);
  ~BackgroundWorker() override;
  BackgroundWorker(const BackgroundWorker&) = delete;
  BackgroundWorker& operator=(const BackgroundWorker&) = delete;

  // Returns the request's number; numbers only grow.
  quint64 request(Job job);
  void cancel();
  // Whether `request` is the newest one and has not been cancelled since.
  bool isCurrent(quint64 request) const { return request == newest_; }
  // The number of the newest request; a request made later has a larger one.
  quint64 newest() const { return newest_; }
  // A job waiting or running (a cancelled one counts until it has ended).
  bool busy() const;
  // The running job's progress, 0 .. 1 (0 when none runs).
  double progress() const;
  // Cancels, and ends the thread as soon as the job has acknowledged; takes
  // no more requests. A window closes once its workers have ended, so that
  // destroying it never waits for a computation.
  void shutDown();
  bool hasEnded() const;

 signals:
  // All four are emitted on the thread the worker belongs to.
  void delivered(const experiment::WorkResult& result);
  void failed(const experiment::WorkFailure& failure);
  // The job of `request` has ended, whichever way.
  void finished(quint64 request);
  // The thread has ended after shutDown(); the destructor's join is immediate.
  void threadEnded();

 private slots:
  // On the thread the worker belongs to: emits the outbox's oldest message.
  void sendNext();

 private:
  friend class WorkContext;
  struct Pending {
    quint64 request;
    Job job;
  };
  struct Finished {
    quint64 request;
  };
  struct Ended {};
  using Message = std::variant<WorkResult, WorkFailure, Finished, Ended>;
  void loop();
  void run(const Pending& pending, exact::ComputeControl& control);
  // From the worker's thread: the signal is emitted on the thread the worker
  // belongs to, through its event loop, so every receiver (a QSignalSpy
  // included) sees it there, in the order posted.
  void post(const WorkResult& result);
  void post(const WorkFailure& failure);
  // With mutex_ held: queues one message and the event that sends it.
  void postLocked(Message message);

  // Only the window's thread touches these two.
  quint64 requested_ = 0;
  quint64 newest_ = 0;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<Pending> waiting_;
  std::deque<Message> outbox_;
  std::shared_ptr<exact::ComputeControl> running_;
  bool stopping_ = false;
  bool ended_ = false;
  Priority priority_;
  // Last: started once everything above is ready.
  std::thread thread_;
};

template <typename T>
void WorkContext::deliver(T value) {
  worker_.post(WorkResult(request_, std::move(value)));
}

}  // namespace experiment

Q_DECLARE_METATYPE(experiment::WorkResult)
Q_DECLARE_METATYPE(experiment::WorkFailure)
