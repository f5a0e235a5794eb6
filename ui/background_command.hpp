#pragma once

// The work of a compute-and-draw command, which may outlast the click: the
// five texts are read and the curve computed on a worker of its own
// (ui::BackgroundWorker), so the event loop never waits for them. The result
// comes back through the event loop as soon as it is there (the demonstration
// inputs within a few milliseconds). Only a command that takes longer than a
// moment shows a progress panel over the middle of the plot, with
// "Abbrechen", and disables the given widgets until it ends; Escape cancels
// from the start.
//
//   BackgroundCommand command(&window, {Button1, Edit1, ...});
//   command.compute(texts, U',')   -> returns at once, running(); later exactly
//                                     one of computed(curve) and failed(failure)
//   command.compute({"2000000000", ...}) -> the panel after kPanelDelayMs
//   command.cancel()               -> ends it at once, without waiting for the
//                                     computation: cancelled()
//   ~BackgroundCommand()           -> cancels and joins, promptly
//
// Each of the three signals finds running() false and the widgets enabled
// again; the receiver decides what to show.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <array>
#include <vector>

#include "interference/interference.hpp"
#include "ui/background_worker.hpp"

class QShortcut;
class QWidget;

namespace ui {

class ProgressPanel;

// Commands that end within this time never show the panel, so the
// demonstration inputs draw without any flicker.
inline constexpr int kPanelDelayMs = 200;

// A command's numbers as read from the texts, and their curve.
struct ComputedCurve {
  interference::TWaveInput input;
  interference::TInterferenceCurve curve;
};

class BackgroundCommand : public QObject {
  Q_OBJECT

 public:
  BackgroundCommand(QWidget* window, std::vector<QWidget*> disabledWhileRunning);

  // Reads the five texts and computes their curve; does nothing while a
  // command is running.
  void compute(const std::array<QString, 5>& texts, char32_t separator);
  bool running() const { return running_; }
  void cancel();

  ProgressPanel* panel() const { return panel_; }

 signals:
  void computed(const ui::ComputedCurve& result);
  // What reading or computing threw.
  void failed(const ui::WorkFailure& failure);
  void cancelled();

 private:
  void arrived(const WorkResult& result);
  void workFailed(const WorkFailure& failure);
  void showPanel();
  void showProgress();
  void end();

  QWidget* window_;
  std::vector<QWidget*> disabledWhileRunning_;
  ProgressPanel* panel_;
  QShortcut* escape_;
  QTimer panelDelay_;
  QTimer progressTimer_;
  QPointer<QWidget> focusBeforePanel_;
  bool running_ = false;
  // Last: joined before anything its signals reach is gone.
  BackgroundWorker worker_;
};

}  // namespace ui
