#include <algorithm>
#include <cmath>
#include <vector>

#include "exact/fpu.hpp"
#include "exact/parallel_for.hpp"
#include "field/field.hpp"
#include "field/internal/kernel.hpp"
#include "field/internal/raster.hpp"
#include "interference/elementary_waves.hpp"
#include "interference/internal/sample_runner.hpp"
#include "platform/exceptions.hpp"

namespace field {

namespace fpu = exact::fpu;
using exact::ComputeControl;
using interference::TInterferenceCurve;
using interference::TWaveInput;

namespace {

using Kernel = void (*)(const internal::KernelArgs&);

Kernel kernelFor(InstructionSet set, detail::Kernels kernels = detail::Kernels::Build) {
  if (kernels == detail::Kernels::Portable) {
    return set == InstructionSet::Plain ? internal::accumulatePortable : internal::accumulatePortableAvx2;
  }
  switch (set) {
    case InstructionSet::Avx512:
      return internal::accumulateAvx512;
    case InstructionSet::Avx2:
      return internal::accumulateAvx2;
    case InstructionSet::Plain:
      break;
  }
  return internal::accumulatePlain;
}

// Sources handed to the kernel at once: small enough that a cancel is seen
// within about a millisecond even for a full row, large enough that the call
// and the position bookkeeping cost nothing.
constexpr std::size_t kChunk = 2048;

// The source positions in the order of the sum, as the curve forms them: each
// half a running sum from +-d/2 in steps of +-d, rounded to double at each step.
class SourceRow {
 public:
  using Setting = TWaveInput;
  // All in phase: no turns for the kernel.
  static constexpr bool kTurned = false;

  explicit SourceRow(const TWaveInput& input)
      : spacing_(input.SourceSpacing), perHalf_(interference::sourcesPerHalf(input.SourceCount)) {
    startHalf(spacing_);
  }

  // Fills up to `capacity` next positions; returns how many (0 at the end).
  std::size_t next(double* out, double* /*turns*/, std::size_t capacity) {
    std::size_t n = 0;
    while (n < capacity) {
      if (index_ == perHalf_) {
        if (secondHalf_) break;
        secondHalf_ = true;
        startHalf(-spacing_);
      }
      out[n++] = q_;
      ++index_;
      // The position moves on after each source, also after the last one.
      q_ = fpu::store(fpu::Extended{q_} + step_);
    }
    return n;
  }

 private:
  void startHalf(double step) {
    step_ = step;
    index_ = 0;
    q_ = fpu::store(fpu::Extended{step} / 2);
  }

  double spacing_;
  std::int64_t perHalf_;
  double step_ = 0;
  double q_ = 0;
  std::int64_t index_ = 0;
  bool secondHalf_ = false;
};

// The sources of an arrangement of slits, slit after slit from the left, at
// the positions the exact curve forms (interference/arrangement.hpp, bit for
// bit), each with its slit's turn k * delta in radians of 3.1415927.
class ArrangementSources {
 public:
  using Setting = interference::Arrangement;
  static constexpr bool kTurned = true;

  explicit ArrangementSources(const interference::Arrangement& a)
      : a_(a), parts2_(fpu::Extended{2} * a.SourcesPerSlit) {
    startSlit();
  }

  // Fills up to `capacity` next positions and turns; returns how many (0 at the end).
  std::size_t next(double* out, double* turns, std::size_t capacity) {
    std::size_t n = 0;
    while (n < capacity && k_ < a_.SlitCount) {
      out[n] = fpu::store(centre_ + fpu::Extended(2 * std::int64_t{j_} + 1 - a_.SourcesPerSlit) * a_.SlitWidth /
                                        parts2_);
      turns[n] = turn_;
      ++n;
      if (++j_ == a_.SourcesPerSlit) {
        j_ = 0;
        ++k_;
        startSlit();
      }
    }
    return n;
  }

 private:
  void startSlit() {
    centre_ = fpu::Extended(2 * std::int64_t{k_} + 1 - a_.SlitCount) * a_.SlitSpacing / 2;
    turn_ = static_cast<double>(k_) * a_.PhaseStep * (3.1415927 / 180);
  }

