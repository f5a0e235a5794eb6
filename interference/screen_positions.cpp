#include "exact/fpu.hpp"
#include "interference/interference.hpp"
#include "platform/exceptions.hpp"

namespace interference {

namespace fpu = exact::fpu;

ScreenPositions screenPositions(double ScreenStep) {
  const fpu::ScopedEnvironment environment;
  ScreenPositions positions{};
  // The bound is compared in extended precision and never stored, so it may
  // exceed the double range without an error; the running sum may not.
  const fpu::Extended bound = 640 * fpu::Extended{ScreenStep};
  double X = 0;
  for (positions.Count = 1; positions.Count < SampleCount; ++positions.Count) {
    try {
      X = fpu::store(X + fpu::Extended{ScreenStep});
    } catch (const platform::EOverflow&) {
      positions.Overflow = true;
      break;
    }
    if (!(bound >= X)) break;
    positions.X[positions.Count] = X;
  }
  return positions;
}

}  // namespace interference
