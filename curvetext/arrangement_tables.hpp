#pragma once

// The tables of an arrangement's curve (interference::computeArrangement), as
// tab-separated text with the numbers as shortestText, for other programs.
//
//   arrangementTable: "k\tX\tAmplitude\tIntensitaet\n" and one line per point,
//     "0\t-32\t1.2345...\t0.0123...\n" ...
//   arrangementMaxima: "# Maxima der Kurve\nk\tX\tAmplitude\tIntensitaet\n" and
//     the local maxima of the P points (analysis::curveMaxima), then
//     "# Hauptmaxima nach der Gitterformel g·sin α = (m + δ/360)·λ\nm\tX\tFehlt\n"
//     and one line per order on the screen, "ja" where an envelope zero wipes
//     it out, then
//     "# Nullstellen der Einhüllenden b·sin α = m·λ\nm\tX\n" and one line per zero.
//   {K 2, lambda 1, D 10000, g 4, b 2, M 40, ...} -> "2\t5773.5026918962585\tja": order 2 on the
//                                                  envelope's first zero

#include <string>

#include "interference/interference.hpp"

namespace curvetext {

std::string arrangementTable(const interference::ArrangementCurve& curve);

std::string arrangementMaxima(const interference::Arrangement& arrangement,
                              const interference::ArrangementCurve& curve);

}  // namespace curvetext