  const interference::Arrangement& a_;
  fpu::Extended parts2_;
  fpu::Extended centre_ = 0;
  double turn_ = 0;
  std::int32_t k_ = 0;
  std::int32_t j_ = 0;
};

// One level of the refinement: its rows are the items of one parallel loop.
template <class Sources>
class Level {
 public:
  Level(const typename Sources::Setting& setting, double lambda, Raster& raster, Kernel kernel,
        ComputeControl& control, int step, bool first)
      : setting_(setting), lambda_(lambda), raster_(raster), kernel_(kernel), control_(control), step_(step),
        first_(first) {}

  int rows() const { return (raster_.view.height + step_ - 1) / step_; }

  // The pixels of the level's k-th row this level adds: on its grid, and not
  // on the previous level's grid, which already holds them.
  void computeRow(const exact::ParallelItem& item) const {
    const int row = item.index() * step_;
    const View& view = raster_.view;
    std::vector<int> columns;
    const bool rowOnCoarseGrid = row % (2 * step_) == 0;
    for (int i = 0; i < view.width; i += step_) {
      if (first_ || !rowOnCoarseGrid || i % (2 * step_) != 0) columns.push_back(i);
    }
    if (columns.empty()) return;
    const std::size_t count = columns.size();
    const std::size_t padded = (count + internal::kLanes - 1) / internal::kLanes * internal::kLanes;
    std::vector<double> x(padded, view.pixelX(columns.back()));
    for (std::size_t k = 0; k < count; ++k) x[k] = view.pixelX(columns[k]);
    std::vector<double> re(padded, 0);
    std::vector<double> im(padded, 0);
    std::vector<double> chunk(kChunk);
    std::vector<double> turns(Sources::kTurned ? kChunk : 0);
    const double z = view.pixelZ(row);

    Sources sources(setting_);
    for (;;) {
      const std::size_t n = sources.next(chunk.data(), turns.data(), kChunk);
      if (n == 0) break;
      kernel_({chunk.data(), n, z * z, lambda_, x.data(), re.data(), im.data(), padded,
               Sources::kTurned ? turns.data() : nullptr});
      control_.addSteps(static_cast<std::int64_t>(n * count));
      if (control_.cancelRequested() || item.superseded()) return;
    }
    for (std::size_t k = 0; k < count; ++k) {
      // A distance beyond the double range leaves no finite phase.
      if (!std::isfinite(re[k]) || !std::isfinite(im[k])) fpu::raiseOverflow();
      const std::size_t index = static_cast<std::size_t>(row) * view.width + columns[k];
      raster_.re[index] = re[k];
      raster_.im[index] = im[k];
    }
  }

