#include "ui/background_command.hpp"

#include <QShortcut>
#include <QWidget>
#include <utility>

#include "ui/progress_panel.hpp"

namespace ui {

namespace {

// About 20 updates of the bar a second.
constexpr int kProgressIntervalMs = 50;

}  // namespace

BackgroundCommand::BackgroundCommand(QWidget* window, std::vector<QWidget*> disabledWhileRunning,
                                     experiment::ExperimentModel* model)
    : QObject(window),
      window_(window),
      model_(model),
      disabledWhileRunning_(std::move(disabledWhileRunning)),
      panel_(new ProgressPanel(window)),
      escape_(new QShortcut(QKeySequence(Qt::Key_Escape), window, this, &BackgroundCommand::cancel)) {
  escape_->setEnabled(false);
  connect(panel_, &ProgressPanel::cancelRequested, this, &BackgroundCommand::cancel);
  connect(model_, &experiment::ExperimentModel::commandComputed, this, &BackgroundCommand::arrived);
  connect(model_, &experiment::ExperimentModel::commandFailed, this, &BackgroundCommand::workFailed);
  panelDelay_.setSingleShot(true);
  panelDelay_.setInterval(kPanelDelayMs);
  connect(&panelDelay_, &QTimer::timeout, this, &BackgroundCommand::showPanel);
  progressTimer_.setInterval(kProgressIntervalMs);
  connect(&progressTimer_, &QTimer::timeout, this, &BackgroundCommand::showProgress);
}

void BackgroundCommand::compute(const std::array<QString, 5>& texts, char32_t separator) {
  if (running_) return;
  running_ = true;
  model_->computeCommand(texts, separator);
  escape_->setEnabled(true);
  panelDelay_.start();
}

void BackgroundCommand::cancel() {
  if (!running_) return;
  // The computation stops within about a millisecond; nobody waits for it,
  // and what it might still hand over is no longer current.
  model_->cancelCommand();
  end();
  emit cancelled();
}

void BackgroundCommand::arrived(const experiment::ComputedCurve& result) {
  if (!running_) return;
  end();
  emit computed(result);
}

void BackgroundCommand::workFailed(const experiment::WorkFailure& failure) {
  if (!running_) return;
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
  if (running_) panel_->setProgress(model_->commandProgress());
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
