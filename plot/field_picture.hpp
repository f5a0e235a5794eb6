#pragma once

// The picture of the wave field, free of widgets: the window's field view and
// the command-line tool's --feld draw it with these calls.
//
// The plane is shown with equal scale in both directions, x to the right and
// the distance z from the row of sources upwards: the sources as dots at z = 0,
// the screen as a line at z = D with its sampled part 0 .. GraphWidth marked,
// the symmetry axis dashed. What lies beyond the screen or behind the row is
// computed as well and shown shaded.
//
//   FieldScene scene{{2, 0.75, 1, 3.3, 0.01}, 6.4, -1, ','};
//   firstFraming(scene, 640, 400)   -> x from -7.04 to 7.04, z from -0.1 up to
//                                      about 8.7: the field beyond the screen too
//   fieldPicture(raster, scene, FieldMode::MeanAmplitude, 0)
//                                   -> dark nodal hyperbolas between bright bands
//   scene.light = wavelengthColour(550), FieldMode::Snapshot
//                                   -> troughs black, crests yellow-green, the
//                                      legend in the same colours
//   scene.thick                     -> for a projector: lines of 3 pixels and
//                                      more, text 18 pixels bold on opaque boxes

#include <QColor>
#include <QImage>
#include <QString>
#include <optional>

#include "field/field.hpp"
#include "interference/interference.hpp"

class QPainter;

namespace plot {

enum class FieldMode {
  MeanAmplitude,  // |S|: the time average, nodal lines dark
  Snapshot,       // Re(S * e^(-i * phase)): crests and troughs at one moment
};

// What the picture shows besides the field.
struct FieldScene {
  interference::TWaveInput input{};
  double graphWidth = 0;        // the sampled part of the screen, 0 .. graphWidth
  double chosenX = -1;          // the screen point of the phasor chain; < 0: none
  QChar decimalSeparator = ',';
  // The colour of the light (plot/light_colour.hpp) the snapshot is drawn in,
  // from black at a trough to the colour at a crest; nothing: troughs blue,
  // crests red. The mean amplitude keeps its own scale.
  std::optional<QColor> light;
  // Thick lines, larger text, high contrast, for a projector.
  bool thick = false;
  // An arrangement of slits in place of the row of `input`: its sources are
  // drawn at its positions, and the marked stretch of the screen runs over
  // its points, X_0 to X_(P-1), on both sides of the axis.
  std::optional<interference::Arrangement> arrangement;
};

// The view that frames the row of sources, the screen and its sampled range
// (mirrored about the axis; for an arrangement, its points), with a margin; the room the equal scale leaves
// goes beyond the screen, so a close screen still shows the hyperbolas.
field::View firstFraming(const FieldScene& scene, int width, int height);

// A view of the same size around the row of sources, about 8 pixels to the
// wavelength, for a snapshot that the whole framing would only show as moiré.
field::View sourceFraming(const FieldScene& scene, int width, int height);

// The view a raster is computed for: `view` itself when it has at most
// maxPixels pixels, else the same part of the plane in fewer, larger pixels
// (at least one each way), whose picture is drawn scaled up. The raster's
// memory and each frame of the animation then cost no more than maxPixels.
//   rasterViewWithin({-8, 8, 0, 16, 16000, 16000}, 3840 * 2160)
//     -> {-8, 8, 0, 16, 2880, 2880}
field::View rasterViewWithin(const field::View& view, std::int64_t maxPixels);

// Below this many pixels per wavelength a snapshot shows moiré, not waves.
inline constexpr double kMoirePixelsPerWavelength = 4;
double pixelsPerWavelength(const field::View& view, double wavelength);

// The top of the colour scale: the largest |S| of the raster (1 when all are 0).
double scaleTop(const field::Raster& raster);

// The raster's colours, one pixel per raster pixel (format RGB32). `phase` is
// the angle w*t of the snapshot; the mean amplitude ignores it, and the light
// too (see FieldScene::light).
void paintField(QImage& image, const field::Raster& raster, FieldMode mode, double phase, double top,
                const std::optional<QColor>& light = std::nullopt);

// Shading beyond the screen and behind the row, the screen, the axis, the
// sources, the chosen point and the colour legend, over a picture of `view`.
void paintFieldOverlay(QPainter& painter, const field::View& view, const FieldScene& scene, FieldMode mode,
                       double top);

// The whole picture of a computed raster, as --feld writes it.
QImage fieldPicture(const field::Raster& raster, const FieldScene& scene, FieldMode mode, double phase);

}  // namespace plot
