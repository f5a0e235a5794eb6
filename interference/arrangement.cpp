#include "interference/arrangement.hpp"

#include <array>
#include <cmath>
#include <cstddef>

#include "exact/fpu.hpp"
#include "interference/elementary_waves.hpp"
#include "interference/internal/phase_lanes.hpp"
#include "interference/internal/sample_runner.hpp"

namespace interference {

namespace fpu = exact::fpu;
using fpu::Extended;

namespace {
constexpr Extended kWholeTolerance = 1e-12L;
}  // namespace

std::int64_t defaultSourcesPerSlit(double slitWidth, double waveLength) {
  const fpu::ScopedEnvironment environment;
  if (!(waveLength > 0)) return 1;
  // Typed widths and wavelengths are decimal, their doubles not: 0.1 / 0.01 is
  // a trifle above 10. A quotient that close above a whole number is taken
  // as that number, so the typed ratio decides and not its last bit.
  const Extended quotient = Extended{20} * slitWidth / waveLength;
  const Extended parts = std::ceil(quotient - quotient * kWholeTolerance);
  if (!(parts >= 1)) return 1;
  if (parts > kMostSources) return kMostSources + 1;
  return static_cast<std::int64_t>(parts);
}

std::optional<std::string> arrangementProblem(const Arrangement& arrangement) {
  const auto number = [](auto value) { return std::to_string(value); };
  if (arrangement.SlitCount < 1) {
    return "Die Anzahl der Spalte muss mindestens 1 sein, nicht " + number(arrangement.SlitCount) + ".";
  }
  if (arrangement.SourcesPerSlit < 1) {
    return "Die Anzahl der Quellen je Spalt muss mindestens 1 sein, nicht " + number(arrangement.SourcesPerSlit) +
           ".";
  }
  const std::int64_t sources = std::int64_t{arrangement.SlitCount} * arrangement.SourcesPerSlit;
  if (sources > kMostSources) {
    return "Spalte mal Quellen je Spalt darf höchstens " + number(kMostSources) + " sein, nicht " + number(sources) +
           ".";
  }
  if (arrangement.PointCount < kFewestPoints || arrangement.PointCount > kMostPoints) {
    return "Die Anzahl der Schirmpunkte muss zwischen " + number(kFewestPoints) + " und " + number(kMostPoints) +
           " liegen, nicht " + number(arrangement.PointCount) + ".";
  }
  if (!(arrangement.SlitWidth >= 0)) return std::string("Die Spaltbreite darf nicht negativ sein.");
  return std::nullopt;
}

namespace {

// Adds the phasors of every source of the arrangement at the screen point X to
// Sx and Sy, slit after slit from the left, each slit's parts from the left.
// As for the row, the phases of a block of sources are formed first (in
// vector lanes where the processor allows, bit for bit as phaseDegrees) and
// their sines and cosines taken in one batch call, which gives every one bit
// for bit as the call for one argument; the only operations that can fail (Q,
// the phase, psi) fail in the source-by-source order: the lanes' phases cannot
// fail, the others and psi are formed in that order, and a position that fails
// does so after the phases of the block before it. The sums of at most
// 2^31 - 1 unit phasors cannot fail, so results and errors are those of one
// source after the other.
void addArrangementWaves(const Arrangement& a, double X, double& Sx, double& Sy, detail::StepTicker& ticker) {
  const double lambda = a.WaveLength;
  const Extended parts2 = Extended{2} * a.SourcesPerSlit;
  std::array<double, detail::kSourceBlock> position;
  std::array<Extended, detail::kSourceBlock> turnOf;
  std::array<double, detail::kSourceBlock> phase;
  std::array<Extended, detail::kSourceBlock> argument;
  std::array<fpu::SineCosine, detail::kSourceBlock> phasor;
  int count = 0;
  // The phases of the block, in vector lanes where the processor allows; those
  // the lanes leave open, and psi, in the source order, so that the first
  // source that fails raises its error.
  const auto formArguments = [&] {
    const std::uint64_t open = detail::phaseDegreesLanes(X, a.ScreenDistance, lambda, position.data(), phase.data(),
                                                         static_cast<std::size_t>(count));
    for (int c = 0; c < count; ++c) {
      const double phi = ((open >> c) & 1) != 0 ? detail::phaseDegrees(X, position[c], a.ScreenDistance, lambda)
                                                : phase[c];
      const double psi = fpu::store(phi + turnOf[c]);
      argument[c] = detail::kPi * psi / 180;
    }
  };
  const auto flush = [&] {
    formArguments();
    fpu::sineCosineBatch(argument.data(), phasor.data(), static_cast<std::size_t>(count));
    for (int b = 0; b < count; ++b) {
      Sx = static_cast<double>(Sx + phasor[b].cosine);
      Sy = static_cast<double>(Sy + phasor[b].sine);
    }
    ticker.steps(count);
    count = 0;
  };
  for (std::int32_t k = 0; k < a.SlitCount; ++k) {
    const Extended centre = Extended(2 * std::int64_t{k} + 1 - a.SlitCount) * a.SlitSpacing / 2;
    const Extended turn = Extended(k) * a.PhaseStep;
    for (std::int32_t j = 0; j < a.SourcesPerSlit; ++j) {
      const Extended offset = centre + Extended(2 * std::int64_t{j} + 1 - a.SourcesPerSlit) * a.SlitWidth / parts2;
      const double Q = static_cast<double>(offset);
      // A position beyond the double range fails after the phases before it.
      if (std::isinf(Q) && !fpu::isInf(offset)) {
        formArguments();
        fpu::raiseOverflow();
      }
      position[count] = Q;
      turnOf[count++] = turn;
      if (count == detail::kSourceBlock) flush();
    }
  }
  if (count > 0) flush();
}

}  // namespace

ArrangementCurve computeArrangement(const Arrangement& a, exact::ComputeControl* control) {
  if (const auto problem = arrangementProblem(a)) throw EInvalidArrangement(*problem);
  const fpu::ScopedEnvironment environment;

  const int points = a.PointCount;
  ArrangementCurve curve;
  curve.X.resize(static_cast<std::size_t>(points));
  curve.Amplitude.resize(static_cast<std::size_t>(points));

  // A point shares nothing with the others but the inputs, so several may run
  // at once, each with its own working values.
  const auto SampleAmplitude = [&](int i, detail::StepTicker& ticker) {
    const double X =
        fpu::store(Extended{a.ScreenCentre} + Extended(2 * std::int64_t{i} - (points - 1)) * a.ScreenStep / 2);
    double Sx = 0;
    double Sy = 0;
    addArrangementWaves(a, X, Sx, Sy, ticker);
    curve.X[static_cast<std::size_t>(i)] = X;
    curve.Amplitude[static_cast<std::size_t>(i)] = fpu::store(fpu::squareRoot(Extended{Sx} * Sx + Extended{Sy} * Sy));
  };

  const std::int64_t stepsPerPoint = std::int64_t{a.SlitCount} * a.SourcesPerSlit;
  exact::ComputeControl ownControl;
  exact::ComputeControl& used = control != nullptr ? *control : ownControl;
  detail::runSamples(points, stepsPerPoint, detail::threadsFor(stepsPerPoint * points), used, SampleAmplitude);

  for (const double amplitude : curve.Amplitude) {
    if (amplitude > curve.GraphHeight) curve.GraphHeight = amplitude;
  }
  curve.Intensity.resize(curve.Amplitude.size());
  for (std::size_t i = 0; i < curve.Amplitude.size(); ++i) {
    const Extended relative = fpu::divide(curve.Amplitude[i], curve.GraphHeight);
    curve.Intensity[i] = fpu::store(relative * relative);
  }
  curve.GraphWidth = fpu::store(Extended(points - 1) * a.ScreenStep);
  return curve;
}

}  // namespace interference
