#include "cli/cli.hpp"

#include <QByteArray>
#include <QImage>
#include <exception>
#include <ostream>
#include <variant>

#include "cli/arguments.hpp"
#include "cli/visible_text.hpp"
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
    "                               (sonst das der Spracheinstellung): ein\n"
    "                               druckbares Zeichen, keine Ziffer, kein\n"
    "                               Vorzeichen, kein „E“ oder „e“, kein Leerzeichen\n"
    "  --tabelle                    alle 639 Punkte als Tabelle mit Tabulatoren:\n"
    "                               k, X, Amplitude, Höhe in Pixeln\n"
    "  --png DATEI                  die Graphik (642 × 402 Pixel) als PNG speichern;\n"
    "                               „-“ schreibt sie statt der Ausgabe auf die\n"
    "                               Standardausgabe\n"
    "  -h, --hilfe, --help          diese Hilfe zeigen\n"
    "  --                           beendet die Optionen; alles danach sind Werte\n"
    "\n"
    "Ein Minus mit einem Buchstaben ist eine Option, ein Minus mit einer Ziffer\n"
    "oder dem Dezimaltrennzeichen ein negativer Wert („-5“, „-0,5“).\n"
    "\n"
    "Ohne --tabelle werden Graphikhöhe und Graphikbreite ausgegeben.\n"
    "Beispiel (Interferenzhyperbeln): kreiswellen-cli 2 0,75 1 3,3 0,01\n";

std::string compute(const TOptions& options, char32_t separator) {
  const numbertext::TInputTexts texts = {options.values[0], options.values[1], options.values[2],
                                         options.values[3], options.values[4]};
  const interference::TWaveInput input = numbertext::parseWaveInput(texts, separator);
  const interference::TInterferenceCurve curve = interference::ComputeCurve(input);

  // Always drawn, also without --png: rounding the heights for the plot is
  // where the window fails for a point beyond the integer range.
  plot::Canvas canvas(plot::ImageLeft + plot::ImageWidth, plot::ImageTop + plot::ImageHeight);
  plot::drawPlotFrame(canvas);
  plot::drawCurve(canvas, curve);
  if (options.png) {
    const QImage image = plot::plotImage(canvas);
    if (options.png->standardOutput()) {
      const QByteArray png = plot::pngBytes(image);
      return std::string(png.constData(), static_cast<std::size_t>(png.size()));
    }
    plot::savePng(image, options.png->name);
  }

  if (options.table) return numbertext::curveTable(interference::ScreenPositions(input.ScreenStep), curve);
  return "Graphikhöhe: " + numbertext::formatNumber(curve.GraphHeight, separator) + "\nGraphikbreite: " +
         numbertext::formatNumber(curve.GraphWidth, separator) + "\n";
}

}  // namespace

int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
        char32_t localeSeparator) {
  const TParsed parsed = parseArguments(arguments);
  if (const auto* usage = std::get_if<TUsageError>(&parsed)) {
    err << "kreiswellen-cli: " << visibleText(usage->reason) << '\n' << kUsageLine << "Mehr mit --hilfe.\n";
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
    err << visibleText(platform::errorBoxText(error.what())) << '\n';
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
