#pragma once

// The drawn curve as something to take away: its values as a table with a
// header naming what it was computed from, and a printed page. Pure formatting
// and drawing; the window decides when, and where to.
//
//   experiment::DrawnPlot drawn{{"4", "0,25", "100", "1", "0,125"}, "3,98668081396752", "80", input, curve};
//   describe(drawn)   -> "gerade Anzahl der Quellen: 4", "Wellenlänge: 0,25", ...,
//                        "Graphikhöhe: 3,98668081396752", "Graphikbreite: 80"
//   valuesText(drawn) -> "# Interferenzen von Kreiswellen\n"
//                        "# gerade Anzahl der Quellen: 4\n" ... "# Graphikbreite: 80\n"
//                        "k\tX\tAmplitude\tHoehe\tIntensitaet\n" and 639 lines as curvetext::curveTable
//   a text typed with a line break (only possible by pasting into the field
//   programmatically) is written with a blank instead, so every header line
//   still starts with "# ".

#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <string>

#include "experiment/experiment.hpp"

class QPrinter;

namespace ui {

// "label: value" for the five inputs and the two outputs, labelled as in the window.
QStringList describe(const experiment::DrawnPlot& drawn);

std::string valuesText(const experiment::DrawnPlot& drawn);

// One page: a heading, the plot image across the page width, and the lines of
// describe(). Throws platform::Exception when the printer cannot be opened.
void printPlot(QPrinter& printer, const QImage& image, const experiment::DrawnPlot& drawn);

}  // namespace ui
