#include "fieldwindow/fieldwindow.hpp"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSlider>
#include <QVBoxLayout>
#include <exception>
#include <string>

#include "analysis/analysis.hpp"
#include "field/field.hpp"
#include "field/white_light.hpp"
#include "numbertext/numbertext.hpp"
#include "plot/field_picture.hpp"
#include "plot/light_colour.hpp"
#include "fieldwindow/curve_view.hpp"
#include "fieldwindow/field_view.hpp"
#include "fieldwindow/log_slider.hpp"
#include "fieldwindow/phasor_view.hpp"
#include "fieldwindow/screen_picture_view.hpp"
#include "fieldwindow/slider_panel.hpp"

namespace fieldwindow {

namespace {

// The speed slider in tenths of a wave period per second.
constexpr int kSlowest = 1;
constexpr int kFastest = 30;
constexpr int kDefaultSpeed = 5;

}  // namespace

FieldWindow::FieldWindow(experiment::ExperimentModel* model, QWidget* parent)
    : QWidget(parent, Qt::Window),
      model_(model),
      fieldView_(new FieldView(this)),
      phasorView_(new PhasorView(this)),
      screenView_(new ScreenPictureView(this)),
      meanButton_(new QRadioButton(QStringLiteral("Mittlere Amplitude"), this)),
      snapshotButton_(new QRadioButton(QStringLiteral("Momentaufnahme"), this)),
      animateButton_(new QPushButton(QStringLiteral("Start"), this)),
      speedSlider_(new QSlider(Qt::Horizontal, this)),
      fitButton_(new QPushButton(QStringLiteral("Einpassen"), this)),
      chainOrder_(new QComboBox(this)),
      status_(new QLabel(this)),
      inputs_(new QLabel(this)),
      curveView_(new CurveView(this)),
      sliders_(new SliderPanel(this)),
      unit_(new QComboBox(this)),
      projector_(new QCheckBox(QStringLiteral("&Projektor"), this)),
      whiteLight_(new QCheckBox(QStringLiteral("W&eißes Licht"), this)),
      separator_(numbertext::systemDecimalSeparator()) {
  createControls();
  createLayout();
  connectControls();
  connectModel();
  fieldView_->setSpeed(kDefaultSpeed / 10.0);
  curveView_->setDecimalSeparator(QChar(static_cast<char16_t>(separator_)));
  unitChanged();
  showLayers();
  resize(1000, 760);
  if (model_->curve()) showValues({experiment::Source::MainWindow, true});
}

void FieldWindow::createControls() {
  setObjectName(QStringLiteral("fieldWindow"));
  setWindowTitle(QStringLiteral("Wellenfeld"));
  meanButton_->setObjectName(QStringLiteral("meanAmplitude"));
  snapshotButton_->setObjectName(QStringLiteral("snapshot"));
  animateButton_->setObjectName(QStringLiteral("animate"));
  speedSlider_->setObjectName(QStringLiteral("speed"));
  fitButton_->setObjectName(QStringLiteral("fit"));
  status_->setObjectName(QStringLiteral("status"));
  inputs_->setObjectName(QStringLiteral("inputs"));
  chainOrder_->setObjectName(QStringLiteral("chainOrder"));
  chainOrder_->addItem(QStringLiteral("von Rand zu Rand"), static_cast<int>(field::ChainOrder::EdgeToEdge));
  chainOrder_->addItem(QStringLiteral("wie gerechnet"), static_cast<int>(field::ChainOrder::AsSummed));
  chainOrder_->setToolTip(QStringLiteral("Zeiger von einem Ende der Quellenreihe zum anderen, oder in der Reihenfolge "
                                         "der Rechnung: erst die obere Hälfte, dann die untere"));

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

  unit_->setObjectName(QStringLiteral("laengeneinheit"));
  unit_->addItem(QStringLiteral("ohne"), 0.0);
  unit_->addItem(QStringLiteral("nm"), 1.0);
  unit_->addItem(QStringLiteral("µm"), 1e3);
  unit_->addItem(QStringLiteral("mm"), 1e6);
  unit_->setToolTip(QStringLiteral("Einheit aller Längen; von 380 bis 780 nm erscheinen das Schirmbild und die "
                                   "Momentaufnahme in der Farbe des Lichts"));
  whiteLight_->setObjectName(QStringLiteral("weissesLicht"));
  projector_->setObjectName(QStringLiteral("projektor"));
  projector_->setToolTip(QStringLiteral("Dicke Linien, große Schrift, hoher Kontrast (F11: Vollbild)"));
}

void FieldWindow::createLayout() {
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

  auto* order = new QHBoxLayout;
  auto* orderLabel = new QLabel(QStringLiteral("Reihenfolge:"), this);
  orderLabel->setBuddy(chainOrder_);
  order->addWidget(orderLabel);
  order->addWidget(chainOrder_, 1);
  auto* phasors = new QVBoxLayout;
  phasors->addLayout(order);
  phasors->addWidget(phasorView_, 1);

  auto* views = new QHBoxLayout;
  views->addWidget(fieldView_, 3);
  views->addLayout(phasors, 1);

  auto* workspace = new QHBoxLayout;
  workspace->addWidget(curveView_, 3);
  workspace->addWidget(sliders_, 2);

  auto* options = new QHBoxLayout;
  auto* unitLabel = new QLabel(QStringLiteral("&Längeneinheit:"), this);
  unitLabel->setBuddy(unit_);
  options->addWidget(inputs_, 1);
  options->addWidget(unitLabel);
  options->addWidget(unit_);
  options->addSpacing(12);
  options->addWidget(whiteLight_);
  options->addSpacing(12);
  options->addWidget(projector_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(controls);
  layout->addLayout(options);
  layout->addLayout(views, 3);
  layout->addLayout(workspace, 2);
  layout->addWidget(new QLabel(QStringLiteral("Schirmbild"), this));
  layout->addWidget(screenView_);
}

void FieldWindow::connectControls() {
  connect(meanButton_, &QRadioButton::toggled, this, &FieldWindow::setModeFromButtons);
  connect(animateButton_, &QPushButton::clicked, this, &FieldWindow::toggleAnimation);
  connect(speedSlider_, &QSlider::valueChanged, this, [this](int tenths) { fieldView_->setSpeed(tenths / 10.0); });
  connect(fitButton_, &QPushButton::clicked, fieldView_, &FieldView::fit);
  connect(chainOrder_, &QComboBox::currentIndexChanged, this, [this] {
    phasorView_->setChainOrder(static_cast<field::ChainOrder>(chainOrder_->currentData().toInt()));
  });
  connect(fieldView_, &FieldView::statusChanged, status_, &QLabel::setText);
  connect(screenView_, &ScreenPictureView::pointChosen, model_, &experiment::ExperimentModel::setChosenPoint);
  connect(curveView_, &CurveView::pointChosen, model_, &experiment::ExperimentModel::setChosenPoint);
  connect(sliders_, &SliderPanel::moved, this, &FieldWindow::slidersMoved);
  connect(sliders_, &SliderPanel::chosen, this, &FieldWindow::slidersChosen);
  // A slider pressed without moving yet holds the picture as a drag does.
  for (int i = 0; i < 5; ++i) {
    connect(sliders_->slider(i), &QSlider::sliderPressed, this, [this] { model_->setHeld(true); });
  }
  connect(unit_, &QComboBox::currentIndexChanged, this, &FieldWindow::unitChanged);
  connect(projector_, &QCheckBox::toggled, this, &FieldWindow::setProjector);
  connect(whiteLight_, &QCheckBox::toggled, model_, &experiment::ExperimentModel::setWhiteLight);
  auto* fullScreen = new QShortcut(QKeySequence(Qt::Key_F11), this);
  connect(fullScreen, &QShortcut::activated, this, &FieldWindow::toggleFullScreen);
}

void FieldWindow::connectModel() {
  connect(model_, &experiment::ExperimentModel::shownChanged, this, &FieldWindow::showValues);
  connect(model_, &experiment::ExperimentModel::chosenPointChanged, this, &FieldWindow::showChosenPoint);
  connect(model_, &experiment::ExperimentModel::whiteLightChanged, this, &FieldWindow::showWhiteLight);
  connect(model_, &experiment::ExperimentModel::layersChanged, this, &FieldWindow::showLayers);
  connect(model_, &experiment::ExperimentModel::statusMessage, status_, &QLabel::setText);
  // A unit chosen elsewhere (an example has none) shows here, with what follows from it.
  connect(model_, &experiment::ExperimentModel::unitChanged, this, [this] {
    const int index = unit_->findData(model_->nanometresPerUnit());
    if (index >= 0) unit_->setCurrentIndex(index);
  });
}

bool FieldWindow::computing() const {
  return fieldView_->computing() || phasorView_->computing() || model_->liveBusy();
}

void FieldWindow::cancelComputation() {
  // The main window starting the command the sliders handed over computes
  // what is shown here already: nothing to stop.
  if (model_->handingOver()) return;
  stopComputing();
}

void FieldWindow::stopComputing() {
  model_->cancelLive();
  fieldView_->cancelComputation();
  phasorView_->cancelComputation();
}

void FieldWindow::showValues(experiment::ShownChange change) {
  const interference::TWaveInput& input = *model_->input();
  const interference::TInterferenceCurve& curve = *model_->curve();
  if (change.source == experiment::Source::MainWindow && !sliders_->dragging()) sliders_->setInputs(input);
  fieldView_->setHeld(sliders_->dragging());
  if (change.newValues) {
    plot::FieldScene scene;
    scene.input = input;
    scene.graphWidth = curve.GraphWidth;
    scene.chosenX = interference::screenPositions(input.ScreenStep).X[model_->chosenPoint()];
    scene.decimalSeparator = QChar(static_cast<char16_t>(separator_));
    scene.light = light();
    scene.thick = projector_->isChecked();
    fieldView_->setScene(scene);
  }
  // The sources the sum really places: an odd count acts as the next even
  // one, and the typed count is named beside it then.
  const std::string note = analysis::sourceCountNote(input.SourceCount);
  const QString sources = note.empty() ? QStringLiteral("%1 Quellen").arg(2 * interference::sourcesPerHalf(input.SourceCount))
                                       : QString::fromStdString(note);
  inputs_->setText(QStringLiteral("%1 im Abstand %2, Wellenlänge %3, Schirm im Abstand %4")
                       .arg(sources, number(input.SourceSpacing), number(input.WaveLength),
                            number(input.ScreenDistance)));
  screenView_->showCurve(curve, number(curve.GraphWidth));
  curveView_->showCurve(input, curve, model_->preview());
  showSamplingHint();
  showLight();
  showChosenPoint();
}

void FieldWindow::showSamplingHint() {
  QString notice;
  if (model_->input()) {
    const double nanometres = model_->nanometresPerUnit();
    const double waveLength = whiteLight_->isChecked() && nanometres > 0
                                  ? field::whiteLightNanometres(0) / nanometres
                                  : model_->input()->WaveLength;
    const std::string separator = QString::fromUcs4(&separator_, 1).toStdString();
    for (const analysis::FarFieldHint& hint : analysis::samplingHints(*model_->input(), waveLength)) {
      if (hint.kind == analysis::Hint::Aliased) notice = QString::fromStdString(analysis::hintText(hint, separator));
    }
  }
  curveView_->setNotice(notice);
}

void FieldWindow::slidersMoved(const experiment::InputTexts& texts) {
  // What the command will read from these texts, so that the window and the
  // main plot show the same curve to the last bit.
  interference::TWaveInput input{};
  try {
    input = experiment::readWaveInput(texts, separator_);
  } catch (const std::exception&) {
    return;
  }
  model_->moveTo(input, sliders_->dragging());
}

void FieldWindow::slidersChosen(const experiment::InputTexts& texts) {
  model_->setHeld(false);
  fieldView_->setHeld(false);
  model_->choose(texts, separator_);
}

void FieldWindow::showLayers() {
  const bool intensity = model_->layers().intensity;
  if (curveView_->scene().intensity != intensity) curveView_->setIntensity(intensity);
}

void FieldWindow::toggleFullScreen() {
  if (isFullScreen()) {
    showNormal();
  } else {
    showFullScreen();
  }
}

void FieldWindow::setProjector(bool on) {
  // The large text may widen the window; switched off, it takes back the size
  // it had, unless the screen decides its size.
  const bool free = !isFullScreen() && !isMaximized();
  if (on && free) sizeBeforeProjector_ = size();
  // The main window's style sheet sets the font of everything it owns, this
  // window included; a style sheet of its own overrides it.
  setStyleSheet(on ? QStringLiteral("font: bold 20px \"Arial\"; color: black; background-color: white;") : QString());
  curveView_->setThick(on);
  fieldView_->setThick(on);
  phasorView_->setThick(on);
  screenView_->setThick(on);
  if (!on && free && sizeBeforeProjector_.isValid()) {
    // The layout learns of the smaller text only later; until it does, it
    // would hold the window at the projector's size.
    layout()->activate();
    resize(sizeBeforeProjector_);
  }
}

void FieldWindow::unitChanged() {
  const double nanometres = unit_->currentData().toDouble();
  const bool unit = nanometres > 0;
  curveView_->setUnit(unit ? unit_->currentText() : QString());
  model_->setUnit(nanometres);
  showLight();
  // Without a unit, 400 to 700 nm cannot be said in the inputs' lengths: the
  // option is off and cannot be chosen, and says why.
  if (!unit) whiteLight_->setChecked(false);
  whiteLight_->setEnabled(unit);
  showSamplingHint();
  whiteLight_->setToolTip(unit ? QStringLiteral("Die Intensitäten von 31 Wellenlängen von 400 bis 700 nm addiert: "
                                                "Schirmbild in Farbe, Kurve als Summe über den farbigen Einzelkurven")
                               : QStringLiteral("Nur mit einer Längeneinheit (nm, µm oder mm): erst dann lassen sich "
                                                "400 bis 700 nm in den Längen der Eingaben angeben"));
}

std::optional<QColor> FieldWindow::light() const {
  const double nanometres = model_->nanometresPerUnit();
  if (nanometres > 0 && model_->input()) return plot::wavelengthColour(model_->input()->WaveLength * nanometres);
  return std::nullopt;
}

void FieldWindow::showWhiteLight() {
  screenView_->setWhiteLight(model_->whiteLight());
  curveView_->setWhiteLight(model_->whiteLight());
  showSamplingHint();
}

void FieldWindow::showLight() {
  const std::optional<QColor> colour = light();
  screenView_->setLight(colour);
  fieldView_->setLight(colour);
}

void FieldWindow::setChosenPoint(int k) { model_->setChosenPoint(k); }

void FieldWindow::showChosenPoint() {
  const interference::TWaveInput& input = *model_->input();
  const int chosen = model_->chosenPoint();
  const double x = interference::screenPositions(input.ScreenStep).X[chosen];
  fieldView_->setChosenX(x);
  screenView_->setChosenPoint(chosen);
  curveView_->setChosenPoint(chosen);
  phasorView_->showPoint(input, x, input.ScreenDistance,
                         QStringLiteral("Zeiger am Schirm bei x = %1, Punkt %2 der Kurve")
                             .arg(shortNumber(x))
                             .arg(chosen),
                         QStringLiteral("Amplitude ") + shortNumber(model_->curve()->Amplitude[chosen]) +
                             (model_->preview() ? QStringLiteral(" (Vorschau)") : QString()));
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
  return QString::fromStdString(numbertext::readoutNumber(value, separator_));
}

QString FieldWindow::number(double value) const {
  return QString::fromStdString(numbertext::formatNumber(value, separator_));
}

void FieldWindow::closeEvent(QCloseEvent* event) {
  model_->endHandOver();
  stopComputing();
  fieldView_->setAnimating(false);
  animateButton_->setText(QStringLiteral("Start"));
  QWidget::closeEvent(event);
}

void FieldWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) {
    separator_ = numbertext::systemDecimalSeparator();
    sliders_->setDecimalSeparator(separator_);
    curveView_->setDecimalSeparator(QChar(static_cast<char16_t>(separator_)));
  }
  QWidget::changeEvent(event);
}

}  // namespace fieldwindow
