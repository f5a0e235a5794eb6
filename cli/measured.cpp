/*
 * Turns a measurement file into the finished text and notes of a fit or a grating evaluation. Both
 * commands load the file into memory, parse the bytes into a profile, pass its columns to the
 * calculation and build the table only once that has returned, so an error leaves no partial
 * output. Errors of the reader, the fit and the evaluation leave here as platform::Exception with
 * the file's name in front. A result that is usable but doubtful is not an error: the fit still
 * returns its table and clears `complete`.
 */
#include "cli/internal/measured.hpp"

#include <cmath>
#include <fstream>

#include "curvetext/shortest_text.hpp"
#include "measurement/measurement.hpp"
#include "platform/exceptions.hpp"
#include "platform/path_text.hpp"

namespace cli {

namespace {

// The whole file, or a throw naming it.
std::string readWhole(const std::string& name) {
  std::ifstream file(platform::pathFromText(name), std::ios::binary);
  std::string bytes;
  if (file) {
    // One byte beyond the limit is enough for the reader to refuse the file.
    bytes.resize(measurement::kLargestProfileFile + 1);
    // A file shorter than the buffer ends this read with both eofbit and failbit set, so gcount()
    // gives the true length, 0 for an empty file.
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(file.gcount()));
  }
  // The failed state alone proves nothing, since an ordinary short read sets it too. Without
  // eofbit it means that the file did not open or that reading broke off.
  if (!file && !file.eof()) throw platform::Exception("Die Messdatei „" + name + "“ kann nicht gelesen werden");
  return bytes;
}

measurement::Profile profileOf(const std::string& name, const std::string& bytes,
                               const measurement::ProfileChoice& choice = {}) {
  // The reader knows only bytes, so the file's name is added here. Its message follows a comma
  // because it may go on with the line number.
  try {
    return measurement::readProfile(bytes, choice);
  } catch (const measurement::EProfileFile& error) {
    throw platform::Exception("Messdatei „" + name + "“, " + error.what());
  }
}

std::string line(std::string_view name, const fit::FittedValue& value) {
  return std::string(name) + "\t" + curvetext::shortestText(value.value) + "\t" +
         curvetext::shortestText(value.uncertainty) + "\n";
}

}  // namespace

MeasuredOutput fitCommand(const std::string& file, const measurement::ProfileChoice& choice,
                          const std::vector<fit::Quantity>& quantities, const interference::Arrangement& start,
                          ProgressLine& progress) {
  const std::string bytes = readWhole(file);
  const measurement::Profile profile = profileOf(file, bytes, choice);
  fit::FitRequest request;
  request.start = start;
  request.free = quantities;
  request.position = profile.position;
  request.intensity = profile.intensity;
  // The progress line's thread reads this local object through a pointer, so it has to be detached
  // before the function returns or throws the fit's error.
  exact::ComputeControl control;
  progress.follow(&control, "Anpassung");
  fit::FitResult result;
  try {
    result = fit::fitProfile(request, &control);
  } catch (const fit::EFit& error) {
    progress.follow(nullptr, "");
    throw platform::Exception("Messdatei „" + file + "“: " + error.what());
  }
  progress.follow(nullptr, "");

  MeasuredOutput output;
  output.text = "# Anpassung an " + file + "\nGroesse\tWert\tUnsicherheit\n";
  // result.values runs parallel to `quantities`: entry k belongs to quantity k. An undetermined
  // one keeps its row and only clears `complete`.
  for (std::size_t k = 0; k < quantities.size(); ++k) {
    output.text += line(fit::tableNameOf(quantities[k]), result.values[k]);
    if (!result.values[k].determined) output.complete = false;
  }
  output.text += line("Skalierung", result.scale);
  output.text += line("Untergrund", result.background);
  // A mirrored profile has one measured side only, so no shift of the centre is listed for it.
  if (!result.mirrored) output.text += line("Mittenverschiebung", result.shift);
  output.text += "Chi2proFreiheitsgrad\t" + curvetext::shortestText(result.chiSquarePerDegree) + "\n";
  output.notes.push_back(measurement::describeFormat(profile) + ", " + std::to_string(profile.position.size()) +
                         " Messpunkte" + (result.mirrored ? ", nur eine Seite: gespiegelt" : ""));
  if (!result.converged) output.complete = false;
  for (const std::string& remark : result.remarks) output.notes.push_back(remark);
  return output;
}

MeasuredOutput gratingCommand(const std::string& file, double gratingConstant, double screenDistance,
                              double positionError, double distanceError) {
  const std::string bytes = readWhole(file);
  // The profile reader serves here for a table of orders: `position` holds m and `intensity` holds
  // the place x on the screen.
  const measurement::Profile first = profileOf(file, bytes);
  // m, x; or m, x left, x right.
  std::vector<double> right;
  // The same bytes are read again with the third column as the values, so that right[i] and
  // first.intensity[i] come from one row.
  if (first.columnCount >= 3) right = profileOf(file, bytes, {1, 3, 1}).intensity;
  std::vector<measurement::GratingRow> rows;
  for (std::size_t i = 0; i < first.position.size(); ++i) {
    const double m = first.position[i];
    // The bound keeps the cast to int below in range and also refuses infinity; NaN fails the
    // first comparison because it differs from itself. So -2 passes, while 1.5 and 0 are refused.
    if (m != std::trunc(m) || m == 0 || std::fabs(m) > 1e6) {
      throw platform::Exception("Messdatei „" + file + "“, Zeile " + std::to_string(first.line[i]) +
                                ": Die Ordnung muss eine ganze Zahl ungleich 0 sein.");
    }
    measurement::GratingRow row;
    row.order = static_cast<int>(m);
    // With two columns the single place goes to `right`, and `left` keeps its initial state.
    if (right.empty()) {
      row.right = first.intensity[i];
    } else {
      row.left = first.intensity[i];
      row.right = right[i];
    }
    rows.push_back(row);
  }
  measurement::GratingResult result;
  try {
    result = measurement::evaluateGrating(rows, {gratingConstant, screenDistance, positionError, distanceError});
  } catch (const measurement::EGratingRow& error) {
    throw platform::Exception("Messdatei „" + file + "“: " + error.what());
  }
  MeasuredOutput output;
  output.text = "# Gitterauswertung " + file + "\nm\tx\tWellenlaenge\tKleinwinkel\tUnsicherheit\n";
  for (const measurement::GratingValue& value : result.values) {
    output.text += std::to_string(value.order) + "\t" + curvetext::shortestText(value.position) + "\t" +
                   curvetext::shortestText(value.waveLength) + "\t" + curvetext::shortestText(value.smallAngle) +
                   "\t" + curvetext::shortestText(value.uncertainty) + "\n";
  }
  output.text += "Mittelwert\t" + curvetext::shortestText(result.mean) + "\n";
  // The row is left out when the evaluation gives no standard uncertainty.
  if (result.standardUncertainty) {
    output.text += "Standardunsicherheit\t" + curvetext::shortestText(*result.standardUncertainty) + "\n";
  }
  output.text += "Unsicherheit_aus_Messfehlern\t" + curvetext::shortestText(result.propagatedUncertainty) + "\n";
  return output;
}

}  // namespace cli
