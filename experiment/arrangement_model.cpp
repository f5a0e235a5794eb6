#include "experiment/arrangement_model.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <exception>

#include "field/field.hpp"
#include "platform/error_text.hpp"

namespace experiment {

namespace {

// Source steps of an exact curve beyond which a held slider is shown a
// preview, as for the row: the exact curve of more takes longer than a few
// frames on two busy cores.
constexpr std::int64_t kLiveExactSteps = 250'000;

bool needsPreview(const interference::Arrangement& a) {
  return std::int64_t{a.SlitCount} * a.SourcesPerSlit * a.PointCount > kLiveExactSteps;
}

int highestPoint(const interference::ArrangementCurve& curve) {
  return static_cast<int>(std::max_element(curve.Amplitude.begin(), curve.Amplitude.end()) - curve.Amplitude.begin());
}

struct Computed {
  interference::Arrangement arrangement;
  interference::ArrangementCurve curve;
  bool preview;
};

}  // namespace

bool sameArrangement(const interference::Arrangement& a, const interference::Arrangement& b) {
  const auto bits = [](double x) { return std::bit_cast<std::uint64_t>(x); };
  return a.SlitCount == b.SlitCount && bits(a.WaveLength) == bits(b.WaveLength) &&
         bits(a.ScreenDistance) == bits(b.ScreenDistance) && bits(a.SlitSpacing) == bits(b.SlitSpacing) &&
         bits(a.SlitWidth) == bits(b.SlitWidth) && a.SourcesPerSlit == b.SourcesPerSlit &&
         bits(a.PhaseStep) == bits(b.PhaseStep) && a.PointCount == b.PointCount &&
         bits(a.ScreenCentre) == bits(b.ScreenCentre) && bits(a.ScreenStep) == bits(b.ScreenStep);
}

ArrangementModel::ArrangementModel(QObject* parent) : QObject(parent), whiteWorker_(this), worker_(this) {
  connect(&whiteWorker_, &BackgroundWorker::delivered, this, &ArrangementModel::whiteArrived);
  connect(&whiteWorker_, &BackgroundWorker::failed, this, &ArrangementModel::whiteFailed);
  connect(&whiteWorker_, &BackgroundWorker::finished, this, &ArrangementModel::whiteFinished);
  connect(&worker_, &BackgroundWorker::delivered, this, &ArrangementModel::arrived);
  connect(&worker_, &BackgroundWorker::failed, this, &ArrangementModel::failed);
  connect(&worker_, &BackgroundWorker::finished, this, &ArrangementModel::finished);
}

ArrangementModel::~ArrangementModel() = default;

bool ArrangementModel::edit(const curvetext::ArrangementTexts& texts, char32_t separator, bool held) {
  texts_ = texts;
  separator_ = separator;
  held_ = held;
  interference::Arrangement arrangement;
  try {
    // A handful of short texts: read here, so that a bad one is said at once.
    arrangement = curvetext::parseArrangement(texts, separator);
  } catch (const std::exception& error) {
    emit statusMessage(QString::fromStdString(platform::errorBoxText(error.what())));
    return false;
  }
  if (const auto problem = interference::arrangementProblem(arrangement)) {
    emit statusMessage(QString::fromStdString(*problem));
    return false;
  }
  if (held && worker_.busy()) {
    waiting_ = arrangement;
    return true;
  }
  request(arrangement);
  return true;
}

void ArrangementModel::release() {
  held_ = false;
  if (waiting_) {
    request(*waiting_);
  } else if (requested_ && !requestedExact_) {
    request(*requested_);
  }
}

void ArrangementModel::request(const interference::Arrangement& arrangement) {
  waiting_.reset();
  const bool slow = needsPreview(arrangement);
  const bool shownAsPreview = preview_ && arrangement_ && sameArrangement(*arrangement_, arrangement);
  const bool preview = slow && !shownAsPreview;
  const bool exact = !slow || !held_;
  requested_ = arrangement;
  requestedExact_ = exact;
  worker_.request([arrangement, preview, exact](WorkContext& work) {
    if (preview) work.deliver(Computed{arrangement, field::approximateArrangementCurve(arrangement, &work.control()), true});
    if (exact) work.deliver(Computed{arrangement, interference::computeArrangement(arrangement, &work.control()), false});
  });
}

void ArrangementModel::arrived(const WorkResult& result) {
  if (!worker_.isCurrent(result.request())) return;
  const Computed& computed = result.value<Computed>();
  const bool sameValues = preview_ && arrangement_ && sameArrangement(*arrangement_, computed.arrangement);
  shownRequest_ = result.request();
  arrangement_ = computed.arrangement;
  curve_ = computed.curve;
  preview_ = computed.preview;
  if (chosen_ < 0 || chosen_ >= static_cast<int>(curve_->Amplitude.size())) chosen_ = highestPoint(*curve_);
  emit shownChanged(!sameValues);
  requestWhiteLight();
}

void ArrangementModel::setWhiteLight(bool on, double nanometresPerUnit) {
  whiteOn_ = on;
  unit_ = nanometresPerUnit;
  if (!whiteWanted()) {
    whiteWaiting_ = false;
    whiteWorker_.cancel();
    whiteShown_.reset();
    whiteRequested_.reset();
    if (white_) {
      white_.reset();
      emit whiteLightChanged();
    }
    return;
  }
  requestWhiteLight();
}

void ArrangementModel::requestWhiteLight() {
  if (!whiteWanted() || !arrangement_) return;
  const auto same = [this](const std::optional<LightValues>& values) {
    return values && sameArrangement(values->first, *arrangement_) && values->second == unit_;
  };
  // The exact curve after its preview: the white light of these values is
  // shown or under way already.
  if (same(whiteRequested_) && (whiteWorker_.busy() || same(whiteShown_))) {
    whiteWaiting_ = false;
    return;
  }
  // While a slider is held, the white light under way is finished first.
  if (held_ && whiteWorker_.busy()) {
    whiteWaiting_ = true;
    return;
  }
  whiteWaiting_ = false;
  whiteRequested_ = LightValues{*arrangement_, unit_};
  whiteWorker_.request([values = *whiteRequested_](WorkContext& work) {
    work.deliver(std::pair{values, field::arrangementWhiteLight(values.first, values.second, &work.control())});
  });
}

void ArrangementModel::whiteArrived(const WorkResult& result) {
  using Computed = std::pair<LightValues, field::ArrangementWhiteLight>;
  // White light of values left behind still beats none, but never a newer one.
  if (!whiteWanted() || (!whiteWorker_.isCurrent(result.request()) && whiteShown_)) return;
  const std::shared_ptr<const Computed> computed = result.share<Computed>();
  whiteShown_ = computed->first;
  white_ = std::shared_ptr<const field::ArrangementWhiteLight>(computed, &computed->second);
  emit whiteLightChanged();
}

void ArrangementModel::whiteFailed(const WorkFailure& failure) {
  if (!whiteWorker_.isCurrent(failure.request) || !whiteRequested_) return;
  whiteShown_ = whiteRequested_;
  white_.reset();
  emit whiteLightChanged();
  emit statusMessage(QStringLiteral("Weißes Licht: ") + QString::fromStdString(platform::errorBoxText(failure.message)));
}

void ArrangementModel::whiteFinished() {
  if (whiteWaiting_ && !whiteWorker_.busy()) requestWhiteLight();
}

bool ArrangementModel::whiteComplete() const {
  if (!whiteWanted()) return true;
  if (whiteWaiting_ || whiteWorker_.busy() || !whiteShown_ || !arrangement_) return false;
  return sameArrangement(whiteShown_->first, *arrangement_) && whiteShown_->second == unit_;
}

void ArrangementModel::failed(const WorkFailure& failure) {
  if (!worker_.isCurrent(failure.request)) return;
  emit statusMessage(QString::fromStdString(platform::errorBoxText(failure.message)));
}

void ArrangementModel::finished() {
  if (waiting_ && !worker_.busy()) request(*waiting_);
}

void ArrangementModel::setChosenPoint(int k) {
  if (!curve_) return;
  chosen_ = k >= 0 && k < static_cast<int>(curve_->Amplitude.size()) ? k : highestPoint(*curve_);
  emit chosenPointChanged();
}

void ArrangementModel::cancel() {
  waiting_.reset();
  worker_.cancel();
  whiteWaiting_ = false;
  whiteRequested_.reset();
  whiteWorker_.cancel();
}

bool ArrangementModel::settled() const {
  if (!curve_ || preview_ || waiting_ || worker_.busy()) return false;
  return worker_.isCurrent(shownRequest_) && requested_ && sameArrangement(*requested_, *arrangement_) &&
         whiteComplete();
}

}  // namespace experiment
