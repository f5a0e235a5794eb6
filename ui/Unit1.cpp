#include "ui/Unit1.hpp"

#include <QLabel>
#include <QPainter>
#include <QPaintEvent>
#include <array>
#include <exception>
#include <string>
#include <utility>

#include "numbertext/numbertext.hpp"
#include "numbertext/wave_input.hpp"
#include "plot/curve.hpp"
#include "ui/info_texts.hpp"
#include "ui/message_boxes.hpp"

namespace {

// The client area must reach the lowest and rightmost components.
constexpr int kMinimumClientWidth = 1042;
constexpr int kMinimumClientHeight = 690;
constexpr QPoint kStoredPosition(166, 115);

std::string textOf(const QLineEdit* edit) { return edit->text().toStdString(); }

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent),
      canvas_(kMinimumClientWidth, kMinimumClientHeight),
      decimalSeparator_(numbertext::systemDecimalSeparator()) {
  setupUi(this);
  move(kStoredPosition);
  canvas_.ensureSize(width(), height());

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
  runHandler([this] {
    drawEmptyPlot();
    const interference::TWaveInput input = readInput();
    const interference::TInterferenceCurve curve = interference::ComputeCurve(input);
    drawResult(curve);
    showResult(curve);
  });
}

void TForm1::drawEmptyPlot() { plot::drawPlotFrame(canvas_); }

interference::TWaveInput TForm1::readInput() const {
  const std::string texts[] = {textOf(Edit1), textOf(Edit2), textOf(Edit3), textOf(Edit4), textOf(Edit5)};
  return numbertext::parseWaveInput({texts[0], texts[1], texts[2], texts[3], texts[4]}, decimalSeparator_);
}

void TForm1::drawResult(const interference::TInterferenceCurve& curve) {
  plot::drawCurve(canvas_, curve);
}

void TForm1::showResult(const interference::TInterferenceCurve& curve) {
  Edit6->setText(QString::fromStdString(numbertext::formatNumber(curve.GraphHeight, decimalSeparator_)));
  Edit7->setText(QString::fromStdString(numbertext::formatNumber(curve.GraphWidth, decimalSeparator_)));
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

void TForm1::resizeEvent(QResizeEvent* event) {
  canvas_.ensureSize(width(), height());
  QWidget::resizeEvent(event);
}

void TForm1::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) {
    decimalSeparator_ = numbertext::systemDecimalSeparator();
  }
  QWidget::changeEvent(event);
}
