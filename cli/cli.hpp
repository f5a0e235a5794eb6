#pragma once

// kreiswellen-cli: the window's computation from the command line, with the
// curve's values as a table and the plot as a PNG image.
//
//   kreiswellen-cli 4 0,25 100 1 0,125          (German locale)
//     -> "Graphikhöhe: 3,98668081396752\nGraphikbreite: 80\n", status 0
//   kreiswellen-cli --tabelle -d . 4 .25 100 1 .125
//     -> "k\tX\tAmplitude\tHoehe\tIntensitaet\n" and 639 lines, status 0
//   kreiswellen-cli --png plot.png 4 0,25 100 1 0,125
//     -> the two lines, and plot.png of 642 x 402 pixels as the window shows it
//   kreiswellen-cli --maxima 4 0,25 100 1 0,125
//     -> "# Maxima der Kurve\nk\tX\tAmplitude\tIntensitaet\n0\t0\t3.9...",
//        ..., "462\t57.75\t3.986680813967518\t1\n",
//        "# Hauptmaxima nach der Gitterformel\nm\tX_exakt\tX_Kleinwinkel\n0\t0\t0\n" ...
//   kreiswellen-cli --intensitaet --png plot.png 4 0,25 100 1 0,125
//     -> plot.png in the intensity view, as the window draws it
//   kreiswellen-cli --png - 4 0,25 100 1 0,125 > plot.png
//     -> the PNG on standard output instead of the two lines
//   kreiswellen-cli --arbeitsblatt blatt.pdf --einheit mm 4 0,25 100 1 0,125
//     -> the two lines, and blatt.pdf: the curve with its axes in mm and the
//        angle, the legend and the inputs (worksheet/worksheet.hpp)
//   kreiswellen-cli --csv werte.csv 4 0,25 100 1 0,125          (German locale)
//     -> werte.csv "k;X;Amplitude;Hoehe;Intensitaet\n0;0;3,968462741216779;396;..."
//   kreiswellen-cli "" 0,25 100 1 0,125
//     -> stderr "'' ist kein gültiger Integerwert.", nothing on stdout, status 1
//   kreiswellen-cli 4 0,25
//     -> the usage text on stderr, status 2

#include <chrono>
#include <iosfwd>
#include <string>
#include <vector>

namespace cli {

inline constexpr int kSuccess = 0;
inline constexpr int kFailure = 1;
inline constexpr int kUsage = 2;

// What the tool knows of where its two streams go.
struct Streams {
  bool outputIsTerminal = false;  // no PNG is written there
  bool errorsIsTerminal = false;  // a long command shows its progress there
  std::chrono::milliseconds progressAfter{1000};
};

// Runs the tool on the arguments after the program name and returns its exit
// status. Everything is computed before anything is written, and every file
// is made ready (its temporary file written) before any output changes; then
// the files take their names, pipes and devices are written, and `out` gets
// the text last. A command that fails at any step leaves every file as it was and no
// temporary file, as far as a pipe or a device already written allows (see
// files::SaveBatch). Files are saved by the rules of files/files.hpp. What is echoed of a typed text on
// `err` shows control characters and bytes that are no UTF-8 as escapes.
// `localeSeparator` is used when no -d option is given.
int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
        char32_t localeSeparator, const Streams& streams = {});

}  // namespace cli
