#include <algorithm>

#include "field/field.hpp"
#include "interference/elementary_waves.hpp"
#include "platform/fpu.hpp"

namespace field {

namespace fpu = platform::fpu;
using fpu::Extended;

double AmplitudeAt(const interference::TWaveInput& input, double x, double z) {
  const fpu::ScopedEnvironment environment;
  double Sx = 0;
  double Sy = 0;
  interference::detail::AddElementaryWaves(input, x, z, Sx, Sy, [](double, double) {}, [](int) {});
  return fpu::store(fpu::squareRoot(Extended{Sx} * Sx + Extended{Sy} * Sy));
}

PhasorChain phasorChainAt(const interference::TWaveInput& input, double x, double z, std::int64_t maxPoints,
                          interference::TComputeControl* control) {
  const fpu::ScopedEnvironment environment;
  PhasorChain chain;
  const std::int64_t total = 2 * interference::sourcesPerHalf(input.SourceCount);
  chain.step = std::max<std::int64_t>(1, (total + std::max<std::int64_t>(1, maxPoints) - 1) /
                                             std::max<std::int64_t>(1, maxPoints));
  const std::size_t points = static_cast<std::size_t>(total / chain.step + 2);
  chain.x.reserve(points);
  chain.y.reserve(points);
  chain.x.push_back(0);
  chain.y.push_back(0);

  // The cancel request is looked at in batches: often enough for a prompt
  // answer, rarely enough to cost nothing beside the extended sines.
  constexpr std::int64_t kBatch = 4096;
  if (control != nullptr) control->Start(total);
  double Sx = 0;
  double Sy = 0;
  interference::detail::AddElementaryWaves(input, x, z, Sx, Sy, [&](double sx, double sy) {
    ++chain.count;
    if (chain.count % chain.step == 0 || chain.count == total) {
      chain.x.push_back(sx);
      chain.y.push_back(sy);
    }
    if (control != nullptr && chain.count % kBatch == 0) {
      control->AddSteps(kBatch);
      if (control->CancelRequested()) throw interference::ECancelled();
    }
  }, [](int) {});
  return chain;
}

}  // namespace field
