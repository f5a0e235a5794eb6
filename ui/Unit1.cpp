#include "ui/Unit1.hpp"

#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPaintEvent>
#include <algorithm>
#include <array>
#include <exception>
#include <limits>
#include <filesystem>
#include <string>
#include <utility>

#include "numbertext/numbertext.hpp"
#include "plot/curve.hpp"
#include "plot/file_save.hpp"
#include "plot/plot_image.hpp"
#include "ui/info_texts.hpp"
#include "ui/message_boxes.hpp"

namespace {

// The client area must reach the lowest and rightmost components.
constexpr int kMinimumClientWidth = 1042;
constexpr int kMinimumClientHeight = 690;
// Larger than any screen, and a retained canvas of 256 MB at most: a resize
// to the window system's limit of 32767 x 32767 would take 4 GB twice over.
constexpr int kLargestClientSide = 8192;
constexpr QPoint kStoredPosition(166, 115);

const QRect kPlotRegion(plot::ImageLeft, plot::ImageTop, plot::ImageWidth, plot::ImageHeight);

// The bytes the system knows the chosen file by.
std::filesystem::path fileName(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent),
      canvas_(kMinimumClientWidth, kMinimumClientHeight),
      decimalSeparator_(numbertext::systemDecimalSeparator()),
      exportActions_(nullptr),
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

  // No length limit: a field takes whatever is typed or pasted, and the
  // conversion decides.
  for (QLineEdit* edit : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7}) {
    edit->setMaxLength(std::numeric_limits<int>::max());
  }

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
  drawn_.reset();
  exportActions_->setAvailable(false);
  runHandler([this] {
    drawEmptyPlot();
    commandPlot_.inputs = inputTexts();
    command_->compute(utf8Texts(commandPlot_.inputs), decimalSeparator_);
  });
}

void TForm1::drawEmptyPlot() { plot::drawPlotFrame(canvas_); }

std::array<QString, 5> TForm1::inputTexts() const {
  return {Edit1->text(), Edit2->text(), Edit3->text(), Edit4->text(), Edit5->text()};
}

std::array<std::string, 5> TForm1::utf8Texts(const std::array<QString, 5>& texts) {
  return {texts[0].toStdString(), texts[1].toStdString(), texts[2].toStdString(), texts[3].toStdString(),
          texts[4].toStdString()};
}

void TForm1::finishCommand(ui::ComputeRun& run) {
  runHandler([this, &run] {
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
    exportActions_->setAvailable(true);
  });
  emit commandEnded();
}

void TForm1::drawResult(const interference::TInterferenceCurve& curve) {
  plot::drawCurve(canvas_, curve);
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
  }
  QWidget::changeEvent(event);
}

void TForm1::closeEvent(QCloseEvent* event) {
  // Closing ends the program: the computation must not keep it alive.
  cancelComputation();
  QWidget::closeEvent(event);
}

void TForm1::contextMenuEvent(QContextMenuEvent* event) {
  if (plotAvailable() && kPlotRegion.contains(event->pos())) {
    exportActions_->showMenu(event->globalPos());
  } else {
    QWidget::contextMenuEvent(event);
  }
}
