#include "ui/compute_thread.hpp"

#include <sys/resource.h>
#include <unistd.h>

#include <utility>

namespace ui {

namespace {

constexpr int kComputeNiceness = 5;

}  // namespace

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
  // The computation and the helper threads it starts (which inherit this)
  // give way to the window's thread, so the window answers at once even
  // while every core computes.
  ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), kComputeNiceness);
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
