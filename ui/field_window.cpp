#include "ui/field_window.hpp"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>

#include "field/field.hpp"
#include "numbertext/numbertext.hpp"
#include "plot/field_picture.hpp"
#include "ui/field_view.hpp"
#include "ui/phasor_view.hpp"
#include "ui/screen_picture_view.hpp"

namespace ui {

namespace {

// The speed slider in tenths of a wave period per second.
constexpr int kSlowest = 1;
constexpr int kFastest = 30;
constexpr int kDefaultSpeed = 5;

// The curve's highest point among 1 .. 638, the first of equal ones, as the
// graph height is found.
int highestPoint(const interference::TInterferenceCurve& curve) {
  return static_cast<int>(std::max_element(curve.Amplitude.begin() + 1, curve.Amplitude.end()) -
                          curve.Amplitude.begin());
}

}  // namespace

FieldWindow::FieldWindow(QWidget* parent)
    : QWidget(parent, Qt::Window),
      fieldView_(new FieldView(this)),
      phasorView_(new PhasorView(this)),
      screenView_(new ScreenPictureView(this)),
      meanButton_(new QRadioButton(QStringLiteral("Mittlere Amplitude"), this)),
      snapshotButton_(new QRadioButton(QStringLiteral("Momentaufnahme"), this)),
      animateButton_(new QPushButton(QStringLiteral("Start"), this)),
      speedSlider_(new QSlider(Qt::Horizontal, this)),
      fitButton_(new QPushButton(QStringLiteral("Einpassen"), this)),
      status_(new QLabel(this)),
      inputs_(new QLabel(this)),
      separator_(numbertext::systemDecimalSeparator()) {
  setObjectName(QStringLiteral("fieldWindow"));
  setWindowTitle(QStringLiteral("Wellenfeld"));
  meanButton_->setObjectName(QStringLiteral("meanAmplitude"));
  snapshotButton_->setObjectName(QStringLiteral("snapshot"));
  animateButton_->setObjectName(QStringLiteral("animate"));
  speedSlider_->setObjectName(QStringLiteral("speed"));
  fitButton_->setObjectName(QStringLiteral("fit"));
  status_->setObjectName(QStringLiteral("status"));
  inputs_->setObjectName(QStringLiteral("inputs"));

  auto* modes = new QButtonGroup(this);
  modes->addButton(meanButton_);
  modes->addButton(snapshotButton_);
  meanButton_->setChecked(true);
  animateButton_->setEnabled(false);
  speedSlider_->setRange(kSlowest, kFastest);
  speedSlider_->setValue(kDefaultSpeed);
  speedSlider_->setMaximumWidth(140);
  speedSlider_->setToolTip(QStringLiteral("Wellenperioden je Sekunde"));
  fitButton_->setToolTip(QStringLiteral("Quellen, Schirm und abgetasteten Bereich wieder ganz zeigen"));

  auto* controls = new QHBoxLayout;
  controls->addWidget(meanButton_);
  controls->addWidget(snapshotButton_);
  controls->addSpacing(12);
  controls->addWidget(animateButton_);
  controls->addWidget(new QLabel(QStringLiteral("Tempo"), this));
  controls->addWidget(speedSlider_);
  controls->addSpacing(12);
  controls->addWidget(fitButton_);
  controls->addSpacing(12);
  controls->addWidget(status_, 1);

  auto* views = new QHBoxLayout;
  views->addWidget(fieldView_, 3);
  views->addWidget(phasorView_, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(controls);
  layout->addWidget(inputs_);
  layout->addLayout(views, 1);
  layout->addWidget(new QLabel(QStringLiteral("Schirmbild"), this));
  layout->addWidget(screenView_);

  connect(meanButton_, &QRadioButton::toggled, this, &FieldWindow::setModeFromButtons);
  connect(animateButton_, &QPushButton::clicked, this, &FieldWindow::toggleAnimation);
  connect(speedSlider_, &QSlider::valueChanged, this, [this](int tenths) { fieldView_->setSpeed(tenths / 10.0); });
  connect(fitButton_, &QPushButton::clicked, fieldView_, &FieldView::fit);
  connect(fieldView_, &FieldView::statusChanged, status_, &QLabel::setText);
  connect(screenView_, &ScreenPictureView::pointChosen, this, &FieldWindow::setChosenPoint);
  fieldView_->setSpeed(kDefaultSpeed / 10.0);
  resize(1000, 600);
}

bool FieldWindow::computing() const { return fieldView_->computing() || phasorView_->computing(); }

void FieldWindow::cancelComputation() {
  fieldView_->cancelComputation();
  phasorView_->cancelComputation();
}

void FieldWindow::showCurve(const interference::TWaveInput& input, const interference::TInterferenceCurve& curve) {
  input_ = input;
  curve_ = curve;
  chosen_ = highestPoint(curve);
  plot::FieldScene scene;
  scene.input = input;
  scene.graphWidth = curve.GraphWidth;
  scene.chosenX = interference::ScreenPositions(input.ScreenStep).X[chosen_];
  scene.decimalSeparator = QChar(static_cast<char16_t>(separator_));
  fieldView_->setScene(scene);
  // The sources the sum really places: an odd count acts as the next even one.
  const std::int64_t sources = 2 * interference::sourcesPerHalf(input.SourceCount);
  inputs_->setText(QStringLiteral("%1 Quellen im Abstand %2, Wellenlänge %3, Schirm im Abstand %4")
                       .arg(sources)
                       .arg(number(input.SourceSpacing), number(input.WaveLength), number(input.ScreenDistance)));
  screenView_->showCurve(curve, number(curve.GraphWidth));
  showChosenPoint();
}

void FieldWindow::setChosenPoint(int k) {
  if (!curve_) return;
  chosen_ = k >= 0 && k < interference::PointCount ? k : highestPoint(*curve_);
  showChosenPoint();
}

void FieldWindow::showChosenPoint() {
  const double x = interference::ScreenPositions(input_->ScreenStep).X[chosen_];
  fieldView_->setChosenX(x);
  screenView_->setChosenPoint(chosen_);
  phasorView_->showPoint(*input_, x, input_->ScreenDistance,
                         QStringLiteral("Zeiger am Schirm bei x = %1, Punkt %2 der Kurve")
                             .arg(shortNumber(x))
                             .arg(chosen_),
                         QStringLiteral("Amplitude ") + number(curve_->Amplitude[chosen_]));
}

void FieldWindow::setModeFromButtons() {
  const bool snapshot = snapshotButton_->isChecked();
  fieldView_->setMode(snapshot ? plot::FieldMode::Snapshot : plot::FieldMode::MeanAmplitude);
  animateButton_->setEnabled(snapshot);
  if (!snapshot) animateButton_->setText(QStringLiteral("Start"));
}

void FieldWindow::toggleAnimation() {
  const bool start = !fieldView_->animating();
  fieldView_->setAnimating(start);
  animateButton_->setText(start ? QStringLiteral("Anhalten") : QStringLiteral("Start"));
}

QString FieldWindow::shortNumber(double value) const {
  return QString::number(value, 'g', 6).replace('.', QChar(static_cast<char16_t>(separator_)));
}

QString FieldWindow::number(double value) const {
  return QString::fromStdString(numbertext::formatNumber(value, separator_));
}

void FieldWindow::closeEvent(QCloseEvent* event) {
  cancelComputation();
  fieldView_->setAnimating(false);
  animateButton_->setText(QStringLiteral("Start"));
  QWidget::closeEvent(event);
}

}  // namespace ui
