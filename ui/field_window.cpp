#include "ui/field_window.hpp"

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
#include <algorithm>

#include "analysis/analysis.hpp"
#include "curvetext/inputs.hpp"
#include "field/field.hpp"
#include "field/white_light.hpp"
#include "numbertext/numbertext.hpp"
#include "platform/error_text.hpp"
#include "plot/field_picture.hpp"
#include "plot/light_colour.hpp"
#include "ui/curve_view.hpp"
#include "ui/field_view.hpp"
#include "ui/phasor_view.hpp"
#include "ui/screen_picture_view.hpp"
#include "ui/slider_panel.hpp"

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

bool sameValues(const interference::TWaveInput& a, const interference::TWaveInput& b) {
  return a.SourceCount == b.SourceCount && a.WaveLength == b.WaveLength && a.ScreenDistance == b.ScreenDistance &&
         a.SourceSpacing == b.SourceSpacing && a.ScreenStep == b.ScreenStep;
}

// Source steps of an exact curve beyond which a dragged slider is shown a
// preview: the exact curve of more (about 400 sources) takes longer than a
// few frames on two busy cores, its preview a fraction of one.
constexpr std::int64_t kLiveExactSteps = 250'000;

bool needsPreview(const interference::TWaveInput& input) {
  return 2 * interference::sourcesPerHalf(input.SourceCount) * interference::PointCount > kLiveExactSteps;
}

// A curve of the live worker: the exact one, or a preview of it.
struct LiveCurve {
  interference::TWaveInput input;
  interference::TInterferenceCurve curve;
  bool preview;
};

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
      chainOrder_(new QComboBox(this)),
      status_(new QLabel(this)),
      inputs_(new QLabel(this)),
      curveView_(new CurveView(this)),
      sliders_(new SliderPanel(this)),
      unit_(new QComboBox(this)),
      projector_(new QCheckBox(QStringLiteral("&Projektor"), this)),
      whiteLight_(new QCheckBox(QStringLiteral("W&eißes Licht"), this)),
      separator_(numbertext::systemDecimalSeparator()),
      whiteWorker_(this),
      curveWorker_(this) {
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

  connect(meanButton_, &QRadioButton::toggled, this, &FieldWindow::setModeFromButtons);
  connect(animateButton_, &QPushButton::clicked, this, &FieldWindow::toggleAnimation);
  connect(speedSlider_, &QSlider::valueChanged, this, [this](int tenths) { fieldView_->setSpeed(tenths / 10.0); });
  connect(fitButton_, &QPushButton::clicked, fieldView_, &FieldView::fit);
  connect(chainOrder_, &QComboBox::currentIndexChanged, this, [this] {
    phasorView_->setChainOrder(static_cast<field::ChainOrder>(chainOrder_->currentData().toInt()));
  });
  connect(fieldView_, &FieldView::statusChanged, status_, &QLabel::setText);
  connect(screenView_, &ScreenPictureView::pointChosen, this, &FieldWindow::setChosenPoint);
  connect(curveView_, &CurveView::pointChosen, this, &FieldWindow::setChosenPoint);
  connect(sliders_, &SliderPanel::moved, this, &FieldWindow::slidersMoved);
  connect(sliders_, &SliderPanel::chosen, this, &FieldWindow::slidersChosen);
  connect(&curveWorker_, &BackgroundWorker::delivered, this, &FieldWindow::liveCurveArrived);
  connect(&curveWorker_, &BackgroundWorker::failed, this, &FieldWindow::liveFailed);
  connect(&curveWorker_, &BackgroundWorker::finished, this, &FieldWindow::liveCurveFinished);
  connect(curveView_, &CurveView::painted, this, &FieldWindow::checkComplete);
  connect(phasorView_, &PhasorView::chainShown, this, &FieldWindow::checkComplete);
  connect(fieldView_, &FieldView::pictureComplete, this, &FieldWindow::checkComplete);
  connect(unit_, &QComboBox::currentIndexChanged, this, &FieldWindow::unitChanged);
  connect(projector_, &QCheckBox::toggled, this, &FieldWindow::setProjector);
  connect(whiteLight_, &QCheckBox::toggled, this, &FieldWindow::setWhiteLight);
  connect(&whiteWorker_, &BackgroundWorker::delivered, this, &FieldWindow::whiteLightArrived);
  connect(&whiteWorker_, &BackgroundWorker::failed, this, &FieldWindow::whiteLightFailed);
  connect(&whiteWorker_, &BackgroundWorker::finished, this, &FieldWindow::whiteLightFinished);
  auto* fullScreen = new QShortcut(QKeySequence(Qt::Key_F11), this);
  connect(fullScreen, &QShortcut::activated, this, &FieldWindow::toggleFullScreen);
  fieldView_->setSpeed(kDefaultSpeed / 10.0);
  curveView_->setDecimalSeparator(QChar(static_cast<char16_t>(separator_)));
  unitChanged();
  resize(1000, 760);
}

