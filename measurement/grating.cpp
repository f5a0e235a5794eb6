#include "measurement/grating.hpp"

#include <cmath>
#include <string>

namespace measurement {

namespace {

std::string rowMessage(std::size_t row, const std::string& text) {
  return "Zeile " + std::to_string(row + 1) + ": " + text;
}

struct Reading {
  double x = 0;
  double error = 0;  // u(x)
};

}  // namespace

double gratingConstantOf(double linesPerMillimetre, double nanometresPerUnit) {
  return 1e6 / (linesPerMillimetre * nanometresPerUnit);
}

GratingResult evaluateGrating(const std::vector<GratingRow>& rows, const GratingSetup& setup) {
  const double g = setup.gratingConstant;
  const double D = setup.screenDistance;
  if (!(g > 0) || !std::isfinite(g)) throw EGratingRow("Die Gitterkonstante muss größer als 0 sein.");
  if (!(D > 0) || !std::isfinite(D)) throw EGratingRow("Der Abstand zum Schirm muss größer als 0 sein.");
  if (!(setup.positionError >= 0) || !(setup.distanceError >= 0)) {
    throw EGratingRow("Die Messfehler dürfen nicht negativ sein.");
  }

  GratingResult result;
  double sumX = 0;      // sum of (d lambda / d x * u(x))^2
  double sumSlopeD = 0;  // sum of d lambda / d D
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const GratingRow& row = rows[r];
    if (!row.left && !row.right) continue;
    if (row.order == 0) throw EGratingRow(rowMessage(r, "Die Ordnung muss eine ganze Zahl ungleich 0 sein."));
    std::vector<Reading> readings;
    if (row.left && row.right && !setup.sidesSeparately) {
      readings.push_back({(std::fabs(*row.left) + std::fabs(*row.right)) / 2, setup.positionError / std::sqrt(2.0)});
    } else {
      if (row.left) readings.push_back({std::fabs(*row.left), setup.positionError});
      if (row.right) readings.push_back({std::fabs(*row.right), setup.positionError});
    }
    const double m = std::fabs(static_cast<double>(row.order));
    for (const Reading& reading : readings) {
      const double x = reading.x;
      if (!std::isfinite(x)) throw EGratingRow(rowMessage(r, "Die Position ist keine endliche Zahl."));
      const double hypotenuse = std::hypot(x, D);
      const double cubed = hypotenuse * hypotenuse * hypotenuse;
      const double slopeX = g * D * D / (m * cubed);
      const double slopeD = -g * x * D / (m * cubed);
      GratingValue value;
      value.row = r;
      value.order = row.order;
      value.position = x;
      value.waveLength = g * x / (m * hypotenuse);
      value.smallAngle = g * x / (m * D);
      value.uncertainty = std::hypot(slopeX * reading.error, slopeD * setup.distanceError);
      result.values.push_back(value);
      sumX += (slopeX * reading.error) * (slopeX * reading.error);
      sumSlopeD += slopeD;
    }
  }
  if (result.values.empty()) throw EGratingRow("Es gibt keinen Messwert.");

  const double n = static_cast<double>(result.values.size());
  double sum = 0;
  for (const GratingValue& value : result.values) sum += value.waveLength;
  result.mean = sum / n;
  if (result.values.size() > 1) {
    double squares = 0;
    for (const GratingValue& value : result.values) {
      squares += (value.waveLength - result.mean) * (value.waveLength - result.mean);
    }
    result.standardUncertainty = std::sqrt(squares / (n - 1)) / std::sqrt(n);
  }
  result.propagatedUncertainty = std::hypot(std::sqrt(sumX) / n, sumSlopeD / n * setup.distanceError);
  return result;
}

}  // namespace measurement
