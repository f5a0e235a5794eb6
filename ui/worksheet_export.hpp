#pragma once

// The worksheets of the two windows' views ("mit Achsen"): the figures of
// worksheet/worksheet.hpp made of what a view shows, on the clipboard and on
// a printer. Saving goes through the plot panel, as its other files do.
//
//   plotFigure(model, false)        -> the main plot's curve with the model's
//                                      layers, the unit of the Wellenfeld
//                                      window ("x in mm") and the inputs as typed
//   curveViewFigure(view.scene(), separator, false)
//                                   -> the Wellenfeld curve with the values shown
//                                      there, white light included
//   viewFigure(fieldView, "Wellenfeld", caption)
//                                   -> the view as it draws itself (its scales
//                                      included), in vectors where it paints them
//   copyFigure(figure)              -> the clipboard holds it as a PNG of 150 dpi,
//                                      a PDF and (where the build writes one) an SVG
//   printFigure(printer, figure)    -> the vector drawing on the printer's page

#include <QString>
#include <QStringList>

#include "experiment/experiment.hpp"
#include "plot/curve_picture.hpp"
#include "worksheet/worksheet.hpp"

class QPrinter;
class QWidget;

namespace ui {

// "nm", "µm", "mm", "cm", "m" for 1, 10^3, 10^6, 10^7 and 10^9 nanometres per
// unit, as the Wellenfeld window names them; empty otherwise.
QString unitName(double nanometresPerUnit);

// Needs a drawn curve in the model.
worksheet::Figure plotFigure(const experiment::ExperimentModel& model, bool grey);

// The inputs and outputs of values shown, in the program's full number display.
curvetext::FieldTexts fieldTextsOf(const interference::TWaveInput& input, const interference::TInterferenceCurve& curve,
                                   char32_t separator);

worksheet::Figure curveViewFigure(const plot::CurveViewScene& scene, char32_t separator, bool grey);

// `view` is drawn through its own paint code; it must stay alive while the
// figure is painted.
worksheet::Figure viewFigure(QWidget* view, const QString& heading, const QStringList& caption);

void copyFigure(const worksheet::Figure& figure);

// Throws platform::Exception when the printer cannot be opened.
void printFigure(QPrinter& printer, const worksheet::Figure& figure);

}  // namespace ui