bool FieldWindow::computing() const {
  return fieldView_->computing() || phasorView_->computing() || curveWorker_.busy() || whiteWorker_.busy();
}

void FieldWindow::cancelComputation() {
  // The main window starting the command the sliders handed over computes
  // what is shown here already: nothing to stop.
  if (handedOver_) return;
  stopComputing();
}

void FieldWindow::stopComputing() {
  waitingInput_.reset();
  curveWorker_.cancel();
  whiteWaiting_ = false;
  whiteRequested_.reset();
  whiteWorker_.cancel();
  fieldView_->cancelComputation();
  phasorView_->cancelComputation();
}

void FieldWindow::showCurve(const interference::TWaveInput& input, const interference::TInterferenceCurve& curve) {
  // The main window drawing what the sliders handed over: already shown here,
  // computed here too (the first exact curve wins), or overtaken by values the
  // sliders have moved to since.
  const bool handedOver = handedOver_ && sameValues(*handedOver_, input);
  if (handedOver) handedOver_.reset();
  if (input_ && sameValues(*input_, input) && !preview_) return;
  const bool computedHere = requested_ && sameValues(*requested_, input);
  if (handedOver && (waitingInput_ || (curveWorker_.busy() && !computedHere))) return;
  waitingInput_.reset();
  curveWorker_.cancel();
  shownRequest_ = curveWorker_.newest();
  if (!sliders_->dragging()) sliders_->setInputs(input);
  showValues(input, curve, !handedOver, false);
}

