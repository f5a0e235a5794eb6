#pragma once

// What the far-field theory predicts for an arrangement of slits
// (interference::Arrangement): the principal maxima of the slits, the zeros of
// one slit's envelope, and the orders an envelope zero wipes out. Positions on
// the screen at distance D, from the axis: x = |D| tan(alpha), alpha the exact
// angle (no small-angle approximation), towards positive x. Pure computation
// in double.
//
// Principal maxima: g sin(alpha) = (m + delta / 360) lambda, for every whole m
// with |sin(alpha)| < 1 and x within [from, to]. A phase step turns slit k by a
// further k delta; the slits on the positive side then lead, and the beam
// swings towards positive x.
//   K 2, lambda 1, D 100, g 4, delta 0  -> m 0: 0;  m 1: 100 tan(asin(0.25)) = 25.819888974716115; m -1: -25.8...
//   delta 90, lambda 1, g 4              -> m 0 at sin(alpha) = 1/16 (the steered beam), m -1 at -3/16
//
// Envelope zeros: b sin(alpha) = m lambda, m != 0, only for slits of M >= 2
// sources and b > 0, and not for m a multiple of M: there the M sources of a
// slit are in phase again (a maximum of the slit's own grating), which the
// default M (sources at most lambda / 20 apart) keeps far beyond 90 degrees.
//   b 1, lambda 0.5, M 20, D 10 -> m +-1: +-10 tan(asin(0.5)); none beyond |m| = 1
//
// An order is missing where an envelope zero meets it: (m + delta / 360) b and
// m' g agree to kCoincidence relative (typed ratios such as g = 3 b give
// exactly equal products; a mere nearness does not count).
//   g 0.3, b 0.1, M 20, delta 0 -> orders +-3, +-6, ... missing
//
// None of either when lambda <= 0, D == 0 or the spacing (g, b) <= 0 or not
// finite; no principal maxima for a single slit (K 1). At most kMostMarkers of
// each, from the left.

#include <vector>

#include "interference/interference.hpp"

namespace analysis {

// The local maxima of the computed curve, by the rules of localMaxima with
// neighbours within kFlatness of the largest amplitude counted as equal, but
// for its ends: the curve goes on beyond the first and the last point, so
// neither counts, nor a flat top that reaches one of them.
//   a double slit seen across its central fringe -> the fringes' indices, left to right
std::vector<int> curveMaxima(const interference::ArrangementCurve& curve);

inline constexpr double kCoincidence = 1e-9;
inline constexpr int kMostMarkers = 10'000;

struct SlitMaximum {
  int order;        // m
  double sine;      // sin(alpha) = (m + delta / 360) lambda / g
  double position;  // |D| tan(alpha)
  bool missing;     // an envelope zero lies on it
};
std::vector<SlitMaximum> slitMaxima(const interference::Arrangement& arrangement, double from, double to);

struct EnvelopeZero {
  int order;        // m
  double position;  // |D| tan(asin(m lambda / b))
};
std::vector<EnvelopeZero> envelopeZeros(const interference::Arrangement& arrangement, double from, double to);

}  // namespace analysis
