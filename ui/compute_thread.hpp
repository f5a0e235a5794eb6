#pragma once

// The one thread that does the commands' work, for as long as the window
// lives: submit() hands it a run and returns at once; when the run has ended,
// ended(number) reaches the receivers in the window's thread through the event
// loop. The event loop never waits for a computation.
//
//   ComputeThread thread(&owner);
//   connect(&thread, &ComputeThread::ended, &owner, ...);
//   thread.submit(run);          -> run->execute() on the thread; then ended(run->number())
//   ~ComputeThread()             -> waits for the run in progress (cancel it
//                                   first), then ends the thread

#include <QMutex>
#include <QThread>
#include <QWaitCondition>
#include <memory>

#include "ui/compute_run.hpp"

namespace ui {

class ComputeThread : public QThread {
  Q_OBJECT

 public:
  explicit ComputeThread(QObject* parent = nullptr);
  ~ComputeThread() override;

  // The run starts once the one before it has ended.
  void submit(std::shared_ptr<ComputeRun> run);

 signals:
  void ended(quint64 number);

 protected:
  void run() override;

 private:
  QMutex mutex_;
  QWaitCondition wake_;
  std::shared_ptr<ComputeRun> next_;
  bool quit_ = false;
};

}  // namespace ui
