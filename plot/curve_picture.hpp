#pragma once

// The curve of the "Wellenfeld" window, free of widgets: amplitude or relative
// intensity against the screen position x, with a scale in the inputs' length
// unit below and, above, the angle alpha = arctan(x / D) in degrees at which a
// point is seen from the middle of the row. Drawn with the painter's own
// transformation, so it is as sharp as the device is fine (2x included).
//
//   paintCurveView(p, {0, 0, 600, 300}, scene)  with the defaults:
//     x ticks 0, 10, ... 70; top ticks 0°, 5°, ... 35° where D tan(alpha) lies;
//     the curve's highest point (462, x = 57,75) touches the top of the frame
//   scene.intensity                  -> (Amplitude / GraphHeight)^2, top 1
//   scene.white (field::WhiteLight)  -> drawn instead of the curve: the
//                                       intensity of white light in black over
//                                       each of its lines, thin, in its colour;
//                                       an intensity scale whatever scene.intensity
//   scene.chosen = 207               -> a cursor line and dot at x = 25,875
//   scene.thick                      -> lines of 3 pixels, larger text, black on white
//   scene.grey                       -> the curve black, white light's lines in
//                                       greys: for a printer without colour
//   scene.notice = "Hinweis: …"      -> the curve faint, and the text in a box in the
//                                       frame: what the samples show is not the pattern
//   scene.preview                    -> "Vorschau – die genaue Kurve folgt" in the
//                                       frame's top right corner

#include <QRectF>
#include <QString>
#include <memory>

#include "field/white_light.hpp"
#include "interference/interference.hpp"

class QImage;
class QPainter;

namespace plot {

struct CurveViewScene {
  interference::TWaveInput input{};
  interference::TInterferenceCurve curve{};
  bool intensity = false;
  // White light, when shown (field/white_light.hpp).
  std::shared_ptr<const field::WhiteLight> white;
  int chosen = -1;
  // Appended to the x axis' name ("x in nm"); empty for no unit.
  QString unit;
  QChar decimalSeparator = u',';
  // Presentation for a projector.
  bool thick = false;
  // Print-friendly: no colour at all.
  bool grey = false;
  // The curve is an approximation shown until the exact one arrives.
  bool preview = false;
  // Why the curve does not show the pattern (analysis::Hint::Aliased); empty when it does.
  QString notice;
};

// The frame the curve is drawn in, inside `area` (the scales lie around it).
QRectF curveFrame(const QRectF& area, bool thick);
// The plot point nearest to column `x` of `frame`, 0 .. 638.
int curvePointAt(const QRectF& frame, double x);

// The whole view. `layer`, where given, holds the curve's line as paintCurveLine
// drew it for this scene and area at the painter's device pixel ratio: it is
// drawn in place of stroking the line again.
void paintCurveView(QPainter& painter, const QRectF& area, const CurveViewScene& scene,
                    const QImage* layer = nullptr);
// The curve's line alone (with white light, its lines too), on whatever the
// painter holds (a transparent layer): the costly part of the view, and free
// of text, so any thread may draw it.
//   layer.fill(Qt::transparent); paintCurveLine(p, area, scene);
//   paintCurveView(q, area, scene, &layer)  -> the pixels of paintCurveView(q, area, scene)
void paintCurveLine(QPainter& painter, const QRectF& area, const CurveViewScene& scene);
// The length of the lines paintCurveLine strokes, in the units of `area`: what
// stroking them costs grows with it (a curve of narrow peaks is long).
//   the defaults in {0, 0, 600, 300}   -> a few times the frame's width
double curveLineLength(const QRectF& area, const CurveViewScene& scene);

}  // namespace plot
