#pragma once

// The work of a compute-and-draw command, which may outlast the click. It
// always runs on the window's computing thread, so the event loop never waits
// for it: a result comes back through the event loop as soon as it is there
// (the demonstration inputs within a few milliseconds). Only a command that
// takes longer than a moment shows a progress panel over the middle of the
// plot, with "Abbrechen", and disables the given widgets until it ends; Escape
// cancels from the start.
//
//   BackgroundCommand command(&window, {Button1, Edit1, ...}, finish);
//   command.compute(texts, U',')   -> returns at once, running();
//                                     finish(run) once the run has ended
//   command.compute({"2000000000", ...}) -> the panel after about 200 ms
//   command.cancel()               -> ends it within milliseconds: finish(run),
//                                     whose result() throws interference::ECancelled
//   ~BackgroundCommand()           -> cancels and joins, promptly
//
// finish sees running() false and the widgets enabled again, and decides what
// to show.

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "ui/compute_run.hpp"

class QShortcut;
class QWidget;

namespace ui {

class ComputeThread;
class ProgressPanel;

class BackgroundCommand : public QObject {
  Q_OBJECT

 public:
  using Finish = std::function<void(ComputeRun& run)>;

  BackgroundCommand(QWidget* window, std::vector<QWidget*> disabledWhileRunning, Finish finish);
  ~BackgroundCommand() override;

  // Reads the five texts and computes their curve; does nothing while a
  // command is running.
  void compute(std::array<QString, 5> texts, char32_t separator);
  bool running() const { return run_ != nullptr; }
  void cancel();

  ProgressPanel* panel() const { return panel_; }

 private:
  void ended(quint64 number);
  void showPanel();
  void showProgress();
  void end();

  QWidget* window_;
  std::vector<QWidget*> disabledWhileRunning_;
  Finish finish_;
  ProgressPanel* panel_;
  QShortcut* escape_;
  QTimer panelDelay_;
  QTimer progressTimer_;
  QPointer<QWidget> focusBeforePanel_;
  std::shared_ptr<ComputeRun> run_;
  quint64 runsStarted_ = 0;
  // Joined when the command is destroyed, after its run was cancelled.
  ComputeThread* thread_;
};

}  // namespace ui
