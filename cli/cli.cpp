#include "cli/cli.hpp"

#include <QGuiApplication>
#include <QString>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <ostream>
#include <variant>

#include "analysis/analysis.hpp"
#include "cli/arguments.hpp"
#include "interference/interference.hpp"
#include "numbertext/curve_table.hpp"
#include "numbertext/numbertext.hpp"
#include "numbertext/wave_input.hpp"
#include "platform/error_text.hpp"
#include "plot/file_save.hpp"
#include "plot/plot.hpp"

namespace cli {

namespace {

constexpr const char* kUsageLine =
    "Aufruf: kreiswellen-cli [OPTIONEN] ANZAHL WELLENLÄNGE ABSTAND QUELLENABSTAND SCHRITTWEITE\n";

constexpr const char* kHelp =
    "\n"
    "Berechnet wie das Programm kreiswellen die Überlagerung der Kreiswellen einer\n"
    "Reihe gleichphasiger Quellen an 640 Punkten des Schirms.\n"
    "\n"
    "Die fünf Werte, alle Längen in einer gemeinsamen Längeneinheit:\n"
    "  ANZAHL          gerade Anzahl der Quellen\n"
    "  WELLENLÄNGE     Wellenlänge\n"
    "  ABSTAND         Abstand Schirm-Quellen\n"
    "  QUELLENABSTAND  Entfernung benachbarter Quellen (Gitterkonstante)\n"
    "  SCHRITTWEITE    Schrittweite auf dem Bildschirm (x-Schrittweite)\n"
    "\n"
    "Optionen:\n"
    "  -d, --dezimaltrennzeichen C  Dezimaltrennzeichen für Eingabe und Ausgabe\n"
    "                               (sonst das der Spracheinstellung)\n"
    "  --tabelle                    alle 639 Punkte als Tabelle mit Tabulatoren:\n"
    "                               k, X, Amplitude, Höhe in Pixeln, Intensität\n"
    "  --maxima                     die Maxima der Kurve und die Hauptmaxima nach\n"
    "                               der Gitterformel als Tabellen mit Tabulatoren\n"
    "  --png DATEI                  die Graphik (642 × 402 Pixel) als PNG speichern\n"
    "  --intensitaet                die Graphik zeigt die relative Intensität\n"
    "                               (Amplitude / Graphikhöhe)² statt der Amplitude\n"
    "  -h, --hilfe, --help          diese Hilfe zeigen\n"
    "\n"
    "Ohne --tabelle und --maxima werden Graphikhöhe und Graphikbreite ausgegeben.\n"
    "Beispiel (Interferenzhyperbeln): kreiswellen-cli 2 0,75 1 3,3 0,01\n";

// The caption of the intensity view is text, and text needs Qt's font
// database, which lives in a QGuiApplication. The tool never shows a window, so
// the offscreen platform serves; Qt's notes about the session it starts in (no
// runtime directory, no display) are no concern of a tool that only draws into
// an image. Lives for one command; does nothing where an application exists.
class FontSupport {
 public:
  FontSupport() {
    if (QCoreApplication::instance() != nullptr) return;
    previousHandler_ = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
      if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    application_ = std::make_unique<QGuiApplication>(argc_, argv_);
  }
  ~FontSupport() {
    if (!application_) return;
    application_.reset();
    qInstallMessageHandler(previousHandler_);
  }
  FontSupport(const FontSupport&) = delete;
  FontSupport& operator=(const FontSupport&) = delete;

 private:
  int argc_ = 3;
  char name_[16] = "kreiswellen-cli";
  char platformOption_[10] = "-platform";
  char platform_[10] = "offscreen";
  char* argv_[4] = {name_, platformOption_, platform_, nullptr};
  QtMessageHandler previousHandler_ = nullptr;
  std::unique_ptr<QGuiApplication> application_;
};

std::string compute(const TOptions& options, char32_t separator) {
  const numbertext::TInputTexts texts = {options.values[0], options.values[1], options.values[2],
                                         options.values[3], options.values[4]};
  const interference::TWaveInput input = numbertext::parseWaveInput(texts, separator);
  const interference::TInterferenceCurve curve = interference::ComputeCurve(input);

  // Always drawn, also without --png: rounding the heights for the plot is
  // where the window fails for a point beyond the integer range.
  plot::Canvas canvas(plot::ImageLeft + plot::ImageWidth, plot::ImageTop + plot::ImageHeight);
  plot::PlotLayers layers;
  layers.intensity = options.intensity;
  std::optional<FontSupport> fonts;
  if (options.intensity) fonts.emplace();
  // The texts name kept curves in the legend; the tool keeps none.
  plot::drawPlot(canvas, input, plot::InputTexts{}, curve, layers);
  if (options.pngPath) plot::savePng(plot::plotImage(canvas), QString::fromStdString(*options.pngPath));

  if (options.maxima) return analysis::maximaTable(input, curve);
  if (options.table) return numbertext::curveTable(interference::ScreenPositions(input.ScreenStep), curve);
  return "Graphikhöhe: " + numbertext::formatNumber(curve.GraphHeight, separator) + "\nGraphikbreite: " +
         numbertext::formatNumber(curve.GraphWidth, separator) + "\n";
}

}  // namespace

int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
        char32_t localeSeparator) {
  const TParsed parsed = parseArguments(arguments);
  if (const auto* usage = std::get_if<TUsageError>(&parsed)) {
    err << "kreiswellen-cli: " << usage->reason << '\n' << kUsageLine << "Mehr mit --hilfe.\n";
    return kUsage;
  }
  if (std::holds_alternative<THelpRequest>(parsed)) {
    out << kUsageLine << kHelp;
    return kSuccess;
  }
  const TOptions& options = std::get<TOptions>(parsed);
  std::string output;
  try {
    output = compute(options, options.separator.value_or(localeSeparator));
  } catch (const std::exception& error) {
    err << platform::errorBoxText(error.what()) << '\n';
    return kFailure;
  }
  out << output << std::flush;
  if (!out) {
    err << "kreiswellen-cli: Die Ausgabe kann nicht geschrieben werden.\n";
    return kFailure;
  }
  return kSuccess;
}

}  // namespace cli
