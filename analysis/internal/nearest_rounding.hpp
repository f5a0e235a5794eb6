#pragma once

#include <cfenv>

#include "exact/fpu.hpp"

namespace analysis::internal {

// Every result of this module is plain double arithmetic, which the SSE unit
// does under its own rounding mode: it must be to nearest whatever the caller
// left, and the caller gets its own mode back.
class NearestRounding {
 public:
  NearestRounding() { std::fesetround(FE_TONEAREST); }

 private:
  exact::fpu::ScopedEnvironment saved_;
};

// Orders are counted up to this many: enough for every pixel column of the plot.
inline constexpr int kMaximumOrders = 640;

}  // namespace analysis::internal
