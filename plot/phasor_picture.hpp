#pragma once

// The phasor chain ("Zeiger") at one point, free of widgets: the unit phasors
// of all sources head to tail in the chain's order, and the resultant from
// the first tail to the last head in red, with its length written beside it.
// Up to kArrowLimit phasors each is an arrow; beyond, the chain is one
// polyline through the kept partial sums.
//
//   paintPhasorChain(p, area, phasorChainAt({2, 0.75, 1, 3.3, 0.01}, x, 1, ...),
//                    "Amplitude 2")  -> two arrows in line, red resultant of length 2
//   ... at a minimum                  -> out and back, the resultant a red dot
//   thick (for a projector)           -> every line 3 pixels and more, the
//                                        resultant opaque, its text 20 pixels

#include <QRectF>
#include <QString>

#include "field/field.hpp"

class QPainter;

namespace plot {

inline constexpr std::int64_t kArrowLimit = 3000;

// Fits the chain into `area` with equal scale and draws it there, with the
// text beside the resultant (above it when the resultant is too short).
void paintPhasorChain(QPainter& painter, const QRectF& area, const field::PhasorChain& chain,
                      const QString& resultantText, bool thick = false);

}  // namespace plot
