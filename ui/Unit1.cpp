#include "ui/Unit1.hpp"

#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPaintEvent>
#include <algorithm>
#include <array>
#include <exception>
#include <filesystem>
#include <string>
#include <utility>

#include "numbertext/numbertext.hpp"
#include "plot/annotations.hpp"
#include "plot/curve.hpp"
#include "plot/file_save.hpp"
#include "plot/plot_image.hpp"
#include "ui/info_texts.hpp"
#include "ui/maxima_dialog.hpp"
#include "ui/message_boxes.hpp"

namespace {

// The client area must reach the lowest and rightmost components.
constexpr int kMinimumClientWidth = 1042;
constexpr int kMinimumClientHeight = 690;
// Larger than any screen, and a retained canvas of 256 MB at most: a resize
// to the window system's limit of 32767 x 32767 would take 4 GB twice over.
constexpr int kLargestClientSide = 8192;
constexpr QPoint kStoredPosition(166, 115);

// The demonstration settings of the info texts, written with a comma.
const std::array<std::array<QString, 5>, 3> kExamples = {{
    {"4", "0,25", "100", "1", "0,125"},
    {"2", "0,75", "1", "3,3", "0,01"},
    {"20", "0,7", "20", "0,1", "0,1"},
}};

// The bytes the system knows the chosen file by.
std::filesystem::path fileName(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent),
      canvas_(kMinimumClientWidth, kMinimumClientHeight),
      decimalSeparator_(numbertext::systemDecimalSeparator()),
      exportActions_(nullptr),
      plotActions_(nullptr),
      plotView_(nullptr),
      command_(nullptr) {
  setupUi(this);
  setMaximumSize(kLargestClientSide, kLargestClientSide);
  move(kStoredPosition);
  fitCanvas();

  // Labels take the size of their text, whatever the metrics of the font that
  // stands in for Arial.
  for (QLabel* label : findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) label->adjustSize();

  const std::array<std::pair<QPushButton*, void (TForm1::*)()>, 12> handlers = {{
      {Button1, &TForm1::Button1Click},
      {Button2, &TForm1::Button2Click},
      {Button3, &TForm1::Button3Click},
      {Button4, &TForm1::Button4Click},
      {Button5, &TForm1::Button5Click},
      {Button6, &TForm1::Button6Click},
      {Button7, &TForm1::Button7Click},
      {Button8, &TForm1::Button8Click},
      {Button9, &TForm1::Button9Click},
      {Button10, &TForm1::Button10Click},
      {Button11, &TForm1::Button11Click},
      {Button12, &TForm1::Button12Click},
  }};
  for (const auto& [button, handler] : handlers) {
    connect(button, &QPushButton::clicked, this, handler);
  }
  Button1->setFocus();

  exportActions_ = new ui::ExportActions(this, {[this] { copyPlot(); },
                                                [this](const QString& path) { savePlotImage(path); },
                                                [this](const QString& path) { saveValues(path); },
                                                [this](QPrinter& printer) { printPlot(printer); }});

  exportActions_->addAction(QStringLiteral("Wellenfeld und Zeiger …"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W),
                            [this] { showFieldWindow(); });

  plotActions_ = new ui::PlotActions(
      this, {[this](bool on) { setLayer(&plot::PlotLayers::intensity, on); },
             [this](bool on) { setLayer(&plot::PlotLayers::gratingMarkers, on); }, [this] { keepCurve(); },
             [this] { dropKeptCurves(); }, [this] { showMaximaTable(); }, [this](int example) { runExample(example); }});
  plotView_ = new ui::PlotView(this);
  plotView_->setDecimalSeparator(decimalSeparator_);
  plotView_->setMenuActions(exportActions_->actions() + QList<QAction*>{nullptr} + plotActions_->menuEntries());
  connect(plotView_, &ui::PlotView::pointChosen, this, &TForm1::pointChosen);

  command_ = new ui::BackgroundCommand(this, {Button1, Edit1, Edit2, Edit3, Edit4, Edit5},
                                       [this](ui::ComputeRun& run) { finishCommand(run); });
}

void TForm1::runHandler(const std::function<void()>& work) {
  try {
    work();
  } catch (const std::exception& error) {
    // Show what was drawn up to the failure before the box takes the input.
    update();
    ui::showErrorBox(this, error);
  }
  update();
}

void TForm1::Button1Click() {
  // Button1 is disabled while a command computes; a call from code is ignored as well.
  if (computing()) return;
  // The field of the old curve is of no use any more.
  if (fieldWindow_ != nullptr) fieldWindow_->cancelComputation();
  drawn_.reset();
  exportActions_->setAvailable(false);
  plotActions_->setCurveAvailable(false);
  plotView_->clearCurve();
  runHandler([this] {
    drawEmptyPlot();
    commandPlot_.inputs = inputTexts();
    command_->compute(commandPlot_.inputs, decimalSeparator_);
  });
}

void TForm1::drawEmptyPlot() { plot::drawPlotFrame(canvas_); }

std::array<QString, 5> TForm1::inputTexts() const {
  return {Edit1->text(), Edit2->text(), Edit3->text(), Edit4->text(), Edit5->text()};
}

void TForm1::finishCommand(ui::ComputeRun& run) {
  bool drawn = false;
  runHandler([this, &run, &drawn] {
    try {
      const interference::TInterferenceCurve curve = run.result();
      commandPlot_.input = run.input();
      drawResult(curve);
      showResult(curve);
      commandPlot_.curve = curve;
    } catch (const interference::ECancelled&) {
      // The user's own choice: the empty rectangle stays, and no box.
      return;
    }
    commandPlot_.graphHeight = Edit6->text();
    commandPlot_.graphWidth = Edit7->text();
    drawn_ = commandPlot_;
    drawn = true;
  });
  if (drawn) {
    exportActions_->setAvailable(true);
    plotActions_->setCurveAvailable(true);
    plotView_->setCurve(drawn_->input, drawn_->curve);
    plotView_->setAvoid(plot::annotationBox(drawn_->inputs, layers_, drawn_->input));
    if (fieldWindow_ != nullptr) fieldWindow_->showCurve(drawn_->input, drawn_->curve);
    emit curveDrawn();
  }
  emit commandEnded();
}

void TForm1::drawResult(const interference::TInterferenceCurve& curve) {
  plot::drawPlot(canvas_, commandPlot_.input, commandPlot_.inputs, curve, layers_);
}

void TForm1::redrawPlot() {
  if (!plotAvailable()) return;
  runHandler([this] {
    // Everything the last drawing put on the canvas goes, the curve's line
    // above or below the rectangle included.
    canvas_.image().fill(Qt::transparent);
    plot::drawPlot(canvas_, drawn_->input, drawn_->inputs, drawn_->curve, layers_);
  });
  plotView_->setAvoid(plot::annotationBox(drawn_->inputs, layers_, drawn_->input));
}

void TForm1::setLayer(bool plot::PlotLayers::*layer, bool on) {
  layers_.*layer = on;
  redrawPlot();
}

void TForm1::keepCurve() {
  if (!plotAvailable()) return;
  layers_.keep(drawn_->inputs, drawn_->curve);
  plotActions_->setKeptAvailable(true);
  redrawPlot();
}

void TForm1::dropKeptCurves() {
  layers_.kept.clear();
  plotActions_->setKeptAvailable(false);
  redrawPlot();
}

void TForm1::showMaximaTable() {
  if (!plotAvailable()) return;
  ui::MaximaDialog dialog(this, drawn_->input, drawn_->curve, decimalSeparator_);
  dialog.exec();
}

void TForm1::runExample(int example) {
  if (computing()) return;
  ui::TextField* const edits[] = {Edit1, Edit2, Edit3, Edit4, Edit5};
  const QString separator = QString::fromUcs4(&decimalSeparator_, 1);
  for (int i = 0; i < 5; ++i) {
    edits[i]->setText(QString(kExamples[static_cast<std::size_t>(example)][static_cast<std::size_t>(i)])
                          .replace(u',', separator));
  }
  Button1Click();
}

void TForm1::showResult(const interference::TInterferenceCurve& curve) {
  Edit6->setText(QString::fromStdString(numbertext::formatNumber(curve.GraphHeight, decimalSeparator_)));
  Edit7->setText(QString::fromStdString(numbertext::formatNumber(curve.GraphWidth, decimalSeparator_)));
}

void TForm1::copyPlot() {
  if (plotAvailable()) QGuiApplication::clipboard()->setImage(plot::plotImage(canvas_));
}

void TForm1::savePlotImage(const QString& path) {
  if (plotAvailable()) runHandler([this, &path] { plot::savePng(plot::plotImage(canvas_), fileName(path)); });
}

void TForm1::saveValues(const QString& path) {
  if (plotAvailable()) runHandler([this, &path] { plot::saveText(ui::valuesText(*drawn_), fileName(path)); });
}

void TForm1::printPlot(QPrinter& printer) {
  if (plotAvailable()) runHandler([this, &printer] { ui::printPlot(printer, plot::plotImage(canvas_), *drawn_); });
}

void TForm1::showFieldWindow() {
  if (!plotAvailable()) return;
  if (fieldWindow_ == nullptr) {
    fieldWindow_ = new ui::FieldWindow(this);
    fieldWindow_->showCurve(drawn_->input, drawn_->curve);
    // The phasors follow the plot's cursor as it moves; they start where the
    // cursor stands, or at the curve's highest point while it stands nowhere,
    // and a curve going away leaves them where they are.
    if (chosenPoint() >= 0) fieldWindow_->setChosenPoint(chosenPoint());
    connect(this, &TForm1::pointChosen, fieldWindow_, [this](int k) {
      if (k >= 0) fieldWindow_->setChosenPoint(k);
    });
  }
  fieldWindow_->show();
  fieldWindow_->raise();
  fieldWindow_->activateWindow();
}

void TForm1::showInfo(int buttonNumber) {
  runHandler([this, buttonNumber] { ui::showInfoBox(this, ui::infoMessage(buttonNumber)); });
}

void TForm1::Button2Click() { showInfo(2); }
void TForm1::Button3Click() { showInfo(3); }
void TForm1::Button4Click() { showInfo(4); }
void TForm1::Button5Click() { showInfo(5); }
void TForm1::Button6Click() { showInfo(6); }
void TForm1::Button7Click() { showInfo(7); }
void TForm1::Button8Click() { showInfo(8); }
void TForm1::Button9Click() { showInfo(9); }
void TForm1::Button10Click() { showInfo(10); }
void TForm1::Button11Click() { showInfo(11); }
void TForm1::Button12Click() { showInfo(12); }

void TForm1::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.drawImage(event->rect(), canvas_.image(), event->rect());
}

void TForm1::fitCanvas() {
  // Never below the minimum client area, so the plot survives a window made
  // smaller for a while. Without memory for a larger canvas the old one
  // stays, and what lies beyond it shows the window's background.
  canvas_.resize(std::max(width(), kMinimumClientWidth), std::max(height(), kMinimumClientHeight));
}

void TForm1::resizeEvent(QResizeEvent* event) {
  fitCanvas();
  QWidget::resizeEvent(event);
}

void TForm1::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) {
    decimalSeparator_ = numbertext::systemDecimalSeparator();
    plotView_->setDecimalSeparator(decimalSeparator_);
  }
  QWidget::changeEvent(event);
}

void TForm1::closeEvent(QCloseEvent* event) {
  // Closing ends the program: the computation must not keep it alive.
  cancelComputation();
  if (fieldWindow_ != nullptr) fieldWindow_->close();
  QWidget::closeEvent(event);
}
