#include "experiment/background_worker.hpp"

#include <exception>
#include <utility>
#include <variant>

#include "platform/exceptions.hpp"
#include "platform/thread_priority.hpp"

namespace experiment {

namespace {

WorkFailure::Kind kindOf(const std::exception& error) {
  if (dynamic_cast<const platform::EConvertError*>(&error) != nullptr) return WorkFailure::Kind::Conversion;
  if (dynamic_cast<const platform::EZeroDivide*>(&error) != nullptr) return WorkFailure::Kind::ZeroDivide;
  if (dynamic_cast<const platform::EInvalidOp*>(&error) != nullptr) return WorkFailure::Kind::InvalidOperation;
  if (dynamic_cast<const platform::EOverflow*>(&error) != nullptr) return WorkFailure::Kind::Overflow;
  return WorkFailure::Kind::Other;
}

}  // namespace

BackgroundWorker::BackgroundWorker(QObject* parent, Priority priority)
    : QObject(parent), priority_(priority), thread_([this] { loop(); }) {}

BackgroundWorker::~BackgroundWorker() {
  // Whoever owns the worker is going: nothing more reaches it.
  disconnect(this, nullptr, nullptr, nullptr);
  shutDown();
  thread_.join();
}

void BackgroundWorker::shutDown() {
  newest_ = ++requested_;
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    waiting_.reset();
    if (running_) running_->cancel();
  }
  wake_.notify_all();
}

bool BackgroundWorker::hasEnded() const {
  const std::lock_guard lock(mutex_);
  return ended_;
}

quint64 BackgroundWorker::request(Job job) {
  newest_ = ++requested_;
  {
    const std::lock_guard lock(mutex_);
    if (stopping_) return newest_;
    waiting_ = Pending{newest_, std::move(job)};
    if (running_) running_->cancel();
  }
  wake_.notify_all();
  return newest_;
}

void BackgroundWorker::cancel() {
  // A number no request carries: nothing delivered from now on is current.
  newest_ = ++requested_;
  const std::lock_guard lock(mutex_);
  waiting_.reset();
  if (running_) running_->cancel();
}

bool BackgroundWorker::busy() const {
  const std::lock_guard lock(mutex_);
  return waiting_.has_value() || running_ != nullptr;
}

double BackgroundWorker::progress() const {
  const std::lock_guard lock(mutex_);
  return running_ ? running_->progress() : 0.0;
}

void BackgroundWorker::loop() {
  // The computation gives way to the window's thread, so the window answers
  // at once even while every core computes.
  if (priority_ == Priority::Lowered) platform::lowerThreadPriority();
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || waiting_.has_value(); });
    if (stopping_) {
      ended_ = true;
      postLocked(Ended{});
      return;
    }
    const Pending pending = std::move(*waiting_);
    waiting_.reset();
    running_ = std::make_shared<exact::ComputeControl>();
    const std::shared_ptr<exact::ComputeControl> control = running_;
    lock.unlock();
    run(pending, *control);
    lock.lock();
    running_.reset();
    // Told under the lock, so busy() is false by the time the signal arrives.
    postLocked(Finished{pending.request});
  }
}

void BackgroundWorker::run(const Pending& pending, exact::ComputeControl& control) {
  WorkContext context(*this, pending.request, control);
  try {
    pending.job(context);
  } catch (const exact::ECancelled&) {
    // The cancel that was asked for, acknowledged.
  } catch (const std::exception& error) {
    post(WorkFailure{pending.request, kindOf(error), error.what()});
  }
}

void BackgroundWorker::post(const WorkResult& result) {
  const std::lock_guard lock(mutex_);
  postLocked(result);
}

void BackgroundWorker::post(const WorkFailure& failure) {
  const std::lock_guard lock(mutex_);
  postLocked(failure);
}

void BackgroundWorker::postLocked(Message message) {
  outbox_.push_back(std::move(message));
  // By name: the event carries no object of ours between the threads.
  QMetaObject::invokeMethod(this, "sendNext", Qt::QueuedConnection);
}

void BackgroundWorker::sendNext() {
  Message message;
  {
    const std::lock_guard lock(mutex_);
    if (outbox_.empty()) return;
    message = std::move(outbox_.front());
    outbox_.pop_front();
  }
  if (const auto* result = std::get_if<WorkResult>(&message)) {
    emit delivered(*result);
  } else if (const auto* failure = std::get_if<WorkFailure>(&message)) {
    emit failed(*failure);
  } else if (const auto* ended = std::get_if<Finished>(&message)) {
    emit finished(ended->request);
  } else {
    emit threadEnded();
  }
}

}  // namespace experiment
