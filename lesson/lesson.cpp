#include "lesson/lesson.hpp"

#include <array>
#include <map>

#include "numbertext/utf8.hpp"

namespace lesson {

namespace {

using Value = std::optional<std::string> Lesson::*;

struct ValueKey {
  std::string_view name;
  Value member;
};

// The values in the order they are written.
constexpr std::array<ValueKey, 12> kValueKeys = {{
    {"anzahl", &Lesson::sourceCount},
    {"spalte", &Lesson::slitCount},
    {"wellenlaenge", &Lesson::waveLength},
    {"abstand", &Lesson::screenDistance},
    {"quellenabstand", &Lesson::sourceSpacing},
    {"spaltabstand", &Lesson::slitSpacing},
    {"schrittweite", &Lesson::screenStep},
    {"spaltbreite", &Lesson::slitWidth},
    {"quellen-je-spalt", &Lesson::sourcesPerSlit},
    {"phase", &Lesson::phaseStep},
    {"mitte", &Lesson::screenCentre},
    {"punkte", &Lesson::pointCount},
}};

constexpr std::array<std::string_view, 5> kRowKeys = {"anzahl", "wellenlaenge", "abstand", "quellenabstand",
                                                      "schrittweite"};
constexpr std::array<std::string_view, 5> kArrangementKeys = {"spalte", "wellenlaenge", "abstand", "spaltabstand",
                                                              "schrittweite"};

std::string quoted(std::string_view text) { return "„" + std::string(text) + "“"; }

std::string_view modelName(Model model) { return model == Model::Row ? "reihe" : "anordnung"; }

const ValueKey* valueKey(std::string_view name) {
  for (const ValueKey& key : kValueKeys) {
    if (key.name == name) return &key;
  }
  return nullptr;
}

bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// Why the text cannot stand in a line of the file, or nothing.
std::optional<std::string> textProblem(std::string_view text) {
  while (!text.empty()) {
    const char32_t c = numbertext::utf8::decodeFirst(text);
    if (c == 0 && text[0] != '\0') return std::string("kein gültiges UTF-8");
    if (isControl(c)) return std::string("ein Steuerzeichen");
    text.remove_prefix(numbertext::utf8::encode(c).size());
  }
  return std::nullopt;
}

// One character that a number can be typed with as its separator: no digit,
// sign, exponent letter, blank or control character.
std::optional<char32_t> separatorOf(std::string_view text) {
  const char32_t c = numbertext::utf8::decodeFirst(text);
  if (c == 0 || numbertext::utf8::encode(c) != text || isControl(c)) return std::nullopt;
  if ((c >= U'0' && c <= U'9') || c == U'+' || c == U'-' || c == U'e' || c == U'E' || c == U' ') return std::nullopt;
  return c;
}

bool isViewKey(std::string_view key) {
  if (!key.starts_with(kViewPrefix) || key.size() == kViewPrefix.size()) return false;
  for (const char c : key.substr(kViewPrefix.size())) {
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                         c == '_' || c == '.';
    if (!allowed) return false;
  }
  return true;
}

const std::array<std::string_view, 5>& requiredKeys(Model model) {
  return model == Model::Row ? kRowKeys : kArrangementKeys;
}

}  // namespace

std::string writeLesson(const Lesson& lesson) {
  const auto fail = [](std::string what) {
    throw ELessonFile("Der Aufbau kann nicht gespeichert werden: " + std::move(what) + ".");
  };
  const auto checked = [&](std::string_view name, std::string_view text) {
    if (const auto problem = textProblem(text)) fail(quoted(name) + " enthält " + *problem);
    return text;
  };
  const std::string separator = numbertext::utf8::encode(lesson.separator);
  if (!separatorOf(separator)) fail("Das Dezimaltrennzeichen " + quoted(separator) + " ist keines");
  std::string text = std::string(kHeader) + "\nmodell=" + std::string(modelName(lesson.model)) +
                     "\ndezimaltrennzeichen=" + separator + "\neinheit=" + std::string(checked("einheit", lesson.unit)) +
                     '\n';
  for (const std::string_view name : requiredKeys(lesson.model)) {
    if (!(lesson.*valueKey(name)->member)) fail("Zum Modell " + quoted(modelName(lesson.model)) + " fehlt " + quoted(name));
  }
  for (const ValueKey& key : kValueKeys) {
    if (const auto& value = lesson.*key.member) text += std::string(key.name) + '=' + std::string(checked(key.name, *value)) + '\n';
  }
  std::map<std::string_view, bool> seen;
  for (const auto& [key, value] : lesson.view) {
    if (!isViewKey(key)) fail("Die Ansichtsangabe " + quoted(key) + " ist kein gültiger Schlüssel");
    if (!seen.emplace(key, true).second) fail("Die Ansichtsangabe " + quoted(key) + " steht zweimal da");
    text += key + '=' + std::string(checked(key, value)) + '\n';
  }
  return text;
}

Lesson readLesson(std::string_view bytes) {
  if (bytes.size() > kLargestFile) {
    throw ELessonFile("Die Datei ist größer als 1 MiB und damit keine Aufbaudatei von kreiswellen.");
  }
  // Some Windows editors begin a UTF-8 text with a byte order mark.
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);

