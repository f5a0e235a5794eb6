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

ArrangementModel::ArrangementModel(QObject* parent) : QObject(parent), worker_(this) {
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
}

bool ArrangementModel::settled() const {
  if (!curve_ || preview_ || waiting_ || worker_.busy()) return false;
  return worker_.isCurrent(shownRequest_) && requested_ && sameArrangement(*requested_, *arrangement_);
}

}  // namespace experiment
