#pragma once

// The arrangements a lesson starts from, offered in the "Wellenfeld" window's
// context menu beside the main window's examples. Lengths in mm, light of
// 500 nm (0,0005 mm) unless said otherwise, a screen 1 m away; the values as
// a teacher would type them, with a comma.
//   Doppelspalt mit Spaltbreite  K 2, g 0,1, b 0,02, M 20: fringes under the
//                                single slit's envelope, its zeros at b sin(α) = mλ
//   Dreifachspalt                K 3, g 0,1: one secondary maximum between
//                                neighbouring principal maxima
//   Gitter mit Spaltbreite       K 8, g 0,15, b 0,05, M 20: the 3rd order missing
//   Einzelspalt                  K 1, b 0,05, M 40
//   Phased Array                 K 8 point sources λ/2 apart, δ 45°: the beam
//                                turned to sin(α) = δ/360 · λ/g = 0,25
//   Lloydscher Spiegel           K 2 point sources (a source and its image),
//                                δ 180°: dark where the two paths are equal

#include <QString>
#include <vector>

#include "curvetext/arrangement_inputs.hpp"

namespace fieldwindow {

struct ArrangementExample {
  QString objectName;
  QString caption;
  curvetext::ArrangementTexts texts;
};

const std::vector<ArrangementExample>& arrangementExamples();

}  // namespace fieldwindow