void FieldWindow::showValues(const interference::TWaveInput& input, const interference::TInterferenceCurve& curve,
                             bool fresh, bool preview) {
  // The exact curve after its preview: the field of these values stays.
  const bool sameField = preview_ && input_ && sameValues(*input_, input);
  input_ = input;
  curve_ = curve;
  preview_ = preview;
  completeSent_ = false;
  if (fresh || chosen_ < 0) chosen_ = highestPoint(curve);
  fieldView_->setHeld(sliders_->dragging());
  if (!sameField) {
    plot::FieldScene scene;
    scene.input = input;
    scene.graphWidth = curve.GraphWidth;
    scene.chosenX = interference::screenPositions(input.ScreenStep).X[chosen_];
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
  curveView_->showCurve(input, curve, preview);
  showLight();
  requestWhiteLight();
  showChosenPoint();
}

std::optional<interference::TWaveInput> FieldWindow::read(const std::array<QString, 5>& texts) const {
  const std::array<std::string, 5> bytes = {texts[0].toStdString(), texts[1].toStdString(), texts[2].toStdString(),
                                            texts[3].toStdString(), texts[4].toStdString()};
  try {
    return curvetext::parseWaveInput({bytes[0], bytes[1], bytes[2], bytes[3], bytes[4]}, separator_);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

void FieldWindow::slidersMoved(const std::array<QString, 5>& texts) {
  // What the command will read from these texts, so that the window and the
  // main plot show the same curve to the last bit.
  const std::optional<interference::TWaveInput> input = read(texts);
  if (!input) return;
  completeSent_ = false;
  // While a slider is held, a curve under way is finished before the newest
  // value starts: were each new value to cancel it, a curve that takes longer
  // than the mouse takes to move would never be shown until the release.
  if (sliders_->dragging() && curveWorker_.busy()) {
    waitingInput_ = *input;
    return;
  }
  requestLiveCurve(*input);
}

void FieldWindow::requestLiveCurve(const interference::TWaveInput& input) {
  waitingInput_.reset();
  // A curve too slow for a dragged slider: its preview while the slider is
  // held, the preview and then the exact curve once it is released or
  // stepped (no new preview where the window shows one of these values).
  const bool slow = needsPreview(input);
  const bool preview = slow && !(preview_ && input_ && sameValues(*input_, input));
  const bool exact = !slow || !sliders_->dragging();
  requested_ = input;
  requestedExact_ = exact;
  curveWorker_.request([input, preview, exact](WorkContext& work) {
    if (preview) work.deliver(LiveCurve{input, field::approximateCurve(input, &work.control()), true});
    if (exact) work.deliver(LiveCurve{input, interference::ComputeCurve(input, &work.control()), false});
  });
}

void FieldWindow::liveCurveFinished() {
  if (waitingInput_ && !curveWorker_.busy()) requestLiveCurve(*waitingInput_);
  checkComplete();
}

void FieldWindow::slidersChosen(const std::array<QString, 5>& texts) {
  // Released: the last value goes first, whatever is under way, and a value
  // only previewed while the slider was held is computed exactly.
  if (waitingInput_) {
    requestLiveCurve(*waitingInput_);
  } else if (requested_ && !requestedExact_) {
    requestLiveCurve(*requested_);
  }
  fieldView_->setHeld(false);
  handedOver_ = read(texts);
  emit inputsChosen(texts);
}

void FieldWindow::liveCurveArrived(const WorkResult& result) {
  // A curve of values the sliders have left never replaces a newer one.
  if (!curveWorker_.isCurrent(result.request())) return;
  const LiveCurve& computed = result.value<LiveCurve>();
  shownRequest_ = result.request();
  showValues(computed.input, computed.curve, false, computed.preview);
}

void FieldWindow::liveFailed(const WorkFailure& failure) {
  if (!curveWorker_.isCurrent(failure.request)) return;
  status_->setText(QString::fromStdString(platform::errorBoxText(failure.message)));
}

void FieldWindow::checkComplete() {
  if (completeSent_ || !curve_ || preview_ || !isVisible()) return;
  // Values newer than those shown are still being computed.
  if (waitingInput_ || curveWorker_.busy() || !curveWorker_.isCurrent(shownRequest_)) return;
  if (curveView_->paintedRevision() != curveView_->revision()) return;
  if (!phasorView_->chain() || phasorView_->computing() || !fieldView_->complete()) return;
  if (!whiteLightComplete()) return;
  completeSent_ = true;
  emit pictureComplete();
}

void FieldWindow::setIntensity(bool on) { curveView_->setIntensity(on); }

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
  const bool unit = nanometresPerUnit() > 0;
  curveView_->setUnit(unit ? unit_->currentText() : QString());
  showLight();
  // Without a unit, 400 to 700 nm cannot be said in the inputs' lengths: the
  // option is off and cannot be chosen, and says why.
  if (!unit) whiteLight_->setChecked(false);
  whiteLight_->setEnabled(unit);
  whiteLight_->setToolTip(unit ? QStringLiteral("Die Intensitäten von 31 Wellenlängen von 400 bis 700 nm addiert: "
                                                "Schirmbild in Farbe, Kurve als Summe über den farbigen Einzelkurven")
                               : QStringLiteral("Nur mit einer Längeneinheit (nm, µm oder mm): erst dann lassen sich "
                                                "400 bis 700 nm in den Längen der Eingaben angeben"));
  requestWhiteLight();
}

double FieldWindow::nanometresPerUnit() const { return unit_->currentData().toDouble(); }

std::optional<QColor> FieldWindow::light() const {
  if (nanometresPerUnit() > 0 && input_) return plot::wavelengthColour(input_->WaveLength * nanometresPerUnit());
  return std::nullopt;
}

void FieldWindow::setWhiteLight(bool on) {
  if (!on) {
    whiteWaiting_ = false;
    whiteWorker_.cancel();
    whiteShown_.reset();
    whiteRequested_.reset();
    screenView_->setWhiteLight(nullptr);
    curveView_->setWhiteLight(nullptr);
  }
  completeSent_ = false;
  requestWhiteLight();
  checkComplete();
}

void FieldWindow::requestWhiteLight() {
  if (!whiteLight_->isChecked() || !input_ || !(nanometresPerUnit() > 0)) return;
  const auto same = [this](const std::optional<std::pair<interference::TWaveInput, double>>& values) {
    return values && sameValues(values->first, *input_) && values->second == nanometresPerUnit();
  };
  // The exact curve after its preview, or the main window's echo: the white
  // light of these values is shown or under way already.
  if (same(whiteRequested_) && (whiteWorker_.busy() || same(whiteShown_))) {
    whiteWaiting_ = false;
    return;
  }
  completeSent_ = false;
  // While a slider is held, white light under way is finished first, as the
  // curve is (see slidersMoved).
  if (sliders_->dragging() && whiteWorker_.busy()) {
    whiteWaiting_ = true;
    return;
  }
  whiteWaiting_ = false;
  whiteRequested_ = std::pair{*input_, nanometresPerUnit()};
  whiteWorker_.request([input = *input_, unit = nanometresPerUnit()](WorkContext& work) {
    work.deliver(std::pair{std::pair{input, unit}, field::whiteLight(input, unit, &work.control())});
  });
}

void FieldWindow::whiteLightArrived(const WorkResult& result) {
  // White light of values left behind still beats none, but never a newer one.
  using Computed = std::pair<std::pair<interference::TWaveInput, double>, field::WhiteLight>;
  if (!whiteWorker_.isCurrent(result.request()) && whiteShown_) return;
  if (!whiteLight_->isChecked()) return;
  const std::shared_ptr<const Computed> computed = result.share<Computed>();
  whiteShown_ = computed->first;
  const std::shared_ptr<const field::WhiteLight> light(computed, &computed->second);
  screenView_->setWhiteLight(light);
  curveView_->setWhiteLight(light);
}

void FieldWindow::whiteLightFailed(const WorkFailure& failure) {
  // These values have no white light: the picture in the light of the one
  // wavelength, and the reason in the status line.
  if (!whiteWorker_.isCurrent(failure.request) || !whiteRequested_) return;
  whiteShown_ = whiteRequested_;
  screenView_->setWhiteLight(nullptr);
  curveView_->setWhiteLight(nullptr);
  status_->setText(QStringLiteral("Weißes Licht: ") + QString::fromStdString(platform::errorBoxText(failure.message)));
}

void FieldWindow::whiteLightFinished() {
  if (whiteWaiting_ && !whiteWorker_.busy()) requestWhiteLight();
  checkComplete();
}

bool FieldWindow::whiteLightComplete() const {
  if (!whiteLight_->isChecked()) return true;
  if (whiteWaiting_ || whiteWorker_.busy() || !whiteShown_ || !input_) return false;
  return sameValues(whiteShown_->first, *input_) && whiteShown_->second == nanometresPerUnit();
}

void FieldWindow::showLight() {
  const std::optional<QColor> colour = light();
  screenView_->setLight(colour);
  fieldView_->setLight(colour);
}

void FieldWindow::setChosenPoint(int k) {
  if (!curve_) return;
  chosen_ = k >= 0 && k < interference::PointCount ? k : highestPoint(*curve_);
  showChosenPoint();
}

void FieldWindow::showChosenPoint() {
  const double x = interference::screenPositions(input_->ScreenStep).X[chosen_];
  fieldView_->setChosenX(x);
  screenView_->setChosenPoint(chosen_);
  curveView_->setChosenPoint(chosen_);
  phasorView_->showPoint(*input_, x, input_->ScreenDistance,
                         QStringLiteral("Zeiger am Schirm bei x = %1, Punkt %2 der Kurve")
                             .arg(shortNumber(x))
                             .arg(chosen_),
                         QStringLiteral("Amplitude ") + shortNumber(curve_->Amplitude[chosen_]) +
                             (preview_ ? QStringLiteral(" (Vorschau)") : QString()));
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
  handedOver_.reset();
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

}  // namespace ui
