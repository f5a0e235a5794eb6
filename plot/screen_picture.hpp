#pragma once

// The screen as an observer sees it ("Schirmbild"), free of widgets: each
// column's brightness proportional to the relative intensity
// (Amplitude / GraphHeight)^2 of the last sample at or before its centre, mirrored about the axis
// from -GraphWidth at the left edge to GraphWidth at the right.
//
//   screenPicture(curve, 1280, 40)  -> columns 639 and 640 the axis sample,
//                                      columns 0 and 1279 sample 638 (639 has no entry)
//   a sample above GraphHeight (the axis may be) -> full white, not more

#include <QImage>

#include "interference/interference.hpp"

namespace plot {

// The sample a column of a picture `width` pixels wide shows.
int screenSampleOfColumn(int column, int width);

QImage screenPicture(const interference::TInterferenceCurve& curve, int width, int height);

}  // namespace plot
