#include "ui/background_command.hpp"

#include <QShortcut>
#include <QWidget>
#include <utility>

#include "curvetext/inputs.hpp"
#include "ui/progress_panel.hpp"

namespace ui {

namespace {

// About 20 updates of the bar a second.
constexpr int kProgressIntervalMs = 50;

}  // namespace

BackgroundCommand::BackgroundCommand(QWidget* window, std::vector<QWidget*> disabledWhileRunning)
    : QObject(window),
      window_(window),
      disabledWhileRunning_(std::move(disabledWhileRunning)),
      panel_(new ProgressPanel(window)),
      escape_(new QShortcut(QKeySequence(Qt::Key_Escape), window, this, &BackgroundCommand::cancel)),
      worker_(this) {
  escape_->setEnabled(false);
  connect(panel_, &ProgressPanel::cancelRequested, this, &BackgroundCommand::cancel);
  connect(&worker_, &BackgroundWorker::delivered, this, &BackgroundCommand::arrived);
  connect(&worker_, &BackgroundWorker::failed, this, &BackgroundCommand::workFailed);
  panelDelay_.setSingleShot(true);
  panelDelay_.setInterval(kPanelDelayMs);
  connect(&panelDelay_, &QTimer::timeout, this, &BackgroundCommand::showPanel);
  progressTimer_.setInterval(kProgressIntervalMs);
  connect(&progressTimer_, &QTimer::timeout, this, &BackgroundCommand::showProgress);
}

void BackgroundCommand::compute(const std::array<QString, 5>& texts, char32_t separator) {
  if (running_) return;
  running_ = true;
  // The texts are read into numbers on the worker, so even a field of a
  // million characters costs the window nothing.
  const std::array<std::string, 5> bytes = {texts[0].toStdString(), texts[1].toStdString(), texts[2].toStdString(),
                                            texts[3].toStdString(), texts[4].toStdString()};
  worker_.request([bytes, separator](WorkContext& work) {
    ComputedCurve result{};
    result.input =
        curvetext::parseWaveInput({bytes[0], bytes[1], bytes[2], bytes[3], bytes[4]}, separator);
    result.curve = interference::ComputeCurve(result.input, &work.control());
    work.deliver(result);
  });
  escape_->setEnabled(true);
  panelDelay_.start();
}

void BackgroundCommand::cancel() {
  if (!running_) return;
  // The computation stops within about a millisecond; nobody waits for it,
  // and what it might still hand over is no longer current.
  worker_.cancel();
  end();
  emit cancelled();
}

void BackgroundCommand::arrived(const WorkResult& result) {
  if (!running_ || !worker_.isCurrent(result.request())) return;
  end();
  emit computed(result.value<ComputedCurve>());
}

void BackgroundCommand::workFailed(const WorkFailure& failure) {
  if (!running_ || !worker_.isCurrent(failure.request)) return;
  end();
  emit failed(failure);
}

void BackgroundCommand::showPanel() {
  if (!running_) return;
  focusBeforePanel_ = window_->focusWidget();
  for (QWidget* widget : disabledWhileRunning_) widget->setEnabled(false);
  showProgress();
  panel_->show();
  panel_->raise();
  progressTimer_.start();
}

void BackgroundCommand::showProgress() {
  if (running_) panel_->setProgress(worker_.progress());
}

void BackgroundCommand::end() {
  running_ = false;
  panelDelay_.stop();
  progressTimer_.stop();
  escape_->setEnabled(false);
  if (panel_->isVisible()) {
    panel_->hide();
    panel_->setProgress(0);
    for (QWidget* widget : disabledWhileRunning_) widget->setEnabled(true);
    if (focusBeforePanel_ != nullptr && focusBeforePanel_->isEnabled()) focusBeforePanel_->setFocus();
  }
}

}  // namespace ui