 private:
  const typename Sources::Setting& setting_;
  double lambda_;
  Raster& raster_;
  Kernel kernel_;
  ComputeControl& control_;
  int step_;
  bool first_;
};

InstructionSet bestSet() {
  static const InstructionSet best = bestInstructionSet();
  return best;
}

// The levels of a raster of `view` for the sources of `setting`, each pixel
// summing `sourcesPerPixel` of them.
template <class Sources>
Raster rasterOf(const typename Sources::Setting& setting, double lambda, std::int64_t sourcesPerPixel,
                const View& view, InstructionSet set, unsigned threads, ComputeControl* control,
                const LevelDone& onLevel, int finestStep, detail::Kernels kernels = detail::Kernels::Build) {
  Raster raster;
  raster.view = view;
  const std::size_t pixels = static_cast<std::size_t>(std::max(0, view.width)) * std::max(0, view.height);
  raster.re.resize(pixels);
  raster.im.resize(pixels);
  if (pixels == 0) return raster;

  ComputeControl ownControl;
  ComputeControl& used = control != nullptr ? *control : ownControl;
  // The pixels of the finest level computed, each summing every source once.
  const std::int64_t gridPixels = std::int64_t{(view.width + finestStep - 1) / finestStep} *
                                  ((view.height + finestStep - 1) / finestStep);
  used.start(gridPixels * sourcesPerPixel);
  const Kernel kernel = kernelFor(set, kernels);

  bool first = true;
  for (const int step : kRefinementSteps) {
    if (step < finestStep) break;
    const Level<Sources> level(setting, lambda, raster, kernel, used, step, first);
    exact::parallelFor(
        level.rows(), used, [&level](const exact::ParallelItem& item) { level.computeRow(item); }, threads);
    raster.step = step;
    first = false;
    if (onLevel) onLevel(raster);
  }
  return raster;
}

}  // namespace

Raster computeRaster(const TWaveInput& input, const View& view, ComputeControl* control, const LevelDone& onLevel,
                     int finestStep) {
  return detail::computeRasterWith(input, view, bestSet(), 0, control, onLevel, finestStep);
}

Raster detail::computeRasterWith(const TWaveInput& input, const View& view, InstructionSet set, unsigned threads,
                                 ComputeControl* control, const LevelDone& onLevel, int finestStep,
                                 Kernels kernels) {
  // A wavelength of 0 fails at the curve's very first step; let that step say how.
  if (input.WaveLength == 0) amplitudeAt(input, view.pixelX(0), view.pixelZ(0));
  return rasterOf<SourceRow>(input, input.WaveLength, 2 * interference::sourcesPerHalf(input.SourceCount), view, set,
                             threads, control, onLevel, finestStep, kernels);
}

Raster computeArrangementRaster(const interference::Arrangement& arrangement, const View& view, ComputeControl* control,
                     const LevelDone& onLevel, int finestStep) {
  if (const auto problem = interference::arrangementProblem(arrangement)) {
    throw interference::EInvalidArrangement(*problem);
  }
  if (arrangement.WaveLength == 0) {
    // The exact curve's first step says how a wavelength of 0 fails.
    const fpu::ScopedEnvironment environment;
    ArrangementSources sources(arrangement);
    double first = 0;
    double turn = 0;
    sources.next(&first, &turn, 1);
    interference::detail::phaseDegrees(view.pixelX(0), first, view.pixelZ(0), 0);
  }
  return rasterOf<ArrangementSources>(arrangement, arrangement.WaveLength,
                                      std::int64_t{arrangement.SlitCount} * arrangement.SourcesPerSlit, view,
                                      bestSet(), 0, control, onLevel, finestStep);
}

std::vector<double> approximateArrangementAt(const interference::Arrangement& arrangement, const std::vector<double>& x,
                                             ComputeControl* control) {
  if (const auto problem = interference::arrangementProblem(arrangement)) {
    throw interference::EInvalidArrangement(*problem);
  }
  const fpu::ScopedEnvironment environment;
  const double z = arrangement.ScreenDistance;
  if (arrangement.WaveLength == 0 && !x.empty()) {
    // The exact curve's first step says how a wavelength of 0 fails.
    ArrangementSources sources(arrangement);
    double first = 0;
    double turn = 0;
    sources.next(&first, &turn, 1);
    interference::detail::phaseDegrees(x[0], first, z, 0);
  }
  const std::size_t count = x.size();
  const std::size_t padded = (count + internal::kLanes - 1) / internal::kLanes * internal::kLanes;
  std::vector<double> positions(padded, count > 0 ? x.back() : 0);
  std::copy(x.begin(), x.end(), positions.begin());
  std::vector<double> re(padded, 0);
  std::vector<double> im(padded, 0);
  std::vector<double> chunk(kChunk);
  std::vector<double> turns(kChunk);

  ComputeControl ownControl;
  ComputeControl& used = control != nullptr ? *control : ownControl;
  const Kernel kernel = kernelFor(bestSet());
  ArrangementSources sources(arrangement);
  for (;;) {
    const std::size_t n = sources.next(chunk.data(), turns.data(), kChunk);
    if (n == 0) break;
    kernel({chunk.data(), n, z * z, arrangement.WaveLength, positions.data(), re.data(), im.data(), padded,
            turns.data()});
    if (used.cancelRequested()) throw exact::ECancelled();
  }
  std::vector<double> amplitude(count);
  for (std::size_t k = 0; k < count; ++k) {
    // A distance beyond the double range leaves no finite phase.
    if (!std::isfinite(re[k]) || !std::isfinite(im[k])) fpu::raiseOverflow();
    amplitude[k] = std::sqrt(re[k] * re[k] + im[k] * im[k]);
  }
  return amplitude;
}

TInterferenceCurve approximateCurve(const TWaveInput& input, ComputeControl* control) {
  // A wavelength of 0 fails at the curve's very first step; let that step say how.
  if (input.WaveLength == 0) amplitudeAt(input, 0, input.ScreenDistance);
  const fpu::ScopedEnvironment environment;
  const interference::ScreenPositions positions = interference::screenPositions(input.ScreenStep);
  const std::size_t count = static_cast<std::size_t>(std::min(positions.Count, interference::PointCount));
  const std::size_t padded = (count + internal::kLanes - 1) / internal::kLanes * internal::kLanes;
  std::vector<double> x(padded, count > 0 ? positions.X[count - 1] : 0);
  std::copy(positions.X.begin(), positions.X.begin() + static_cast<std::ptrdiff_t>(count), x.begin());
  std::vector<double> re(padded, 0);
  std::vector<double> im(padded, 0);
  std::vector<double> sourceChunk(kChunk);

  ComputeControl ownControl;
  ComputeControl& used = control != nullptr ? *control : ownControl;
  used.start(static_cast<std::int64_t>(count) * 2 * interference::sourcesPerHalf(input.SourceCount));
  const Kernel kernel = kernelFor(bestSet());
  const double z = input.ScreenDistance;
  SourceRow sources(input);
  for (;;) {
    const std::size_t n = sources.next(sourceChunk.data(), nullptr, kChunk);
    if (n == 0) break;
    kernel({sourceChunk.data(), n, z * z, input.WaveLength, x.data(), re.data(), im.data(), padded});
    used.addSteps(static_cast<std::int64_t>(n * count));
    if (used.cancelRequested()) throw exact::ECancelled();
  }

  TInterferenceCurve curve{};
  for (std::size_t k = 0; k < count; ++k) {
    // A distance beyond the double range leaves no finite phase.
    if (!std::isfinite(re[k]) || !std::isfinite(im[k])) fpu::raiseOverflow();
    curve.Amplitude[k] = std::sqrt(re[k] * re[k] + im[k] * im[k]);
  }
  if (positions.Overflow) fpu::raiseOverflow();
  interference::detail::scaleCurve(curve, input.ScreenStep);
  return curve;
}

interference::ArrangementCurve approximateArrangementCurve(const interference::Arrangement& arrangement,
                                                         ComputeControl* control) {
  if (const auto problem = interference::arrangementProblem(arrangement)) {
    throw interference::EInvalidArrangement(*problem);
  }
  // The exact curve's positions; the sums at them are the fit's preview.
  const fpu::ScopedEnvironment environment;
  const int points = arrangement.PointCount;
  interference::ArrangementCurve curve;
  curve.X.resize(static_cast<std::size_t>(points));
  for (int i = 0; i < points; ++i) {
    curve.X[static_cast<std::size_t>(i)] = fpu::store(fpu::Extended{arrangement.ScreenCentre} +
                                                      fpu::Extended(2 * std::int64_t{i} - (points - 1)) *
                                                          arrangement.ScreenStep / 2);
  }
  curve.Amplitude = approximateArrangementAt(arrangement, curve.X, control);
  curve.GraphHeight = *std::max_element(curve.Amplitude.begin(), curve.Amplitude.end());
  curve.Intensity.resize(curve.Amplitude.size());
  for (std::size_t k = 0; k < curve.Amplitude.size(); ++k) {
    const double relative = curve.GraphHeight > 0 ? curve.Amplitude[k] / curve.GraphHeight : 0;
    curve.Intensity[k] = relative * relative;
  }
  curve.GraphWidth = static_cast<double>(points - 1) * arrangement.ScreenStep;
  return curve;
}

}  // namespace field
