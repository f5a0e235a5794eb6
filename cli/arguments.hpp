#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "numbertext/wave_input.hpp"

namespace cli {

// What the command line asks for.
struct TOptions {
  std::vector<std::string> values;        // the five input texts, in field order
  std::optional<char32_t> separator;      // -d/--dezimaltrennzeichen; else the locale's
  bool table = false;                     // --tabelle
  bool maxima = false;                    // --maxima
  bool intensity = false;                 // --intensitaet
  std::optional<std::string> pngPath;     // --png DATEI
  std::optional<std::string> fieldPath;   // --feld DATEI
  int fieldWidth = 640;                   // --groesse BxH, only with --feld
  int fieldHeight = 400;
};

// The size limits of --groesse, in pixels per side.
inline constexpr int kSmallestFieldSide = 16;
inline constexpr int kLargestFieldSide = 4096;

struct THelpRequest {};

// A command line that cannot be run; the text says why, in German.
struct TUsageError {
  std::string reason;
};

using TParsed = std::variant<TOptions, THelpRequest, TUsageError>;

// Reads the arguments after the program name. Options are recognised by their
// exact names only, so a negative value such as "-5" or "-0,5" is a value.
// "--" ends the options. Option values may follow as the next argument or after
// "=" ("--png=bild.png").
//   {"4", "0,25", "100", "1", "0,125"}             -> TOptions, five values
//   {"--tabelle", "-d", ".", "2", ".75", "1", "3.3", ".01"} -> table, separator '.'
//   {"-5", "1", "1", "1", "1"}                     -> TOptions, first value "-5"
//   {"--hilfe"}                                     -> THelpRequest
//   {"4", "1"}          -> TUsageError (five values needed)
//   {"--farbe", ...}    -> TUsageError (unknown option)
//   {"-d", ",,", ...}   -> TUsageError (the separator is one character)
//   {"--tabelle", "--maxima", ...} -> TUsageError (one table at a time)
//   {"--feld", "f.png", "--groesse", "800x500", ...} -> field picture of 800 x 500
//   {"--groesse", "800x500", ...}                    -> TUsageError (only with --feld)
TParsed parseArguments(const std::vector<std::string>& arguments);

}  // namespace cli
