#pragma once

// The computation of a compute-and-draw command, which may outlast the click.
// A computation done within about 200 ms ends inside compute(), as if it had
// run on the spot; a longer one goes on in a thread of its own while the window
// answers: a progress panel covers the middle of the plot, Escape and its
// "Abbrechen" button cancel, and the given widgets are disabled until it ends.
//
//   BackgroundCommand command(&window, {Button1, Edit1, ...}, finish);
//   command.compute({4, 0.25, 100, 1, 0.125})  -> finish(run) before returning
//   command.compute({2000000000, ...})         -> returns at once, running();
//                                                 finish(run) once it ends
//   command.cancel()                           -> ends it within milliseconds;
//                                                 finish(run), whose result()
//                                                 throws interference::ECancelled
//   ~BackgroundCommand()                       -> cancels and joins, promptly
//
// finish sees the widgets enabled again and decides what to show; what it
// throws when called inside compute() passes out of compute().

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "interference/interference.hpp"
#include "ui/compute_run.hpp"

class QShortcut;
class QWidget;

namespace ui {

class ProgressPanel;

class BackgroundCommand : public QObject {
  Q_OBJECT

 public:
  using Finish = std::function<void(ComputeRun& run)>;

  BackgroundCommand(QWidget* window, std::vector<QWidget*> disabledWhileRunning, Finish finish);
  ~BackgroundCommand() override;

  void compute(const interference::TWaveInput& input);
  bool running() const { return run_ != nullptr; }
  void cancel();

  ProgressPanel* panel() const { return panel_; }

 private:
  void poll();
  void setRunning(bool running);

  QWidget* window_;
  std::vector<QWidget*> disabledWhileRunning_;
  Finish finish_;
  ProgressPanel* panel_;
  QShortcut* escape_;
  QTimer timer_;
  QPointer<QWidget> focusBeforeRun_;
  std::unique_ptr<ComputeRun> run_;
};

}  // namespace ui
