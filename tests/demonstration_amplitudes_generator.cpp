// Writes the table tests/demonstration_amplitudes.hpp: all 639 amplitudes of
// each of the three demonstration settings, as ComputeCurve gives them on this
// build, in hexadecimal so that every double is held exactly.
//
// The table pins the arithmetic: a rounding lost or added anywhere in the
// computation moves the last bits of some amplitudes. After a deliberate change
// (another sine and cosine, say), regenerate it with
//   cmake --build --preset release --target regenerate_demonstration_amplitudes
// and review the diff: each changed line holds amplitudes that moved.
//
//   demonstration_amplitudes_generator tests/demonstration_amplitudes.hpp
//     -> the file is (re)written, status 0
//   demonstration_amplitudes_generator /nicht/da/x.hpp -> message, status 1

#include <array>
#include <charconv>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>

#include "demonstration_settings.hpp"
#include "interference/interference.hpp"

namespace {

using interference::TWaveInput;

constexpr int kValuesPerLine = 4;

// The shortest text that reads back to `value`, in `format`.
std::string text(double value, std::chars_format format) {
  std::array<char, 64> buffer{};
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format);
  if (error != std::errc()) throw std::system_error(std::make_error_code(error));
  std::string_view digits(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
  std::string written;
  if (format == std::chars_format::hex) {
    if (digits.starts_with('-')) {
      written = "-";
      digits.remove_prefix(1);
    }
    written += "0x";
  }
  written += digits;
  return written;
}

std::string table() {
  std::string out =
      "#pragma once\n"
      "\n"
      "// Every amplitude of the three demonstration settings, exactly as the\n"
      "// computation gives them. Written by demonstration_amplitudes_generator.cpp;\n"
      "// regenerate, never edit by hand:\n"
      "//   cmake --build --preset release --target regenerate_demonstration_amplitudes\n"
      "\n"
      "#include <array>\n"
      "\n"
      "#include \"interference/interference.hpp\"\n"
      "\n"
      "struct PinnedCurve {\n"
      "  interference::TWaveInput input;\n"
      "  std::array<double, interference::PointCount> amplitude;\n"
      "};\n"
      "\n"
      "inline const std::array<PinnedCurve, 3> kDemonstrationAmplitudes = {{\n";
  for (const TWaveInput& input : kDemonstrations) {
    const interference::TInterferenceCurve curve = interference::ComputeCurve(input);
    out.append("    {{").append(std::to_string(input.SourceCount));
    for (double value : {input.WaveLength, input.ScreenDistance, input.SourceSpacing, input.ScreenStep}) {
      out.append(", ").append(text(value, std::chars_format::general));
    }
    out += "},\n     {\n";
    for (int k = 0; k < interference::PointCount; k += kValuesPerLine) {
      out.append("         /* ").append(std::to_string(k)).append(" */");
      for (int i = k; i < k + kValuesPerLine && i < interference::PointCount; ++i) {
        out.append(" ").append(text(curve.Amplitude[i], std::chars_format::hex)).append(",");
      }
      out += "\n";
    }
    out += "     }},\n";
  }
  out += "}};\n";
  return out;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::cerr << "Aufruf: demonstration_amplitudes_generator DATEI\n";
    return 2;
  }
  const std::string content = table();
  std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
  file << content;
  file.close();
  if (!file) {
    std::cerr << "Die Datei „" << argv[1] << "“ kann nicht geschrieben werden.\n";
    return 1;
  }
  return 0;
}
