#pragma once

// The tool's commands on measurements: the fit of a measured profile
// (--messung DATEI --anpassen GROESSE[,GROESSE]) and the evaluation of a
// grating's maxima (--gitter-auswertung DATEI), each a text for standard
// output and notes for standard error, computed before anything is written.
//
//   fitCommand("messung.csv", {WaveLength}, start)
//     -> "# Anpassung an messung.csv\nGroesse\tWert\tUnsicherheit\n"
//        "Wellenlaenge\t0.000633\t1.2e-06\n" ... "Chi2proFreiheitsgrad\t0.0004\n"
//   gratingCommand("gitter.txt", g 0.0017543859649122807, D 1000, 1, 0)
//     -> "# Gitterauswertung gitter.txt\nm\tx\tWellenlaenge\tKleinwinkel\tUnsicherheit\n"
//        "1\t340\t0.0005647...\t...\n" ... "Mittelwert\t0.0005647...\n"
// A file that cannot be read or used throws platform::Exception with the
// file's name and the reader's message ("Messdatei „m.csv“, Zeile 3: ...").

#include <string>
#include <vector>

#include "cli/progress_line.hpp"
#include "fit/fit.hpp"
#include "interference/arrangement.hpp"
#include "measurement/profile.hpp"

namespace cli {

struct MeasuredOutput {
  std::string text;
  std::vector<std::string> notes;  // German, for standard error
  bool complete = true;            // false: not converged, or a quantity not determined
};

MeasuredOutput fitCommand(const std::string& file, const measurement::ProfileChoice& choice,
                          const std::vector<fit::Quantity>& quantities, const interference::Arrangement& start,
                          ProgressLine& progress);

MeasuredOutput gratingCommand(const std::string& file, double gratingConstant, double screenDistance,
                              double positionError, double distanceError);

}  // namespace cli
