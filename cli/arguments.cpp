#include "cli/arguments.hpp"

#include "numbertext/utf8.hpp"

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

}  // namespace

TParsed parseArguments(const std::vector<std::string>& arguments) {
  TOptions options;
  bool optionsEnded = false;
  bool sizeGiven = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (optionsEnded || !argument.starts_with("-")) {
      options.values.emplace_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "-h" || argument == "--hilfe" || argument == "--help") {
      return THelpRequest{};
    } else if (argument == "--tabelle") {
      options.table = true;
    } else if (argument == "--maxima") {
      options.maxima = true;
    } else if (argument == "--intensitaet") {
      options.intensity = true;
    } else if (isOption(argument, "--png")) {
      auto path = optionValue(argument, "--png", arguments, i);
      if (!path || path->empty()) return TUsageError{"Nach --png fehlt der Dateiname."};
      options.pngPath = std::move(path);
    } else if (isOption(argument, "--feld")) {
      auto path = optionValue(argument, "--feld", arguments, i);
      if (!path || path->empty()) return TUsageError{"Nach --feld fehlt der Dateiname."};
      options.fieldPath = std::move(path);
    } else if (isOption(argument, "--groesse")) {
      const auto text = optionValue(argument, "--groesse", arguments, i);
      const auto size = text ? parseSize(*text) : std::nullopt;
      if (!size) {
        return TUsageError{"Nach --groesse gehört die Größe als BREITExHÖHE, je " +
                           std::to_string(kSmallestFieldSide) + " bis " + std::to_string(kLargestFieldSide) +
                           " Pixel" + (text ? ", nicht „" + *text + "“." : ".")};
      }
      sizeGiven = true;
      options.fieldWidth = size->first;
      options.fieldHeight = size->second;
    } else if (argument == "-d" || isOption(argument, "--dezimaltrennzeichen")) {
      const auto text = optionValue(argument, argument == "-d" ? "-d" : "--dezimaltrennzeichen", arguments, i);
      if (!text) return TUsageError{"Nach " + std::string(argument) + " fehlt das Dezimaltrennzeichen."};
      const char32_t separator = numbertext::utf8::decodeFirst(*text);
      if (separator == 0 || numbertext::utf8::encode(separator) != *text) {
        return TUsageError{"Das Dezimaltrennzeichen muss genau ein Zeichen sein, nicht „" + *text + "“."};
      }
      options.separator = separator;
    } else if (argument.starts_with("--")) {
      return TUsageError{"Unbekannte Option „" + std::string(argument) + "“."};
    } else {
      // A single dash followed by anything else is a negative value, "-5" or "-,5".
      options.values.emplace_back(argument);
    }
  }
  if (options.table && options.maxima) return TUsageError{"--tabelle und --maxima gehen nicht zusammen."};
  if (sizeGiven && !options.fieldPath) return TUsageError{"--groesse gilt nur zusammen mit --feld."};
  if (options.values.size() != 5) {
    return TUsageError{"Es werden genau fünf Werte gebraucht, nicht " + std::to_string(options.values.size()) + "."};
  }
  return options;
}

}  // namespace cli
