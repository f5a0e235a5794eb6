#pragma once

// Lesson files: a whole set-up (the model, its values as typed, the unit and
// the view) as a small text a teacher can save, hand to a colleague, read and
// even write by hand. No widgets and no files: bytes in, bytes out.
//
// The format, UTF-8, one entry per line, lines ended by LF or CR LF:
//   kreiswellen-aufbau 1                the first line, exactly: the format and its version
//   # Doppelspalt mit Spaltbreite       a comment; comments and empty lines are skipped
//   modell=anordnung                    "reihe" (the main window's row) or "anordnung"
//   dezimaltrennzeichen=,               the separator the values were typed with
//   einheit=mm                          the common length unit, any text (may be empty)
//   spalte=2                            the values as typed, by key (see kValueKeys)
//   wellenlaenge=0,0005
//   ...
//   ansicht.zeiger=an                   a view option: any key below "ansicht."
// Every key at most once, in any order. The model's required keys must be
// there (reihe: anzahl, wellenlaenge, abstand, quellenabstand, schrittweite;
// anordnung: spalte, wellenlaenge, abstand, spaltabstand, schrittweite); the
// arrangement's other values may be left out (their defaults), and the values
// of the other model may be kept too, for a window that remembers both. The
// values are texts, read later by the window's conversions, so a file can
// hold what the user typed, a bad number included; they may hold no control
// character. The view options belong to the window: a reader keeps them as
// they are, and a program that does not know one of them ignores it, so a
// newer window can add options without a new version.
//
//   readLesson(writeLesson(l)) == l, for every lesson
//   readLesson("kreiswellen-aufbau 2\n...")  -> throws ELessonFile
//       "Zeile 1: Das ist keine Aufbaudatei von kreiswellen in Version 1."
//   readLesson(".. \nfarbe=rot\n")            -> "Zeile 5: Unbekannter Schlüssel „farbe“."
//   a second "spalte=" in line 9             -> "Zeile 9: „spalte“ steht schon in Zeile 4."
//   modell=anordnung without spaltabstand    -> "Zeile 2: Zum Modell „anordnung“ fehlt „spaltabstand“."
// A file is read whole or not at all: the reader returns a lesson or throws,
// and the caller changes nothing on a throw.

#include <array>
#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "curvetext/arrangement_inputs.hpp"
#include "curvetext/inputs.hpp"

namespace lesson {

inline constexpr std::string_view kHeader = "kreiswellen-aufbau 1";
inline constexpr std::string_view kViewPrefix = "ansicht.";
// Larger files are refused before they are looked at: a set-up is some
// hundred bytes.
inline constexpr std::size_t kLargestFile = 1 << 20;

enum class Model { Row, Arrangement };

struct Lesson {
  Model model = Model::Row;
  char32_t separator = U',';
  std::string unit;
  // The values as typed; nothing where the file has none.
  std::optional<std::string> sourceCount;     // anzahl (the row's N)
  std::optional<std::string> waveLength;      // wellenlaenge (both models)
  std::optional<std::string> screenDistance;  // abstand (both models)
  std::optional<std::string> sourceSpacing;   // quellenabstand (the row's d)
  std::optional<std::string> screenStep;      // schrittweite (both models)
  std::optional<std::string> slitCount;       // spalte
  std::optional<std::string> slitSpacing;     // spaltabstand
  std::optional<std::string> slitWidth;       // spaltbreite
  std::optional<std::string> sourcesPerSlit;  // quellen-je-spalt
  std::optional<std::string> phaseStep;       // phase
  std::optional<std::string> screenCentre;    // mitte
  std::optional<std::string> pointCount;      // punkte
  // Keys below "ansicht." with their values, in the file's order.
  std::vector<std::pair<std::string, std::string>> view;
  bool operator==(const Lesson&) const = default;
};

// A file that cannot be read; what() is the German message naming the line.
class ELessonFile : public std::exception {
 public:
  explicit ELessonFile(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

// The file's bytes: the header, the model, separator and unit, the values
// present in a fixed order, then the view options. Throws ELessonFile when the
// lesson cannot be read back as it is: a value or unit with a control
// character, a view key that is not "ansicht." and letters, digits, "-", "_"
// and ".", a view key twice, or a model without its required values.
std::string writeLesson(const Lesson& lesson);

// Reads a file strictly by the rules above; throws ELessonFile at the first
// line that breaks one (the line of "modell" for a missing value, the last
// line for a missing "modell" or separator).
Lesson readLesson(std::string_view bytes);

// The model's values for the conversions; only for a lesson whose model they are
// (readLesson sees to that).
curvetext::ArrangementTexts arrangementTexts(const Lesson& lesson);
std::array<std::string, 5> rowTexts(const Lesson& lesson);

}  // namespace lesson