  Lesson lesson;
  std::map<std::string, int> lineOf;  // the line each key was found in
  int number = 0;
  const auto fail = [&number](std::string what) {
    throw ELessonFile("Zeile " + std::to_string(number) + ": " + std::move(what) + ".");
  };
  while (!bytes.empty()) {
    ++number;
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    // A foreign file is named as such, whatever bytes it begins with.
    if (number == 1 && line != kHeader) {
      if (line.starts_with("kreiswellen-aufbau ") && !textProblem(line)) {
        fail("Die Aufbaudatei hat die Version " + quoted(line.substr(19)) + "; dieses Programm liest Version 1");
      }
      fail("Das ist keine Aufbaudatei von kreiswellen; sie beginnt nicht mit " + quoted(kHeader));
    }
    if (number == 1) continue;
    if (const auto problem = textProblem(line)) fail("Die Zeile enthält " + *problem);
    if (line.empty() || line.starts_with('#')) continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) fail("Hier gehört eine Angabe „Schlüssel=Wert“ hin");
    const std::string key(line.substr(0, equals));
    const std::string value(line.substr(equals + 1));
    if (const auto [before, fresh] = lineOf.emplace(key, number); !fresh) {
      fail(quoted(key) + " steht schon in Zeile " + std::to_string(before->second));
    }
    if (key == "modell") {
      if (value == "reihe") {
        lesson.model = Model::Row;
      } else if (value == "anordnung") {
        lesson.model = Model::Arrangement;
      } else {
        fail("Das Modell " + quoted(value) + " gibt es nicht, nur „reihe“ und „anordnung“");
      }
    } else if (key == "dezimaltrennzeichen") {
      const auto separator = separatorOf(value);
      if (!separator) fail(quoted(value) + " kann kein Dezimaltrennzeichen sein");
      lesson.separator = *separator;
    } else if (key == "einheit") {
      lesson.unit = value;
    } else if (const ValueKey* valueKeyFound = valueKey(key)) {
      lesson.*valueKeyFound->member = value;
    } else if (isViewKey(key)) {
      lesson.view.emplace_back(key, value);
    } else {
      fail("Unbekannter Schlüssel " + quoted(key));
    }
  }
  if (number == 0) {
    number = 1;
    fail("Die Datei ist leer und damit keine Aufbaudatei von kreiswellen");
  }
  for (const std::string_view needed : {"modell", "dezimaltrennzeichen"}) {
    if (!lineOf.contains(std::string(needed))) fail("Die Angabe " + quoted(needed) + " fehlt");
  }
  number = lineOf.at("modell");
  for (const std::string_view name : requiredKeys(lesson.model)) {
    if (!(lesson.*valueKey(name)->member)) fail("Zum Modell " + quoted(modelName(lesson.model)) + " fehlt " + quoted(name));
  }
  return lesson;
}

curvetext::ArrangementTexts arrangementTexts(const Lesson& lesson) {
  return {*lesson.slitCount,   *lesson.waveLength, *lesson.screenDistance, *lesson.slitSpacing,
          *lesson.screenStep,  lesson.slitWidth,   lesson.sourcesPerSlit,  lesson.phaseStep,
          lesson.screenCentre, lesson.pointCount};
}

std::array<std::string, 5> rowTexts(const Lesson& lesson) {
  return {*lesson.sourceCount, *lesson.waveLength, *lesson.screenDistance, *lesson.sourceSpacing, *lesson.screenStep};
}

}  // namespace lesson
