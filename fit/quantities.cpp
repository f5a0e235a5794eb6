#include <array>
#include <optional>
#include <string_view>

#include "fit/fit.hpp"

namespace fit {

namespace {

struct Names {
  Quantity quantity;
  std::string_view command;
  std::string_view table;
  std::string_view german;
};

constexpr std::array<Names, 4> kNames = {{
    {Quantity::WaveLength, "wellenlaenge", "Wellenlaenge", "Wellenlänge"},
    {Quantity::ScreenDistance, "abstand", "Abstand", "Abstand"},
    {Quantity::SlitSpacing, "spaltabstand", "Spaltabstand", "Spaltabstand"},
    {Quantity::SlitWidth, "spaltbreite", "Spaltbreite", "Spaltbreite"},
}};

const Names& namesOf(Quantity quantity) {
  for (const Names& names : kNames) {
    if (names.quantity == quantity) return names;
  }
  return kNames.front();
}

}  // namespace

std::optional<Quantity> quantityNamed(std::string_view name) {
  for (const Names& names : kNames) {
    if (names.command == name) return names.quantity;
  }
  return std::nullopt;
}

std::string_view tableNameOf(Quantity quantity) { return namesOf(quantity).table; }
std::string_view germanNameOf(Quantity quantity) { return namesOf(quantity).german; }

}  // namespace fit
