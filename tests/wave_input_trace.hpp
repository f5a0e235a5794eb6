#pragma once

#include <string>

#include "interference/interference.hpp"

// The five inputs in field order, for SCOPED_TRACE in table-driven tests.
inline std::string describe(const interference::TWaveInput& in) {
  return std::to_string(in.SourceCount) + " / " + std::to_string(in.WaveLength) + " / " +
         std::to_string(in.ScreenDistance) + " / " + std::to_string(in.SourceSpacing) + " / " +
         std::to_string(in.ScreenStep);
}
