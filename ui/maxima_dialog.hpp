#pragma once

// "Maxima-Tabelle": the drawn curve's local maxima beside the principal maxima
// of the grating formula, as two tables in the program's number display, and
// "Kopieren" for the same as tab-separated text (numbers as shown, so a
// spreadsheet of the same language reads them):
//   "Maxima der Kurve\nk\tx\tAmplitude\tIntensität\n462\t57,75\t3,98668081396752\t1\n..."
//   "Hauptmaxima nach der Gitterformel\n", the hints of analysis::farFieldHints
//   one per line, "m\tx exakt\tx Kleinwinkel\n0\t0\t0\n..."
//   for two sources "Maxima nach dem Gangunterschied (zwei Quellen, exakt)\nm\tx\n0\t0\n1\t0,441691329931683\n..."
// The tables are "curveMaximaTable", "gratingMaximaTable" and
// "pathDifferenceMaximaTable", the hints the label "maximaHints", the button "copyButton".

#include <QDialog>
#include <QString>
#include <QStringList>

#include "interference/interference.hpp"

class QTableWidget;

namespace ui {

class MaximaDialog : public QDialog {
  Q_OBJECT

 public:
  MaximaDialog(QWidget* parent, const interference::TWaveInput& input, const interference::TInterferenceCurve& curve,
               char32_t separator);

  // What "Kopieren" puts on the clipboard.
  QString text() const;

 private:
  QTableWidget* curveTable_;
  QTableWidget* gratingTable_;
  QStringList hints_;
  QTableWidget* pathDifferenceTable_ = nullptr;  // two sources only
};

}  // namespace ui
