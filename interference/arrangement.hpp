#pragma once

// The arrangement of slits: K slits of width b, their centres g apart and
// symmetric about the axis, each made of M point sources at the midpoints of M
// equal parts, with a phase step delta from slit to slit; seen at P screen
// points dx apart around x0, on both sides of the axis. A second exact model
// beside the row of the main window: the same per-source step, the same
// correctly rounded sine and cosine, the same errors and messages.
//
//   double slit K 2, b 0, M 1, g 1       -> sources at -0.5 and 0.5
//   K 3, b 0.3, M 3, g 1                 -> sources at -1.1, -1, -0.9, -0.1, 0, 0.1, 0.9, 1, 1.1
//   P 5, x0 10, dx 0.5                   -> X = 9, 9.5, 10, 10.5, 11
//   defaultSourcesPerSlit(0.1, 0.01)     -> 200 (sources at most lambda / 20 apart)
//   defaultSourcesPerSlit(0.051, 1)      -> 2
//   defaultSourcesPerSlit(0, 0.5)        -> 1
//   arrangementProblem(K 0, ...)         -> "Die Anzahl der Spalte muss mindestens 1 sein, nicht 0."
//   K 2n, M 1, delta 0, x0 0, P 2 * 640 - 1 -> at X = i * dx the row's curve of 2n
//                                           sources, but for the last bits of the sums,
//                                           which add the sources in another order
//
// Cost: P * K * M source steps; large arrangements run on all cores.

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "exact/control.hpp"

namespace interference {

// The inputs, all lengths in one common unit.
struct Arrangement {
  std::int32_t SlitCount = 2;       // K >= 1
  double WaveLength = 0;            // lambda
  double ScreenDistance = 0;        // D
  double SlitSpacing = 0;           // g, between the centres of neighbouring slits
  double SlitWidth = 0;             // b >= 0; 0 makes each slit a point source
  std::int32_t SourcesPerSlit = 1;  // M >= 1; K * M at most 2^31 - 1
  double PhaseStep = 0;             // delta in degrees: slit k is turned by a further k * delta
  std::int32_t PointCount = 641;    // P, 2 ... 100001
  double ScreenCentre = 0;          // x0, the middle of the screen points
  double ScreenStep = 0;            // dx, between neighbouring screen points
};

inline constexpr std::int32_t kFewestPoints = 2;
inline constexpr std::int32_t kMostPoints = 100'001;
inline constexpr std::int32_t kDefaultPoints = 641;
inline constexpr std::int64_t kMostSources = 2'147'483'647;

// M = max(1, ceil(20 * b / lambda)), in extended precision: the sources of a
// slit at most lambda / 20 apart, close enough for the curve of a continuous
// slit. A quotient less than 1e-12 relative above a whole number counts as
// that number, since the doubles of typed decimals are not exact: 20 * 0.1 /
// 0.01 is 200.000000000000006 in doubles and gives 200, not 201. Beyond kMostSources the count is held at kMostSources + 1, more than
// any arrangement may hold; a wavelength of 0 or less gives 1 (the
// computation then reports the wavelength).
std::int64_t defaultSourcesPerSlit(double slitWidth, double waveLength);

// Why the arrangement cannot be computed, as a German sentence, or nothing:
// K < 1, M < 1, K * M beyond 2^31 - 1, P outside 2 ... 100001, b < 0 (or not a number).
std::optional<std::string> arrangementProblem(const Arrangement& arrangement);

// Thrown by computeArrangement for an arrangement that arrangementProblem refuses.
class EInvalidArrangement : public std::exception {
 public:
  explicit EInvalidArrangement(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

struct ArrangementCurve {
  std::vector<double> X;          // the P screen positions
  std::vector<double> Amplitude;  // the resulting amplitude at each
  double GraphHeight = 0;         // the largest amplitude of all P points
  std::vector<double> Intensity;  // (Amplitude / GraphHeight)^2
  double GraphWidth = 0;          // (P - 1) * dx
};

// The curve, every expression in the x87 extended format and rounded to double
// where it is stored:
//   X_i = x0 + (2i - (P - 1)) * dx / 2, once per point (no running sum);
//   per point, the sources in order of increasing slit k, then part j (left to
//   right): Q = (2k + 1 - K) * g / 2 + (2j + 1 - M) * b / (2M), then r, g', phi
//   as the row's per-source step (detail::phaseDegrees), then psi = phi + k * delta,
//   each stored; the phasor of 3.1415927 * psi / 180 added to Sx, then Sy;
//   Amplitude_i = sqrt(Sx^2 + Sy^2);
//   GraphHeight the largest amplitude (the first of equals), then each
//   Intensity_i = (Amplitude_i / GraphHeight)^2, the quotient and the square in
//   extended precision, and GraphWidth = (P - 1) * dx.
//
//   lambda 0                  -> throws EZeroDivide (EInvalidOp when the first source's r is 0)
//   every amplitude exactly 0 -> throws EInvalidOp (0 / 0 in the first intensity)
//   K 0                       -> throws EInvalidArrangement with arrangementProblem's text
//
// Throws platform::EZeroDivide, EInvalidOp or EOverflow at the first failing
// operation in the order above, point after point; no partial result. The
// points are independent and run on all cores for large work, with the result
// and the error of the order above. With a control another thread can follow
// the progress and cancel (exact::ECancelled). The caller's floating-point
// environment is the same afterwards.
ArrangementCurve computeArrangement(const Arrangement& arrangement, exact::ComputeControl* control = nullptr);

}  // namespace interference
