#include "measurement/profile.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <system_error>

#include "numbertext/utf8.hpp"

namespace measurement {

namespace {

std::string lineMessage(int line, const std::string& text) { return "Zeile " + std::to_string(line) + ": " + text; }

std::string_view trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  // A spreadsheet may quote every field.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  return text;
}

// A field as the message quotes it: at most some 30 bytes of printable UTF-8;
// nothing when the bytes are not (a message is always valid UTF-8).
std::optional<std::string> quotable(std::string_view text) {
  constexpr std::size_t kLongest = 30;
  std::string shown;
  while (!text.empty()) {
    const char32_t c = numbertext::utf8::decodeFirst(text);
    if (c < 0x20 || c == 0x7F) return std::nullopt;
    const std::string bytes = numbertext::utf8::encode(c);
    if (shown.size() + bytes.size() > kLongest) return shown + "…";
    shown += bytes;
    text.remove_prefix(bytes.size());
  }
  return shown;
}

std::string fieldName(std::string_view field, int column) {
  if (const auto shown = quotable(field)) return "„" + *shown + "“";
  return "Spalte " + std::to_string(column);
}

// The mark of a number as written: Point, Comma or none (a whole number).
struct Number {
  double value = 0;
  std::optional<DecimalMark> mark;
};

enum class NumberProblem { NotANumber, OutOfRange };

// [+-] digits [mark digits] [e [+-] digits], at least one digit before the
// exponent; the mark a point, or a comma where `commaAllowed`.
std::optional<Number> parseNumber(std::string_view text, bool commaAllowed, NumberProblem& problem) {
  problem = NumberProblem::NotANumber;
  std::string plain(text);
  std::size_t i = 0;
  if (i < plain.size() && (plain[i] == '+' || plain[i] == '-')) ++i;
  bool digits = false;
  std::optional<DecimalMark> mark;
  for (; i < plain.size(); ++i) {
    const char c = plain[i];
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if ((c == '.' || (c == ',' && commaAllowed)) && !mark) {
      mark = c == '.' ? DecimalMark::Point : DecimalMark::Comma;
      plain[i] = '.';
    } else {
      break;
    }
  }
  if (!digits) return std::nullopt;
  if (i < plain.size() && (plain[i] == 'e' || plain[i] == 'E')) {
    ++i;
    if (i < plain.size() && (plain[i] == '+' || plain[i] == '-')) ++i;
    const std::size_t exponentStart = i;
    while (i < plain.size() && plain[i] >= '0' && plain[i] <= '9') ++i;
    if (i == exponentStart) return std::nullopt;
  }
  if (i != plain.size()) return std::nullopt;
  // from_chars takes no plus sign.
  const std::size_t start = plain[0] == '+' ? 1 : 0;
  Number number;
  number.mark = mark;
  const auto [end, error] = std::from_chars(plain.data() + start, plain.data() + plain.size(), number.value);
  if (error == std::errc::result_out_of_range) {
    problem = NumberProblem::OutOfRange;
    return std::nullopt;
  }
  if (error != std::errc() || end != plain.data() + plain.size()) return std::nullopt;
  return number;
}

std::vector<std::string_view> split(std::string_view line, ColumnSeparator separator) {
  std::vector<std::string_view> fields;
  if (separator == ColumnSeparator::Blanks) {
    std::size_t i = 0;
    while (i < line.size()) {
      while (i < line.size() && line[i] == ' ') ++i;
      if (i == line.size()) break;
      const std::size_t start = i;
      while (i < line.size() && line[i] != ' ') ++i;
      fields.push_back(trimmed(line.substr(start, i - start)));
    }
    return fields;
  }
  const char mark = separator == ColumnSeparator::Tab ? '\t' : separator == ColumnSeparator::Semicolon ? ';' : ',';
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = line.find(mark, start);
    fields.push_back(trimmed(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start)));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  // A spreadsheet ends rows with empty cells where another row is longer.
  while (fields.size() > 1 && fields.back().empty()) fields.pop_back();
  return fields;
}

bool allNumbers(const std::vector<std::string_view>& fields, bool commaAllowed) {
  if (fields.size() < 2) return false;
  NumberProblem problem;
  for (const std::string_view field : fields) {
    if (!parseNumber(field, commaAllowed, problem)) return false;
  }
  return true;
}

// The separator of a line, by the order of preference above.
ColumnSeparator separatorOf(std::string_view line) {
  if (line.find('\t') != std::string_view::npos) return ColumnSeparator::Tab;
  if (line.find(';') != std::string_view::npos) return ColumnSeparator::Semicolon;
  if (line.find(',') == std::string_view::npos) return ColumnSeparator::Blanks;
  return allNumbers(split(line, ColumnSeparator::Blanks), true) ? ColumnSeparator::Blanks : ColumnSeparator::Comma;
}

class Reader {
 public:
  explicit Reader(const ProfileChoice& choice) : choice_(choice) {}

  void line(int number, std::string_view text) {
    const std::string_view content = trimmed(text);
    if (content.empty() || content.front() == '#') return;
    if (!started_) {
      const ColumnSeparator separator = separatorOf(text);
      const std::vector<std::string_view> fields = split(text, separator);
      if (!chosenAreNumbers(fields, separator)) {
        if (allNumbers(fields, separator != ColumnSeparator::Comma)) {
          widestNumbers_ = std::max(widestNumbers_, static_cast<int>(fields.size()));
        }
        header_.assign(fields.begin(), fields.end());
        headerSeparator_ = separator;
        return;
      }
      started_ = true;
      firstLine_ = number;
      profile_.separator = separator;
      profile_.columnCount = static_cast<int>(fields.size());
      if (!header_.empty() && headerSeparator_ == separator && header_.size() == fields.size()) {
        for (const std::string_view name : header_) profile_.columnNames.push_back(quotable(name).value_or(""));
      }
    }
    point(number, split(text, profile_.separator));
  }

