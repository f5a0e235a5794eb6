#pragma once

// The maxima tables of a drawn curve: its local maxima beside the principal
// maxima of the grating formula. The window shows them in its number display,
// the command-line tool writes them as text; both list the same rows.

#include <string>
#include <vector>

#include "analysis/analysis.hpp"
#include "interference/interference.hpp"

namespace curvetext {

// One local maximum of the curve: its point k, the screen position X[k] it was
// sampled at, its amplitude and its relative intensity.
struct CurveMaximum {
  int k;
  double x;
  double amplitude;
  double intensity;
};

struct MaximaTables {
  std::vector<CurveMaximum> curve;                 // analysis::localMaxima, left to right
  std::vector<analysis::GratingMaximum> grating;  // analysis::gratingMaximaOnScreen
};

//   {4, 0.25, 100, 1, 0.125} -> curve k 0, ..., 207, ..., 462, ..., 587, ...;
//                               grating m 0, 1, 2 (m 3 lies beyond the graph width 80)
MaximaTables maximaTables(const interference::TWaveInput& input, const interference::TInterferenceCurve& curve);

// Both tables as tab-separated text, numbers as shortestText:
//   "# Maxima der Kurve\nk\tX\tAmplitude\tIntensitaet\n" and one line per curve row,
//   "# Hauptmaxima nach der Gitterformel\nm\tX_exakt\tX_Kleinwinkel\n" and one
//   line per grating row.
std::string maximaTable(const interference::TWaveInput& input, const interference::TInterferenceCurve& curve);

}  // namespace curvetext
