#include "ui/background_command.hpp"

#include <QShortcut>
#include <QWidget>
#include <chrono>
#include <utility>

#include "ui/compute_thread.hpp"
#include "ui/progress_panel.hpp"

namespace ui {

namespace {

// Commands that end within this time never show the panel, so the
// demonstration inputs draw without any flicker.
constexpr int kPanelDelayMs = 200;
// About 20 updates of the bar a second.
constexpr int kProgressIntervalMs = 50;
// A cancelled computation stops within a few milliseconds; waiting for it
// re-enables the window at once instead of at the next event.
constexpr std::chrono::milliseconds kCancelWait(1000);

}  // namespace

BackgroundCommand::BackgroundCommand(QWidget* window, std::vector<QWidget*> disabledWhileRunning, Finish finish)
    : QObject(window),
      window_(window),
      disabledWhileRunning_(std::move(disabledWhileRunning)),
      finish_(std::move(finish)),
      panel_(new ProgressPanel(window)),
      escape_(new QShortcut(QKeySequence(Qt::Key_Escape), window, this, &BackgroundCommand::cancel)),
      thread_(new ComputeThread(this)) {
  escape_->setEnabled(false);
  connect(panel_, &ProgressPanel::cancelRequested, this, &BackgroundCommand::cancel);
  connect(thread_, &ComputeThread::ended, this, &BackgroundCommand::ended);
  panelDelay_.setSingleShot(true);
  panelDelay_.setInterval(kPanelDelayMs);
  connect(&panelDelay_, &QTimer::timeout, this, &BackgroundCommand::showPanel);
  progressTimer_.setInterval(kProgressIntervalMs);
  connect(&progressTimer_, &QTimer::timeout, this, &BackgroundCommand::showProgress);
}

BackgroundCommand::~BackgroundCommand() {
  if (run_ != nullptr) run_->cancel();
  // Joined here, while this object is whole: the run's last signal then
  // finds nobody listening.
  disconnect(thread_, nullptr, this, nullptr);
  delete thread_;
}

void BackgroundCommand::compute(std::array<QString, 5> texts, char32_t separator) {
  if (running()) return;
  run_ = std::make_shared<ComputeRun>(++runsStarted_, std::move(texts), separator);
  escape_->setEnabled(true);
  panelDelay_.start();
  thread_->submit(run_);
}

void BackgroundCommand::cancel() {
  if (!running()) return;
  run_->cancel();
  if (run_->waitFor(kCancelWait)) end();
}

void BackgroundCommand::ended(quint64 number) {
  // A cancelled run has been ended already, and its signal may come after.
  if (running() && run_->number() == number) end();
}

void BackgroundCommand::showPanel() {
  if (!running()) return;
  focusBeforePanel_ = window_->focusWidget();
  for (QWidget* widget : disabledWhileRunning_) widget->setEnabled(false);
  showProgress();
  panel_->show();
  panel_->raise();
  progressTimer_.start();
}

void BackgroundCommand::showProgress() {
  if (running()) panel_->setProgress(run_->progress());
}

void BackgroundCommand::end() {
  // Taken out first: finish may open a box whose event loop delivers more events.
  const std::shared_ptr<ComputeRun> run = std::move(run_);
  panelDelay_.stop();
  progressTimer_.stop();
  escape_->setEnabled(false);
  if (panel_->isVisible()) {
    panel_->hide();
    panel_->setProgress(0);
    for (QWidget* widget : disabledWhileRunning_) widget->setEnabled(true);
    if (focusBeforePanel_ != nullptr && focusBeforePanel_->isEnabled()) focusBeforePanel_->setFocus();
  }
  finish_(*run);
}

}  // namespace ui
