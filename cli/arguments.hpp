#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "fit/fit.hpp"

namespace cli {

// The name given for an output file: bytes as typed, "-" for standard output.
struct OutputName {
  std::string name;
  // "-", or a name of this process's standard output (/dev/stdout, /dev/fd/1).
  bool standardOutput() const;
};

// What the command line asks for.
struct Options {
  std::vector<std::string> values;        // the five input texts, in field order
  std::optional<char32_t> separator;      // -d/--dezimaltrennzeichen; else the locale's
  bool table = false;                     // --tabelle
  bool maxima = false;                    // --maxima
  bool intensity = false;                 // --intensitaet
  std::optional<OutputName> png;         // --png DATEI
  std::optional<OutputName> field;       // --feld DATEI
  std::optional<OutputName> worksheet;   // --arbeitsblatt DATEI (.pdf, .svg or .png)
  std::optional<OutputName> csv;         // --csv DATEI
  bool grey = false;                      // --grau, only with --arbeitsblatt
  std::optional<std::string> unit;        // --einheit TEXT, only with --arbeitsblatt
  int dotsPerInch = 300;                  // --aufloesung DPI, only with a PNG worksheet
  int fieldWidth = 640;                   // --groesse BxH, only with --feld
  int fieldHeight = 400;
  // The arrangement of slits instead of the row: the five values are then
  // K, lambda, D, g and dx, and these options the texts of its other values.
  bool arrangement = false;                   // --anordnung
  std::optional<std::string> slitWidth;       // --spaltbreite B
  std::optional<std::string> sourcesPerSlit;  // --quellen-je-spalt M
  std::optional<std::string> phaseStep;       // --phase DELTA
  std::optional<std::string> screenCentre;    // --mitte X0
  std::optional<std::string> pointCount;      // --punkte P
  // --aufbau DATEI: the model and its values come from a lesson file; no values.
  std::optional<std::string> lessonFile;
  // --messung DATEI --anpassen GROESSE[,GROESSE]: a measured profile fitted,
  // the values (or the lesson file's) the start.
  std::optional<std::string> measurementFile;
  std::vector<fit::Quantity> fitQuantities;
  // --spalten P,I: the columns of position and intensity, counted from 1;
  // --positionsfaktor F: the position column times F (time at a constant speed).
  int positionColumn = 1;
  int intensityColumn = 2;
  std::optional<std::string> positionFactor;
  // --gitter-auswertung DATEI: rows of m and x (or m, x left, x right), with
  // the values' D and g; --fehler-x and --fehler-abstand the measuring errors.
  std::optional<std::string> gratingFile;
  std::optional<std::string> positionError;
  std::optional<std::string> distanceError;
};

// The size limits of --groesse, in pixels per side.
inline constexpr int kSmallestFieldSide = 16;
inline constexpr int kLargestFieldSide = 4096;

struct HelpRequest {};

// A command line that cannot be run; the text says why, in German.
struct UsageError {
  std::string reason;
};

using Parsed = std::variant<Options, HelpRequest, UsageError>;

// Reads the arguments after the program name. -h, --hilfe or --help anywhere
// among the options asks for the help, whatever else is there. A dash followed by a letter is
// an option, known by its exact name ("-d", "-h") or an error; a dash followed
// by anything else is a value, so "-5" and "-,5" are negative numbers. "--"
// ends the options: everything after it is a value. Option values follow as
// the next argument, after "=" ("--png=bild.png"), or straight after "-d"
// ("-d.").
//   {"4", "0,25", "100", "1", "0,125"}             -> Options, five values
//   {"--tabelle", "-d", ".", "2", ".75", "1", "3.3", ".01"} -> table, separator '.'
//   {"-5", "1", "1", "1", "1"}                     -> Options, first value "-5"
//   {"--", "-x1", "1", "1", "1", "1"}              -> Options, first value "-x1"
//   {"--png", "-", ...}                            -> the PNG on standard output
//   {"--hilfe"}                                     -> HelpRequest
//   {"4", "1"}          -> UsageError (five values needed)
//   {"--farbe", ...}    -> UsageError "Unbekannte Option „--farbe“."
//   {"-x", ...}         -> UsageError "Unbekannte Option „-x“."
//   {"-d", ",,", ...}   -> UsageError (the separator is one character)
//   {"--tabelle", "--maxima", ...} -> UsageError (one table at a time)
//   {"--feld", "f.png", "--groesse", "800x500", ...} -> field picture of 800 x 500
//   {"--groesse", "800x500", ...}                    -> UsageError (only with --feld)
//   {"-d", "5", ...}    -> UsageError (a digit would be read as part of a number)
//   {"--png", "-", "--tabelle", ...} -> UsageError (one output on standard output)
//   {"--feld", "a", "--feld", "b", ...} -> UsageError (every option once)
//   {"--png", "x", "--feld", "./x", ...} -> UsageError (two outputs, one file)
//   {"--bogus", "--hilfe"}              -> HelpRequest
//   {"--anordnung", "--spaltbreite", "0,1", "2", "0,5", "100", "1", "0,1"} -> the arrangement
//   {"--spaltbreite", "0,1", ...}        -> UsageError (only with --anordnung)
//   {"--anordnung", "--feld", "f.png", ...} -> the arrangement's field as a picture
//   {"--aufbau", "doppelspalt.kwa"}      -> the lesson file's set-up
//   {"--aufbau", "a.kwa", "4", ...}      -> UsageError (the file holds the values)
//   {"--messung", "m.csv", "--anpassen", "wellenlaenge,spaltbreite", ...} -> the fit of two quantities
//   {"--anpassen", "farbe", ...}         -> UsageError "Unbekannte Größe „farbe“ bei --anpassen; ..."
//   {"--messung", "m.csv", ...}          -> UsageError (--messung and --anpassen go together)
//   {"--messung", "m.csv", "--anpassen", "abstand", "--spalten", "1,3", "--positionsfaktor", "0,05", ...}
//                                        -> position from column 1 times 0.05, intensity from column 3
//   {"--gitter-auswertung", "g.txt", "--fehler-x", "0,5", ...} -> the grating's maxima
//   {"--messung", "m.csv", "--anpassen", "abstand", "--tabelle", ...} -> UsageError (one output)
//   {"--arbeitsblatt", "blatt.pdf", ...} -> the worksheet figure as a PDF
//   {"--arbeitsblatt", "blatt.txt", ...} -> UsageError (.pdf, .svg or .png)
//   {"--arbeitsblatt", "b.png", "--aufloesung", "600", ...} -> a 600 dpi PNG
//   {"--csv", "werte.csv", ...}          -> the value table for a spreadsheet
//   {"--anordnung", "--csv", "w.csv", ...} -> UsageError (the row only)
Parsed parseArguments(const std::vector<std::string>& arguments);

// Why `separator` cannot be the decimal separator, or nothing when it can: it
// must be one printable character that is no digit (of any script), sign,
// "E"/"e", blank or combining mark.
//   "." -> nothing     "," -> nothing    "\u066B" -> nothing
//   "5", "\u0660", "+", "e", " ", "\u0301", "\n", "", ".." -> the reason, in German
std::optional<std::string> separatorProblem(std::string_view separator);

}  // namespace cli
