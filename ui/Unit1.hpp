#pragma once

// The program's only window: five input fields, the command "Rechne und
// zeichne!" that computes and plots the interference curve, two output fields
// and eleven buttons with explanation texts. The layout lives in Unit1.ui; the
// 36 components are public members named as there (Form1.Button1, Form1.Edit7).
//
// Every handler catches what its work throws and shows it in the error box, so
// no exception ever crosses the event loop; what was drawn before the failure
// stays drawn, and the output fields keep their texts.
//
//   TForm1 Form1;                          -> Edit1..Edit5 "4", "0,25", "100", "1",
//                                             "0,125"; Edit6, Edit7 empty; no plot
//   Form1.Button1Click()  (comma locale)   -> then, through the event loop: plot
//                                             drawn; Edit6 "3,98668081396752",
//                                             Edit7 "80"
//   Edit1 emptied, Form1.Button1Click()    -> empty plot rectangle, then the error
//                                             box "'' ist kein gültiger Integerwert."
//
// The command's reading and computing run on a thread of their own, so the
// window never waits for them: Button1Click draws the empty rectangle and
// returns, and the curve or the error box follows through the event loop as
// soon as it is there (a few milliseconds for the demonstration inputs), then
// commandEnded(). A command not done within about 200 ms shows a progress bar
// with "Abbrechen" over the middle of the plot, and Edit1..Edit5 and Button1
// are disabled until it ends; Escape cancels from the start.
//   Edit1 "2000000000", Form1.Button1Click()  -> returns at once, computing()
//   Form1.cancelComputation()                 -> empty rectangle, Edit6 and Edit7
//                                                unchanged, no box, all enabled
//
// Once a curve is drawn it can be copied, saved, saved as values and printed,
// from the context menu on the plot or by Ctrl+C, Ctrl+S and Ctrl+P; the next
// command takes that away until it draws a curve itself.
//
// "Wellenfeld und Zeiger …" in the same menu, or Ctrl+Shift+W, opens the
// window "Wellenfeld" with the field, the phasors and the screen picture of the
// drawn curve; it follows every curve drawn after it.
//
// Over the plot a cursor reads the curve (ui::PlotView), and the context menu
// adds the intensity view, the grating formula's markers, kept curves for
// comparison, the maxima table and the three demonstration settings
// (ui::PlotActions). With none of them chosen the plot is drawn exactly as
// without them; what they add to the plot is in copies, files and prints, the
// cursor and its readout never are.

#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "interference/interference.hpp"
#include "plot/annotations.hpp"
#include "plot/canvas.hpp"
#include "ui/background_command.hpp"
#include "ui/export_actions.hpp"
#include "ui/field_window.hpp"
#include "ui/plot_actions.hpp"
#include "ui/plot_export.hpp"
#include "ui/plot_view.hpp"
#include "ui_Unit1.h"

class QPrinter;

class TForm1 : public QWidget, public Ui::TForm1 {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);

  // True from Button1Click until its curve is drawn or its error box is
  // shown; Button1Click does nothing meanwhile.
  bool computing() const { return command_->running(); }
  // Stops the running computation: as if the command had not been given,
  // apart from the empty plot rectangle it drew.
  void cancelComputation() { command_->cancel(); }

  // The exports of the drawn curve, as the context menu runs them once the
  // user has chosen a file or printer. They do nothing while no curve is
  // drawn; a failure shows the error box, and a failed save leaves no file.
  bool plotAvailable() const { return drawn_.has_value(); }

  // The retained drawing follows the window's size, but never drops below the
  // minimum client area (1042 x 690); the window grows to 8192 x 8192 at most.
  QSize retainedCanvasSize() const { return canvas_.image().size(); }
  void copyPlot();
  void savePlotImage(const QString& path);
  void saveValues(const QString& path);
  void printPlot(QPrinter& printer);

  // The curve on the screen with everything it was computed from; empty while
  // none is drawn. curveDrawn() tells when it changes to a new curve.
  const std::optional<ui::DrawnPlot>& drawnPlot() const { return drawn_; }
  // The plot point the cursor stands on (0..638), -1 when none.
  int chosenPoint() const { return plotView_->chosenPoint(); }
  ui::PlotView* plotView() const { return plotView_; }
  const plot::PlotLayers& plotLayers() const { return layers_; }

  // The "Wellenfeld" window, opened with the drawn curve; null until first
  // opened. It shows the phasors at the point the plot's cursor chooses.
  void showFieldWindow();
  ui::FieldWindow* fieldWindow() const { return fieldWindow_; }

 signals:
  // The cursor moved to plot point k by pointer or keys; -1 when the curve went away.
  void pointChosen(int k);
  // A command has drawn a new curve (not a redraw of the same one in another view).
  void curveDrawn();
  // A command has ended: its curve drawn, its error box closed, or cancelled.
  void commandEnded();

 public slots:
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Button5Click();
  void Button6Click();
  void Button7Click();
  void Button8Click();
  void Button9Click();
  void Button10Click();
  void Button11Click();
  void Button12Click();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Runs one handler's work; an exception ends it and is shown in the error box.
  void runHandler(const std::function<void()>& work);
  void showInfo(int buttonNumber);
  // Sizes the retained canvas to the window.
  void fitCanvas();

  // The steps of the compute-and-draw command, in the order they run.
  void drawEmptyPlot();
  std::array<QString, 5> inputTexts() const;
  void drawResult(const interference::TInterferenceCurve& curve);
  void showResult(const interference::TInterferenceCurve& curve);
  // Draws, fills Edit6 and Edit7, and keeps what the exports need; a
  // cancelled computation leaves everything as it is.
  void finishCommand(ui::ComputeRun& run);

  // The drawn curve again, after the layers changed.
  void redrawPlot();
  void setLayer(bool plot::PlotLayers::*layer, bool on);
  void keepCurve();
  void dropKeptCurves();
  void showMaximaTable();
  void runExample(int example);

  // What the command has drawn; repainted whenever the window needs it, so a
  // box or window covering the plot does not erase it.
  plot::Canvas canvas_;
  char32_t decimalSeparator_;

  // The command's inputs while it computes; with its curve once it is drawn.
  ui::DrawnPlot commandPlot_{};
  std::optional<ui::DrawnPlot> drawn_;
  ui::ExportActions* exportActions_;
  plot::PlotLayers layers_;
  ui::PlotActions* plotActions_;
  ui::PlotView* plotView_;
  // Owned by the window as its child: destroyed, and so cancelled and joined,
  // with the window.
  ui::BackgroundCommand* command_;
  ui::FieldWindow* fieldWindow_ = nullptr;
};
