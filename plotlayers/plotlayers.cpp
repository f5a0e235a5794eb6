#include "plotlayers/plotlayers.hpp"

namespace plotlayers {

void PlotLayers::keep(const InputTexts& inputs, const interference::TInterferenceCurve& curve) {
  int slot = static_cast<int>(kept.size()) % kMaxKeptCurves;
  if (kept.size() == kMaxKeptCurves) {
    slot = kept.front().slot;
    kept.erase(kept.begin());
  }
  kept.push_back({inputs, curve, slot});
}

}  // namespace plotlayers
