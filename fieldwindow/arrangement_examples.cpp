#include "fieldwindow/arrangement_examples.hpp"

namespace fieldwindow {

namespace {

curvetext::ArrangementTexts texts(const char* slits, const char* spacing, const char* step, const char* width,
                                  const char* parts, const char* phase = nullptr, const char* distance = "1000") {
  curvetext::ArrangementTexts t;
  t.slitCount = slits;
  t.waveLength = "0,0005";
  t.screenDistance = distance;
  t.slitSpacing = spacing;
  t.screenStep = step;
  if (width != nullptr) t.slitWidth = width;
  if (parts != nullptr) t.sourcesPerSlit = parts;
  if (phase != nullptr) t.phaseStep = phase;
  return t;
}

}  // namespace

// A slit of M sources b / M apart has the zeros of the continuous slit at
// b sin(alpha) = m lambda for every m below M: 20 of them show the envelope
// a lesson needs and keep the sliders live.
const std::vector<ArrangementExample>& arrangementExamples() {
  static const std::vector<ArrangementExample> examples = {
      // Three envelope zeros each side at 25, 50 and 75 mm; fringes 5 mm apart.
      {QStringLiteral("beispielDoppelspalt"), QStringLiteral("Beispiel: Doppelspalt mit Spaltbreite"),
       texts("2", "0,1", "0,25", "0,02", "20")},
      {QStringLiteral("beispielDreifachspalt"), QStringLiteral("Beispiel: Dreifachspalt"),
       texts("3", "0,1", "0,05", nullptr, nullptr)},
      // g = 3 b: the envelope's first zero falls on the 3rd order.
      {QStringLiteral("beispielGitterSpaltbreite"), QStringLiteral("Beispiel: Gitter mit Spaltbreite"),
       texts("8", "0,15", "0,05", "0,05", "20")},
      {QStringLiteral("beispielEinzelspalt"), QStringLiteral("Beispiel: Einzelspalt"),
       texts("1", "0,1", "0,125", "0,05", "40")},
      // Emitters half a wavelength apart; 45° a step swings the beam to 14,48°.
      {QStringLiteral("beispielPhasedArray"), QStringLiteral("Beispiel: Phased Array"),
       texts("8", "0,00025", "2,5", nullptr, nullptr, "45", "100")},
      // A source 0,5 mm above the mirror and its image: the mirror's half turn.
      {QStringLiteral("beispielLloyd"), QStringLiteral("Beispiel: Lloydscher Spiegel"),
       texts("2", "1", "0,0625", nullptr, nullptr, "180")},
  };
  return examples;
}

}  // namespace fieldwindow
