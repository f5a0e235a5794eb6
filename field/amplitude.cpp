#include <algorithm>
#include <cmath>

#include "exact/fpu.hpp"
#include "field/field.hpp"
#include "interference/elementary_waves.hpp"
#include "interference/internal/phase.hpp"

namespace field {

namespace fpu = exact::fpu;
using fpu::Extended;

double amplitudeAt(const interference::TWaveInput& input, double x, double z) {
  const fpu::ScopedEnvironment environment;
  double Sx = 0;
  double Sy = 0;
  interference::detail::AddElementaryWaves(input, x, z, Sx, Sy, [](double, double) {}, [](int) {});
  return fpu::store(fpu::squareRoot(Extended{Sx} * Sx + Extended{Sy} * Sy));
}

namespace {

// Where the edge-to-edge chain needs a partial sum of the curve's order: after
// `count` phasors, for its point `slot`.
struct Needed {
  std::int64_t count;
  std::size_t slot;
};

}  // namespace

PhasorChain phasorChainAt(const interference::TWaveInput& input, double x, double z, std::int64_t maxPoints,
                          exact::ComputeControl* control, ChainOrder order) {
  const fpu::ScopedEnvironment environment;
  PhasorChain chain;
  const std::int64_t half = interference::sourcesPerHalf(input.SourceCount);
  const std::int64_t total = 2 * half;
  chain.step = std::max<std::int64_t>(1, (total + std::max<std::int64_t>(1, maxPoints) - 1) /
                                             std::max<std::int64_t>(1, maxPoints));
  // The points kept: after 0, step, 2 step, ... phasors of the chain's order, and after all.
  std::vector<std::int64_t> kept;
  kept.reserve(static_cast<std::size_t>(total / chain.step + 2));
  for (std::int64_t j = 0; j < total; j += chain.step) kept.push_back(j);
  kept.push_back(total);

  // Edge to edge runs through the lower half from its outer end inwards, then
  // through the upper half outwards. With A(c) the sum after c phasors in the
  // curve's order (upper half first), its sum after j phasors is
  // S - A(2h - j) for j <= h, and S - A(h) + A(j - h) beyond.
  std::vector<Needed> needed;
  if (order == ChainOrder::EdgeToEdge) {
    for (std::size_t slot = 1; slot + 1 < kept.size(); ++slot) {
      const std::int64_t j = kept[slot];
      needed.push_back({j <= half ? total - j : j - half, slot});
    }
    std::sort(needed.begin(), needed.end(), [](const Needed& a, const Needed& b) { return a.count < b.count; });
  }
  std::vector<double> partialX(kept.size(), 0);
  std::vector<double> partialY(kept.size(), 0);
  double upperX = 0;
  double upperY = 0;
  auto next = needed.begin();
  std::size_t nextKept = 1;

  // The cancel request is looked at in batches: often enough for a prompt
  // answer, rarely enough to cost nothing beside the extended sines.
  constexpr std::int64_t kBatch = 4096;
  if (control != nullptr) control->start(total);
  double Sx = 0;
  double Sy = 0;
  interference::detail::AddElementaryWaves(input, x, z, Sx, Sy, [&](double sx, double sy) {
    ++chain.count;
    if (order == ChainOrder::AsSummed) {
      if (nextKept < kept.size() && chain.count == kept[nextKept]) {
        partialX[nextKept] = sx;
        partialY[nextKept] = sy;
        ++nextKept;
      }
    } else {
      if (chain.count == half) {
        upperX = sx;
        upperY = sy;
      }
      for (; next != needed.end() && next->count == chain.count; ++next) {
        partialX[next->slot] = sx;
        partialY[next->slot] = sy;
      }
    }
    if (control != nullptr && chain.count % kBatch == 0) {
      control->addSteps(kBatch);
      if (control->cancelRequested()) throw exact::ECancelled();
    }
  }, [](int) {});

  if (order == ChainOrder::EdgeToEdge) {
    for (std::size_t slot = 1; slot + 1 < kept.size(); ++slot) {
      if (kept[slot] <= half) {
        partialX[slot] = Sx - partialX[slot];
        partialY[slot] = Sy - partialY[slot];
      } else {
        partialX[slot] = (Sx - upperX) + partialX[slot];
        partialY[slot] = (Sy - upperY) + partialY[slot];
      }
    }
  }
  // The end is the sum itself, whichever order led there.
  partialX.back() = Sx;
  partialY.back() = Sy;
  chain.x = std::move(partialX);
  chain.y = std::move(partialY);
  return chain;
}

PhasorChain arrangementPhasorChainAt(const interference::Arrangement& a, double x, double z, std::int64_t maxPoints,
                                     exact::ComputeControl* control, bool bySlit) {
  if (const auto problem = interference::arrangementProblem(a)) throw interference::EInvalidArrangement(*problem);
  const fpu::ScopedEnvironment environment;
  PhasorChain chain;
  const std::int64_t perSlit = a.SourcesPerSlit;
  const std::int64_t total = std::int64_t{a.SlitCount} * perSlit;
  // By slit, a link is the sum of one slit's phasors: the chain keeps the
  // partial sums at the slits' ends only.
  const std::int64_t unit = bySlit ? perSlit : 1;
  const std::int64_t links = total / unit;
  const std::int64_t most = std::max<std::int64_t>(1, maxPoints);
  chain.step = std::max<std::int64_t>(1, (links + most - 1) / most) * unit;
  chain.x.reserve(static_cast<std::size_t>(total / chain.step + 2));
  chain.y.reserve(chain.x.capacity());
  chain.x.push_back(0);
  chain.y.push_back(0);
  constexpr std::int64_t kBatch = 4096;
  if (control != nullptr) control->start(total);
  // The sum of the exact curve, source by source in its order (left to
  // right), so that the chain's end is its Sx and Sy to the bit.
  const Extended parts2 = Extended{2} * a.SourcesPerSlit;
  double Sx = 0;
  double Sy = 0;
  for (std::int32_t k = 0; k < a.SlitCount; ++k) {
    const Extended centre = Extended(2 * std::int64_t{k} + 1 - a.SlitCount) * a.SlitSpacing / 2;
    const Extended turn = Extended(k) * a.PhaseStep;
    for (std::int32_t j = 0; j < a.SourcesPerSlit; ++j) {
      const Extended offset = centre + Extended(2 * std::int64_t{j} + 1 - a.SourcesPerSlit) * a.SlitWidth / parts2;
      const double Q = static_cast<double>(offset);
      if (std::isinf(Q) && !fpu::isInf(offset)) fpu::raiseOverflow();
      const double phi = interference::detail::phaseDegrees(x, Q, z, a.WaveLength);
      const double psi = fpu::store(phi + turn);
      const fpu::SineCosine phasor = fpu::sineCosine(interference::detail::argumentOf(psi));
      Sx = static_cast<double>(Sx + phasor.cosine);
      Sy = static_cast<double>(Sy + phasor.sine);
      ++chain.count;
      if (chain.count % chain.step == 0 && chain.count < total) {
        chain.x.push_back(Sx);
        chain.y.push_back(Sy);
      }
      if (control != nullptr && chain.count % kBatch == 0) {
        control->addSteps(kBatch);
        if (control->cancelRequested()) throw exact::ECancelled();
      }
    }
  }
  chain.x.push_back(Sx);
  chain.y.push_back(Sy);
  if (bySlit) {
    chain.count = links;
    chain.step /= unit;
  }
  return chain;
}

}  // namespace field
