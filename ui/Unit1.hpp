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
//   Form1.Button1Click()  (comma locale)   -> plot drawn; Edit6 "3,98668081396752",
//                                             Edit7 "80"
//   Edit1 emptied, Form1.Button1Click()    -> empty plot rectangle, then the error
//                                             box "'' ist kein gültiger Integerwert."

#include <QWidget>
#include <functional>

#include "interference/interference.hpp"
#include "plot/canvas.hpp"
#include "ui_Unit1.h"

class TForm1 : public QWidget, public Ui::TForm1 {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);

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

 private:
  // Runs one handler's work; an exception ends it and is shown in the error box.
  void runHandler(const std::function<void()>& work);
  void showInfo(int buttonNumber);

  // The steps of the compute-and-draw command, in the order they run.
  void drawEmptyPlot();
  interference::TWaveInput readInput() const;
  void drawResult(const interference::TInterferenceCurve& curve);
  void showResult(const interference::TInterferenceCurve& curve);

  // What the command has drawn; repainted whenever the window needs it, so a
  // box or window covering the plot does not erase it.
  plot::Canvas canvas_;
  char32_t decimalSeparator_;
};
