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
  std::vector<analysis::FarFieldHint> hints;      // where the grating formula or the samples fail
  bool twoSources = false;                        // the computation works with two sources
  // analysis::pathDifferenceMaximaOnScreen; empty unless twoSources
  std::vector<analysis::PathDifferenceMaximum> pathDifference;
};

//   {4, 0.25, 100, 1, 0.125} -> curve k 0, ..., 207, ..., 462, ..., 587, ...;
//                               grating m 0, 1, 2 (m 3 lies beyond the graph width 80)
MaximaTables maximaTables(const interference::TWaveInput& input, const interference::TInterferenceCurve& curve);

// The tables as tab-separated text, numbers as shortestText:
//   "# Maxima der Kurve\nk\tX\tAmplitude\tIntensitaet\n" and one line per curve row,
//   "# Hauptmaxima nach der Gitterformel\n", "# " and analysis::hintText for
//   each hint, "m\tX_exakt\tX_Kleinwinkel\n" and one line per grating row;
//   for two sources "# Maxima nach dem Gangunterschied (zwei Quellen, exakt)\nm\tX\n"
//   and one line per order of the path difference:
//   {2, 0.75, 1, 3.3, 0.01} -> ..., "# Hinweis: Der Schirm liegt im Nahfeld ...\n", ...,
//                              "0\t0\n1\t0.44169132993168336\n" ... "4\t2.6480001438641887\n"
std::string maximaTable(const interference::TWaveInput& input, const interference::TInterferenceCurve& curve);

}  // namespace curvetext
