#pragma once

// The three demonstration settings the info boxes recommend, as the computation
// receives them from the stored or typed texts.

#include <array>

#include "interference/interference.hpp"

inline constexpr interference::TWaveInput kGrating{4, 0.25, 100, 1, 0.125};  // the stored defaults
inline constexpr interference::TWaveInput kTwoSources{2, 0.75, 1, 3.3, 0.01};
inline constexpr interference::TWaveInput kSlit{20, 0.7, 20, 0.1, 0.1};
inline constexpr std::array<interference::TWaveInput, 3> kDemonstrations = {kGrating, kTwoSources, kSlit};