  Profile finish() {
    if (profile_.position.empty()) {
      // Lines of numbers without the chosen columns: say which are there.
      const int largest = std::max(choice_.positionColumn, choice_.intensityColumn);
      if (widestNumbers_ > 0 && widestNumbers_ < largest) {
        throw EProfileFile("Die Datei hat " + std::to_string(widestNumbers_) + " Spalten, es gibt keine Spalte " +
                           std::to_string(largest) + ".");
      }
      throw EProfileFile("Die Datei enthält keine Messwerte.");
    }
    profile_.decimalMark = mark_.value_or(DecimalMark::Point);
    return std::move(profile_);
  }

 private:
  bool chosenAreNumbers(const std::vector<std::string_view>& fields, ColumnSeparator separator) const {
    const bool comma = separator != ColumnSeparator::Comma;
    NumberProblem problem;
    for (const int column : {choice_.positionColumn, choice_.intensityColumn}) {
      if (column > static_cast<int>(fields.size())) return false;
      if (!parseNumber(fields[column - 1], comma, problem)) return false;
    }
    return true;
  }

  void point(int number, const std::vector<std::string_view>& fields) {
    if (static_cast<int>(fields.size()) != profile_.columnCount) {
      throw EProfileFile(lineMessage(number, std::to_string(fields.size()) + (fields.size() == 1 ? " Spalte" : " Spalten") +
                                                 " statt " + std::to_string(profile_.columnCount) + " wie in Zeile " +
                                                 std::to_string(firstLine_) + "."));
    }
    const double x = value(number, fields, choice_.positionColumn);
    const double y = value(number, fields, choice_.intensityColumn);
    const double position = x * choice_.positionFactor;
    if (!std::isfinite(position)) {
      throw EProfileFile(lineMessage(number, "Die Position mal dem Faktor liegt außerhalb des Zahlenbereichs."));
    }
    profile_.position.push_back(position);
    profile_.intensity.push_back(y);
    profile_.line.push_back(number);
  }

  double value(int number, const std::vector<std::string_view>& fields, int column) {
    const std::string_view field = fields[column - 1];
    NumberProblem problem;
    const auto parsed = parseNumber(field, profile_.separator != ColumnSeparator::Comma, problem);
    if (!parsed) {
      if (field.empty()) throw EProfileFile(lineMessage(number, "Spalte " + std::to_string(column) + " ist leer."));
      throw EProfileFile(lineMessage(number, fieldName(field, column) +
                                                 (problem == NumberProblem::OutOfRange
                                                      ? " liegt außerhalb des Zahlenbereichs."
                                                      : " ist keine Zahl.")));
    }
    if (parsed->mark) {
      if (!mark_) {
        mark_ = parsed->mark;
      } else if (*mark_ != *parsed->mark) {
        throw EProfileFile(lineMessage(number, fieldName(field, column) +
                                                   (*parsed->mark == DecimalMark::Point
                                                        ? " hat einen Dezimalpunkt, die Datei ein Dezimalkomma."
                                                        : " hat ein Dezimalkomma, die Datei einen Dezimalpunkt.")));
      }
    }
    return parsed->value;
  }

  const ProfileChoice& choice_;
  Profile profile_;
  bool started_ = false;
  int firstLine_ = 0;
  std::vector<std::string_view> header_;
  ColumnSeparator headerSeparator_ = ColumnSeparator::Tab;
  std::optional<DecimalMark> mark_;
  int widestNumbers_ = 0;
};

void checkChoice(const ProfileChoice& choice) {
  if (choice.positionColumn < 1 || choice.intensityColumn < 1) {
    throw EProfileFile("Die Spalten werden ab 1 gezählt.");
  }
  if (choice.positionColumn == choice.intensityColumn) {
    throw EProfileFile("Position und Intensität brauchen zwei verschiedene Spalten.");
  }
  if (!std::isfinite(choice.positionFactor) || choice.positionFactor == 0) {
    throw EProfileFile("Der Faktor der Position muss eine Zahl ungleich 0 sein.");
  }
}

}  // namespace

Profile readProfile(std::string_view bytes, const ProfileChoice& choice) {
  checkChoice(choice);
  if (bytes.size() > kLargestProfileFile) {
    throw EProfileFile("Die Datei ist größer als " + std::to_string(kLargestProfileFile >> 20) +
                       " MiB und damit keine Messreihe.");
  }
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  Reader reader(choice);
  int number = 0;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = bytes.size();
    ++number;
    reader.line(number, bytes.substr(start, end - start));
    // LF, CR LF or a lone CR ends a line.
    start = end + (end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n' ? 2 : 1);
  }
  return reader.finish();
}

std::string describeFormat(const Profile& profile) {
  std::string text = "Spalten durch ";
  switch (profile.separator) {
    case ColumnSeparator::Tab:
      text += "Tabulator";
      break;
    case ColumnSeparator::Semicolon:
      text += "Semikolon";
      break;
    case ColumnSeparator::Comma:
      text += "Komma";
      break;
    case ColumnSeparator::Blanks:
      text += "Leerzeichen";
      break;
  }
  text += " getrennt, ";
  text += profile.decimalMark == DecimalMark::Comma ? "Dezimalkomma" : "Dezimalpunkt";
  return text;
}

}  // namespace measurement
