#pragma once

// What the user added to the main window's plot: the intensity view, the
// markers of the grating formula and up to three kept curves for comparison.
// Plain data that needs no QtGui, so the experiment's model can own it; a kept
// curve holds the slot of its colour, which plot::kKeptColours paints.
//
//   PlotLayers layers;                 -> none(): the plot is the curve alone
//   layers.keep(a); layers.keep(b)     -> kept {a in slot 0, b in slot 1}
//   ... keep(c); keep(d)               -> kept {b 1, c 2, d 0}: the fourth takes
//                                         the oldest's place and its slot, so
//                                         every curve keeps its colour while it stays

#include <QString>
#include <array>
#include <vector>

#include "interference/interference.hpp"

namespace plotlayers {

using InputTexts = std::array<QString, 5>;

inline constexpr int kMaxKeptCurves = 3;

struct KeptCurve {
  InputTexts inputs;  // as typed when it was drawn
  interference::TInterferenceCurve curve;
  int slot;  // its colour: 0 .. kMaxKeptCurves - 1
};

struct PlotLayers {
  bool intensity = false;
  bool gratingMarkers = false;
  std::vector<KeptCurve> kept;  // oldest first

  bool none() const { return !intensity && !gratingMarkers && kept.empty(); }
  void keep(const InputTexts& inputs, const interference::TInterferenceCurve& curve);
};

}  // namespace plotlayers
