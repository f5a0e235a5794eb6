#include "ui/background_command.hpp"

#include <QShortcut>
#include <QWidget>
#include <chrono>
#include <utility>

#include "ui/progress_panel.hpp"

namespace ui {

namespace {

// Commands done within this time finish as if computed on the spot: short
// enough not to feel like a hang, long enough for every demonstration input.
constexpr std::chrono::milliseconds kSynchronousWait(200);
// About 20 updates of the bar a second.
constexpr int kPollInterval = 50;
// A cancelled computation stops within a few milliseconds; waiting for it
// re-enables the window at once instead of at the next timer tick.
constexpr std::chrono::milliseconds kCancelWait(1000);

}  // namespace

BackgroundCommand::BackgroundCommand(QWidget* window, std::vector<QWidget*> disabledWhileRunning, Finish finish)
    : QObject(window),
      window_(window),
      disabledWhileRunning_(std::move(disabledWhileRunning)),
      finish_(std::move(finish)),
      panel_(new ProgressPanel(window)),
      escape_(new QShortcut(QKeySequence(Qt::Key_Escape), window, this, &BackgroundCommand::cancel)) {
  escape_->setEnabled(false);
  connect(panel_, &ProgressPanel::cancelRequested, this, &BackgroundCommand::cancel);
  timer_.setInterval(kPollInterval);
  connect(&timer_, &QTimer::timeout, this, &BackgroundCommand::poll);
}

BackgroundCommand::~BackgroundCommand() { run_.reset(); }

void BackgroundCommand::compute(const interference::TWaveInput& input) {
  if (running()) return;
  auto run = std::make_unique<ComputeRun>(input);
  if (run->waitFor(kSynchronousWait)) {
    finish_(*run);
    return;
  }
  run_ = std::move(run);
  focusBeforeRun_ = window_->focusWidget();
  setRunning(true);
  timer_.start();
}

void BackgroundCommand::cancel() {
  if (!running()) return;
  run_->cancel();
  run_->waitFor(kCancelWait);
  poll();
}

void BackgroundCommand::poll() {
  if (!running()) return;
  panel_->setProgress(run_->progress());
  if (!run_->finished()) return;

  // Taken out first: finish may open a box whose event loop polls again.
  const std::unique_ptr<ComputeRun> run = std::move(run_);
  timer_.stop();
  setRunning(false);
  if (focusBeforeRun_ != nullptr && focusBeforeRun_->isEnabled()) focusBeforeRun_->setFocus();
  finish_(*run);
}

void BackgroundCommand::setRunning(bool running) {
  for (QWidget* widget : disabledWhileRunning_) widget->setEnabled(!running);
  escape_->setEnabled(running);
  if (running) {
    panel_->setProgress(0);
    panel_->show();
    panel_->raise();
  } else {
    panel_->hide();
  }
}

}  // namespace ui
