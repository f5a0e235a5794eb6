#pragma once

// A measured profile read from the text a spreadsheet or a sensor app writes:
// one line per point, columns of numbers, position and intensity among them.
// No widgets and no files: bytes in, numbers out.
//
// The columns are told apart by a tab, a semicolon, a comma or blanks; the
// first data line decides which, in that order of preference, and the same
// holds for every line after it. A comma is a decimal comma where the columns
// are split by a tab, a semicolon or blanks; between columns it can only be
// a separator when no other is there ("1.5,2.25" is two columns with decimal
// points, "1,5 2,25" two columns with decimal commas). The decimal mark is
// the first one met in the data; a number with the other mark is an error.
// Lines before the first data line that are no numbers are the header and are
// skipped (the last of them gives the column names); empty lines and lines
// starting with '#' are skipped anywhere. A file is read whole or not at all.
//
//   "x;I\n0,5;12\n1;13,5\n"        -> Semicolon, Comma; position {0.5, 1}, intensity {12, 13.5}
//                                     names {"x", "I"}, described "Spalten durch Semikolon
//                                     getrennt, Dezimalkomma"
//   "t\tU\tI\n0\t1.5\t2\n..."      -> Tab, Point; choose columns 1 and 3 (counted from 1)
//   "0.1,5\n0.2,6\n"                -> Comma, Point
//   "# Sensor\n0 1\n1 2\n"          -> Blanks
//   positionFactor 0.05             -> every position times 0.05 (a sensor moved at
//                                      5 cm/s records the time in seconds)
//   "x;I\n"                         -> EProfileFile "Die Datei enthält keine Messwerte."
//   "x;I\n1;2\n3;x\n"               -> "Zeile 3: „x“ ist keine Zahl."
//   "1;2\n3;4;5\n"                  -> "Zeile 2: 3 Spalten statt 2 wie in Zeile 1."
//   "1,5;2\n3.5;4\n"                -> "Zeile 2: „3.5“ hat einen Dezimalpunkt, die Datei ein Dezimalkomma."
//   column 3 of two                 -> "Die Datei hat 2 Spalten, es gibt keine Spalte 3."

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace measurement {

enum class ColumnSeparator { Tab, Semicolon, Comma, Blanks };
enum class DecimalMark { Point, Comma };

// Which columns hold the position and the intensity (counted from 1, as the
// user sees them), and the factor that makes the position column a length in
// the unit of the experiment.
struct ProfileChoice {
  int positionColumn = 1;
  int intensityColumn = 2;
  double positionFactor = 1;
};

struct Profile {
  std::vector<double> position;   // times positionFactor
  std::vector<double> intensity;
  std::vector<int> line;          // the line each point came from, counted from 1
  int columnCount = 0;
  std::vector<std::string> columnNames;  // from the last header line, when it has as many fields
  ColumnSeparator separator = ColumnSeparator::Tab;
  DecimalMark decimalMark = DecimalMark::Point;
};

// Larger files are refused before they are looked at: a sensor's run of some
// ten thousand points is less than a megabyte.
inline constexpr std::size_t kLargestProfileFile = 32u << 20;

// Thrown for bytes that are no profile; what() in German, naming the line.
class EProfileFile : public std::exception {
 public:
  explicit EProfileFile(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

Profile readProfile(std::string_view bytes, const ProfileChoice& choice = {});

// How the file was read, to tell the user: "Spalten durch Tabulator getrennt,
// Dezimalpunkt".
std::string describeFormat(const Profile& profile);

}  // namespace measurement
