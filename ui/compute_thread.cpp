#include "ui/compute_thread.hpp"

#include <utility>

#include "platform/thread_priority.hpp"

namespace ui {

ComputeThread::ComputeThread(QObject* parent) : QThread(parent) { start(); }

ComputeThread::~ComputeThread() {
  {
    const QMutexLocker lock(&mutex_);
    quit_ = true;
    wake_.wakeOne();
  }
  wait();
}

void ComputeThread::submit(std::shared_ptr<ComputeRun> run) {
  const QMutexLocker lock(&mutex_);
  next_ = std::move(run);
  wake_.wakeOne();
}

void ComputeThread::run() {
  // The computation gives way to the window's thread, so the window answers
  // at once even while every core computes.
  platform::lowerThreadPriority();
  for (;;) {
    std::shared_ptr<ComputeRun> run;
    {
      QMutexLocker lock(&mutex_);
      while (!quit_ && next_ == nullptr) wake_.wait(&mutex_);
      if (quit_) return;
      run = std::move(next_);
    }
    run->execute();
    emit ended(run->number());
  }
}

}  // namespace ui
