#include "cli/arguments.hpp"

#include <QChar>
#include <algorithm>
#include <filesystem>
#include <set>

#include "files/files.hpp"
#include "numbertext/utf8.hpp"
#include "platform/path_text.hpp"
#include "worksheet/worksheet.hpp"

namespace cli {

namespace {

// "--name=value" or "--name" "value": returns the value, or nothing when the
// option needs one and none follows.
std::optional<std::string> optionValue(std::string_view argument, std::string_view name,
                                       const std::vector<std::string>& arguments, std::size_t& index) {
  if (argument.size() > name.size() && argument[name.size()] == '=') {
    return std::string(argument.substr(name.size() + 1));
  }
  if (index + 1 >= arguments.size()) return std::nullopt;
  return arguments[++index];
}

bool isOption(std::string_view argument, std::string_view name) {
  return argument == name || (argument.starts_with(name) && argument.size() > name.size() &&
                              argument[name.size()] == '=' && name.starts_with("--"));
}

// "BxH" with whole numbers within the limits, or nothing.
std::optional<std::pair<int, int>> parseSize(std::string_view text) {
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  const auto side = [](std::string_view digits) -> std::optional<int> {
    if (digits.empty() || digits.size() > 5) return std::nullopt;
    int value = 0;
    for (const char c : digits) {
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + (c - '0');
    }
    if (value < kSmallestFieldSide || value > kLargestFieldSide) return std::nullopt;
    return value;
  };
  const auto width = side(text.substr(0, x));
  const auto height = side(text.substr(x + 1));
  if (!width || !height) return std::nullopt;
  return std::pair{*width, *height};
}

// A dash and a letter start an option; a dash and a digit, a separator or
// anything else start a negative value.
bool looksLikeOption(std::string_view argument) {
  if (argument.size() < 2 || argument[0] != '-') return false;
  if (argument[1] == '-') return true;
  return QChar::isLetter(numbertext::utf8::decodeFirst(argument.substr(1)));
}

// The options that carry a value of the arrangement.
struct ArrangementOption {
  const char* name;
  std::optional<std::string> Options::*member;
};
constexpr ArrangementOption kArrangementOptions[] = {
    {"--spaltbreite", &Options::slitWidth}, {"--quellen-je-spalt", &Options::sourcesPerSlit},
    {"--phase", &Options::phaseStep},       {"--mitte", &Options::screenCentre},
    {"--punkte", &Options::pointCount},
};

const ArrangementOption* arrangementOption(std::string_view argument) {
  for (const ArrangementOption& option : kArrangementOptions) {
    if (isOption(argument, option.name)) return &option;
  }
  return nullptr;
}

std::string quoted(std::string_view text) { return "„" + std::string(text) + "“"; }

bool isDigitOfAnyScript(char32_t c) { return QChar::isDigit(c) || QChar::digitValue(c) >= 0; }

bool isCombiningMark(char32_t c) {
  const QChar::Category category = QChar::category(c);
  return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
         category == QChar::Mark_Enclosing;
}

// The options whose output goes to standard output; the two result lines
// give way to any of them, but only one can have it.
std::vector<std::string> standardOutputUsers(const Options& options) {
  std::vector<std::string> users;
  if (options.table) users.emplace_back("--tabelle");
  if (options.maxima) users.emplace_back("--maxima");
  if (options.png && options.png->standardOutput()) users.emplace_back("--png " + options.png->name);
  if (options.field && options.field->standardOutput()) users.emplace_back("--feld " + options.field->name);
  if (options.csv && options.csv->standardOutput()) users.emplace_back("--csv " + options.csv->name);
  return users;
}

// "P,I": two different column numbers from 1 to 999, or nothing.
std::optional<std::pair<int, int>> parseColumns(std::string_view text) {
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const auto number = [](std::string_view digits) -> std::optional<int> {
    if (digits.empty() || digits.size() > 3) return std::nullopt;
    int value = 0;
    for (const char c : digits) {
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + (c - '0');
    }
    if (value < 1) return std::nullopt;
    return value;
  };
  const auto first = number(text.substr(0, comma));
  const auto second = number(text.substr(comma + 1));
  if (!first || !second || *first == *second) return std::nullopt;
  return std::pair{*first, *second};
}

// "wellenlaenge" or "wellenlaenge,spaltbreite": one or two known names, each once.
template <class Fail>
std::optional<std::vector<fit::Quantity>> fitQuantities(std::string_view list, const Fail& fail) {
  std::vector<fit::Quantity> quantities;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = list.find(',', start);
    const std::string_view name = list.substr(start, comma == std::string_view::npos ? comma : comma - start);
    const auto quantity = fit::quantityNamed(name);
    if (!quantity) {
      fail("Unbekannte Größe " + quoted(name) +
           " bei --anpassen; möglich sind wellenlaenge, abstand, spaltabstand und spaltbreite.");
      return std::nullopt;
    }
    if (std::find(quantities.begin(), quantities.end(), *quantity) != quantities.end()) {
      fail("Die Größe " + quoted(name) + " steht zweimal bei --anpassen.");
      return std::nullopt;
    }
    quantities.push_back(*quantity);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (quantities.size() > 2) {
    fail("Angepasst werden eine oder zwei Größen, nicht " + std::to_string(quantities.size()) + ".");
    return std::nullopt;
  }
  return quantities;
}

}  // namespace

std::optional<std::string> separatorProblem(std::string_view text) {
  const char32_t separator = numbertext::utf8::decodeFirst(text);
  if (separator == 0 || numbertext::utf8::encode(separator) != text) {
    return "Das Dezimaltrennzeichen muss genau ein Zeichen sein, nicht " + quoted(text) + ".";
  }
  if (isDigitOfAnyScript(separator)) {
    return "Eine Ziffer kann kein Dezimaltrennzeichen sein: " + quoted(text) + ".";
  }
  if (separator == U'+' || separator == U'-') {
    return "Ein Vorzeichen kann kein Dezimaltrennzeichen sein: " + quoted(text) + ".";
  }
  if (separator == U'E' || separator == U'e') {
    return quoted(text) + " leitet den Exponenten ein und kann kein Dezimaltrennzeichen sein.";
  }
  if (!QChar::isPrint(separator)) {
    return "Ein nicht druckbares Zeichen kann kein Dezimaltrennzeichen sein: " + quoted(text) + ".";
  }
  if (QChar::isSpace(separator)) {
    return "Ein Leerzeichen kann kein Dezimaltrennzeichen sein: " + quoted(text) + ".";
  }
  if (isCombiningMark(separator)) {
    return "Ein Kombinationszeichen kann kein Dezimaltrennzeichen sein: " + quoted(text) + ".";
  }
  return std::nullopt;
}

Parsed parseArguments(const std::vector<std::string>& arguments) {
  Options options;
  bool optionsEnded = false;
  bool sizeGiven = false;
  bool resolutionGiven = false;
  bool columnsGiven = false;
  bool helpRequested = false;
  // The first problem; reading goes on, since a request for help anywhere wins.
  std::optional<UsageError> problem;
  const auto fail = [&problem](std::string reason) {
    if (!problem) problem = UsageError{std::move(reason)};
  };
  std::set<std::string> given;
  // False, and the problem noted, when the option was given before, under
  // this name or its other one.
  const auto once = [&given, &fail](const std::string& name, const std::string& key) {
    if (given.insert(key).second) return true;
    fail("Die Option " + cli::quoted(name) + " ist mehrfach angegeben.");
    return false;
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (optionsEnded || !looksLikeOption(argument)) {
      options.values.emplace_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "-h" || argument == "--hilfe" || argument == "--help") {
      helpRequested = true;
    } else if (argument == "--tabelle") {
      options.table = once("--tabelle", "--tabelle");
    } else if (argument == "--maxima") {
      options.maxima = once("--maxima", "--maxima");
    } else if (argument == "--intensitaet") {
      options.intensity = once("--intensitaet", "--intensitaet");
    } else if (isOption(argument, "--png")) {
      auto path = optionValue(argument, "--png", arguments, i);
      if (!path || path->empty()) {
        fail("Nach --png fehlt der Dateiname.");
      } else if (once("--png", "--png")) {
        options.png = OutputName{std::move(*path)};
      }
    } else if (isOption(argument, "--feld")) {
      auto path = optionValue(argument, "--feld", arguments, i);
      if (!path || path->empty()) {
        fail("Nach --feld fehlt der Dateiname.");
      } else if (once("--feld", "--feld")) {
        options.field = OutputName{std::move(*path)};
      }
    } else if (isOption(argument, "--arbeitsblatt") || isOption(argument, "--csv")) {
      const std::string name = isOption(argument, "--csv") ? "--csv" : "--arbeitsblatt";
      auto path = optionValue(argument, name, arguments, i);
      if (!path || path->empty()) {
        fail("Nach " + name + " fehlt der Dateiname.");
      } else if (name == "--arbeitsblatt" && !worksheet::formatOfName(*path)) {
        fail("Das Arbeitsblatt " + cli::quoted(*path) + " braucht die Endung .pdf, .svg oder .png.");
      } else if (once(name, name)) {
        (name == "--csv" ? options.csv : options.worksheet) = OutputName{std::move(*path)};
      }
    } else if (isOption(argument, "--einheit")) {
      auto unit = optionValue(argument, "--einheit", arguments, i);
      if (!unit) {
        fail("Nach --einheit fehlt die Längeneinheit.");
      } else if (once("--einheit", "--einheit")) {
        options.unit = std::move(*unit);
      }
    } else if (argument == "--grau") {
      options.grey = once("--grau", "--grau");
    } else if (isOption(argument, "--aufloesung")) {
      const auto text = optionValue(argument, "--aufloesung", arguments, i);
      int value = 0;
      bool digits = text && !text->empty() && text->size() <= 4;
      for (const char c : digits ? *text : std::string()) {
        if (c < '0' || c > '9') digits = false;
        value = value * 10 + (c - '0');
      }
      if (!digits || value < worksheet::kLowestDotsPerInch || value > worksheet::kHighestDotsPerInch) {
        fail("Nach --aufloesung gehört die Auflösung in dpi, " + std::to_string(worksheet::kLowestDotsPerInch) +
             " bis " + std::to_string(worksheet::kHighestDotsPerInch) + (text ? ", nicht „" + *text + "“." : "."));
      } else if (once("--aufloesung", "--aufloesung")) {
        resolutionGiven = true;
        options.dotsPerInch = value;
      }
    } else if (isOption(argument, "--groesse")) {
      const auto text = optionValue(argument, "--groesse", arguments, i);
      const auto size = text ? parseSize(*text) : std::nullopt;
      if (!size) {
        fail("Nach --groesse gehört die Größe als BREITExHÖHE, je " + std::to_string(kSmallestFieldSide) + " bis " +
             std::to_string(kLargestFieldSide) + " Pixel" + (text ? ", nicht „" + *text + "“." : "."));
      } else if (once("--groesse", "--groesse")) {
        sizeGiven = true;
        options.fieldWidth = size->first;
        options.fieldHeight = size->second;
      }
    } else if (argument == "--anordnung") {
      options.arrangement = once("--anordnung", "--anordnung");
    } else if (const ArrangementOption* option = arrangementOption(argument)) {
      const std::string name = option->name;
      auto value = optionValue(argument, name, arguments, i);
      if (!value) {
        fail("Nach " + name + " fehlt der Wert.");
      } else if (once(name, name)) {
        options.*(option->member) = std::move(*value);
      }
    } else if (isOption(argument, "--aufbau")) {
      auto path = optionValue(argument, "--aufbau", arguments, i);
      if (!path || path->empty()) {
        fail("Nach --aufbau fehlt der Dateiname.");
      } else if (once("--aufbau", "--aufbau")) {
        options.lessonFile = std::move(*path);
      }
    } else if (isOption(argument, "--messung") || isOption(argument, "--gitter-auswertung")) {
      const std::string name = isOption(argument, "--messung") ? "--messung" : "--gitter-auswertung";
      auto path = optionValue(argument, name, arguments, i);
      if (!path || path->empty()) {
        fail("Nach " + name + " fehlt der Dateiname.");
      } else if (once(name, name)) {
        (name == "--messung" ? options.measurementFile : options.gratingFile) = std::move(*path);
      }
    } else if (isOption(argument, "--anpassen")) {
      const auto list = optionValue(argument, "--anpassen", arguments, i);
      if (!list) {
        fail("Nach --anpassen fehlen die Größen.");
      } else if (once("--anpassen", "--anpassen")) {
        if (auto quantities = fitQuantities(*list, fail)) options.fitQuantities = std::move(*quantities);
      }
    } else if (isOption(argument, "--spalten")) {
      const auto text = optionValue(argument, "--spalten", arguments, i);
      const auto columns = text ? parseColumns(*text) : std::nullopt;
      if (!columns) {
        fail("Nach --spalten gehören zwei verschiedene Spaltennummern ab 1, etwa „1,3“" +
             (text ? ", nicht " + cli::quoted(*text) + "." : std::string(".")));
      } else if (once("--spalten", "--spalten")) {
        options.positionColumn = columns->first;
        options.intensityColumn = columns->second;
        columnsGiven = true;
      }
    } else if (isOption(argument, "--positionsfaktor")) {
      auto value = optionValue(argument, "--positionsfaktor", arguments, i);
      if (!value) {
        fail("Nach --positionsfaktor fehlt der Wert.");
      } else if (once("--positionsfaktor", "--positionsfaktor")) {
        options.positionFactor = std::move(*value);
      }
    } else if (isOption(argument, "--fehler-x") || isOption(argument, "--fehler-abstand")) {
      const std::string name = isOption(argument, "--fehler-x") ? "--fehler-x" : "--fehler-abstand";
      auto value = optionValue(argument, name, arguments, i);
      if (!value) {
        fail("Nach " + name + " fehlt der Wert.");
      } else if (once(name, name)) {
        (name == "--fehler-x" ? options.positionError : options.distanceError) = std::move(*value);
      }
    } else if (argument.starts_with("-d") || isOption(argument, "--dezimaltrennzeichen")) {
      const bool shortForm = !argument.starts_with("--");
      const std::string name = shortForm ? "-d" : "--dezimaltrennzeichen";
      // "-d." carries the separator in the same argument.
      const std::optional<std::string> text = shortForm && argument.size() > 2
                                                  ? std::string(argument.substr(2))
                                                  : optionValue(argument, name, arguments, i);
      if (!text) {
        fail("Nach " + name + " fehlt das Dezimaltrennzeichen.");
      } else if (auto reason = separatorProblem(*text)) {
        fail(std::move(*reason));
      } else if (once(name, "-d")) {
        options.separator = numbertext::utf8::decodeFirst(*text);
      }
    } else {
      fail("Unbekannte Option " + quoted(argument) + ".");
    }
  }
  if (helpRequested) return HelpRequest{};
  if (problem) return *problem;
  if (options.table && options.maxima) return UsageError{"--tabelle und --maxima gehen nicht zusammen."};
  if (sizeGiven && !options.field) return UsageError{"--groesse gilt nur zusammen mit --feld."};
  if (options.grey && !options.worksheet) return UsageError{"--grau gilt nur zusammen mit --arbeitsblatt."};
  if (options.unit && !options.worksheet) return UsageError{"--einheit gilt nur zusammen mit --arbeitsblatt."};
  if (resolutionGiven &&
      !(options.worksheet && worksheet::formatOfName(options.worksheet->name) == worksheet::Format::Png)) {
    return UsageError{"--aufloesung gilt nur zusammen mit einem Arbeitsblatt als PNG."};
  }
  if (options.arrangement && (options.worksheet || options.csv)) {
    return UsageError{"--arbeitsblatt und --csv gelten nur für die Reihe von Quellen, nicht mit --anordnung."};
  }
  for (const ArrangementOption& option : kArrangementOptions) {
    if (options.*(option.member) && !options.arrangement) {
      return UsageError{std::string(option.name) + " gilt nur zusammen mit --anordnung."};
    }
  }
  if (options.measurementFile.has_value() != !options.fitQuantities.empty()) {
    return UsageError{"--messung und --anpassen gehören zusammen."};
  }
  if ((columnsGiven || options.positionFactor) && !options.measurementFile) {
    return UsageError{std::string(columnsGiven ? "--spalten" : "--positionsfaktor") +
                      " gilt nur zusammen mit --messung."};
  }
  if ((options.positionError || options.distanceError) && !options.gratingFile) {
    return UsageError{std::string(options.positionError ? "--fehler-x" : "--fehler-abstand") +
                      " gilt nur zusammen mit --gitter-auswertung."};
  }
  if (options.measurementFile || options.gratingFile) {
    const std::string name = options.measurementFile ? "--messung" : "--gitter-auswertung";
    if (options.measurementFile && options.gratingFile) {
      return UsageError{"--messung und --gitter-auswertung gehen nicht zusammen."};
    }
    for (const auto& [given, other] : {std::pair{options.table, "--tabelle"}, std::pair{options.maxima, "--maxima"},
                                       std::pair{options.png.has_value(), "--png"},
                                       std::pair{options.field.has_value(), "--feld"}}) {
      if (given) return UsageError{name + " und " + other + " gehen nicht zusammen."};
    }
  }
  if (options.lessonFile) {
    if (options.arrangement) return UsageError{"--aufbau und --anordnung gehen nicht zusammen."};
    if (!options.values.empty()) {
      return UsageError{"Mit --aufbau kommen die Werte aus der Datei, es werden keine angegeben, nicht " +
                        std::to_string(options.values.size()) + "."};
    }
  } else if (options.values.size() != 5) {
    return UsageError{"Es werden genau fünf Werte gebraucht, nicht " + std::to_string(options.values.size()) + "."};
  }
  if (const auto users = standardOutputUsers(options); users.size() > 1) {
    return UsageError{"Nur eine Ausgabe kann auf die Standardausgabe gehen, nicht " + users[0] + " und " +
                       users[1] + "."};
  }
  // Every two files the command writes are two different files.
  std::vector<std::pair<std::string, const OutputName*>> files;
  for (const auto& [name, output] : {std::pair{"--png", &options.png}, std::pair{"--feld", &options.field},
                                     std::pair{"--arbeitsblatt", &options.worksheet}, std::pair{"--csv", &options.csv}}) {
    if (*output && !(*output)->standardOutput()) files.emplace_back(name, &**output);
  }
  for (std::size_t a = 0; a < files.size(); ++a) {
    for (std::size_t b = a + 1; b < files.size(); ++b) {
      if (files::sameTarget(platform::pathFromText(files[a].second->name), platform::pathFromText(files[b].second->name))) {
        return UsageError{files[a].first + " und " + files[b].first + " können nicht in dieselbe Datei " +
                          cli::quoted(files[b].second->name) + " schreiben."};
      }
    }
  }
  return options;
}

bool OutputName::standardOutput() const { return name == "-" || files::namesStandardOutput(name); }

}  // namespace cli
