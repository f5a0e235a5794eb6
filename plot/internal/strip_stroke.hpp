#pragma once

// A long polyline stroked with a wide antialiased pen, cut into vertical strips.
//
// The raster engine fills a wide pen's stroke as one outline. A curve of many
// narrow peaks (100 sources, 639 points) has an outline that crosses itself
// hundreds of times, and filling it took 35 ms at a device pixel ratio of 1
// and over 60 ms at 2, which a slider dragged at 60 Hz cannot afford. Strips
// of a few points each, every one clipped to whole device-pixel columns,
// cover exactly the pixels the whole stroke would, with the same coverage:
// a pixel's coverage depends only on the outline inside it, and each strip
// takes in every segment whose stroke reaches its columns.
//
//   strokeInStrips(painter, points, clip)
//     -> the same pixels as painter.setClipRect(clip); painter.drawPolyline(points)
//        when the points' x rise and the painter only scales and moves;
//        otherwise exactly that one stroke.
// The pen's join must be a bevel, a round or a miter join; the painter's clip
// is replaced by `clip`.

#include <QPolygonF>
#include <QRectF>

class QPainter;

namespace plot::internal {

void strokeInStrips(QPainter& painter, const QPolygonF& points, const QRectF& clip);

}  // namespace plot::internal
