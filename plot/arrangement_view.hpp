#pragma once

// The curve of an arrangement of slits in the "Wellenfeld" window, free of
// widgets: amplitude or relative intensity over its P screen points, both
// sides of the axis, from X_0 at the frame's left edge to X_(P-1) at its
// right, with the far-field theory's marks over it
// (analysis/arrangement_markers.hpp):
//   a principal maximum g sin(alpha) = (m + delta / 360) lambda
//                         -> a blue dashed line, "m = 1" above the frame;
//                            orange where an envelope zero lies on it, with
//                            "3. Ordnung fehlt" inside the frame's top
//   an envelope zero b sin(alpha) = m lambda
//                         -> a grey dotted line, "Hüllkurve 0" under the frame's top
//   scene.chosen = i      -> the cursor line and dot at point i
//   scene.preview         -> "Vorschau – die genaue Kurve folgt" in the top right corner
//   scene.thick           -> lines of 3 pixels, larger text, for a projector
// Drawn with the painter's own transformation, sharp at any device pixel ratio.

#include <QRectF>
#include <QString>

#include "interference/interference.hpp"

class QPainter;

namespace plot {

struct ArrangementViewScene {
  interference::Arrangement arrangement{};
  interference::ArrangementCurve curve{};
  bool intensity = false;
  bool markers = true;
  int chosen = -1;
  // Appended to the x axis' name ("x in mm"); empty for no unit.
  QString unit;
  QChar decimalSeparator = u',';
  bool thick = false;
  bool preview = false;
};

// The frame the curve is drawn in, inside `area`.
QRectF arrangementFrame(const QRectF& area, bool thick);
// The screen point nearest to column `x` of `frame`, 0 .. points - 1.
int arrangementPointAt(const QRectF& frame, double x, int points);

void paintArrangementView(QPainter& painter, const QRectF& area, const ArrangementViewScene& scene);

}  // namespace plot
