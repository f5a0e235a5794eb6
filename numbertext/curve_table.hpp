#pragma once

#include <string>

#include "interference/interference.hpp"

namespace numbertext {

// The curve as tab-separated text for spreadsheets and scripts: the header line
// "k\tX\tAmplitude\tHoehe\tIntensitaet" and one line per plot point k = 0..638
// with the screen position the sample was taken at (the running sum), the
// amplitude, the pixel height and the relative intensity (Amplitude /
// GraphHeight)^2. X, the amplitude and the intensity are the shortest texts that
// read back to the very same doubles, with "." and no thousands separators
// whatever the locale; the height is a whole number.
//   defaults -> "0\t0\t3.9...\t396\t0.99...\n", "1\t0.125\t...", ...,
//               "638\t79.75\t...\n"
std::string curveTable(const interference::TScreenPositions& positions,
                       const interference::TInterferenceCurve& curve);

}  // namespace numbertext
