#include "cli/progress_line.hpp"

#include <cmath>
#include <ostream>

namespace cli {

namespace {

// Often enough to look alive, rarely enough to cost nothing.
constexpr std::chrono::milliseconds kInterval{250};

}  // namespace

ProgressLine::ProgressLine(std::ostream& err, bool terminal, std::chrono::milliseconds delay) : err_(err) {
  if (!terminal) return;
  thread_ = std::thread([this, delay] {
    std::unique_lock lock(mutex_);
    if (wake_.wait_for(lock, delay, [this] { return stopped_; })) return;
    do {
      show();
    } while (!wake_.wait_for(lock, kInterval, [this] { return stopped_; }));
  });
}

ProgressLine::~ProgressLine() {
  if (!thread_.joinable()) return;
  {
    const std::lock_guard lock(mutex_);
    stopped_ = true;
  }
  wake_.notify_one();
  thread_.join();
  // Back to the start of the line, erased to its end.
  if (shown_) err_ << "\r\x1b[K" << std::flush;
}

void ProgressLine::follow(const exact::ComputeControl* control, std::string what) {
  const std::lock_guard lock(mutex_);
  control_ = control;
  what_ = std::move(what);
}

void ProgressLine::show() {
  if (control_ == nullptr) return;
  const int percent = static_cast<int>(std::floor(100 * control_->progress()));
  err_ << "\r\x1b[K" << what_ << ": " << percent << " %" << std::flush;
  shown_ = true;
}

}  // namespace cli
