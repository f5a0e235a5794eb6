#pragma once

// The window's entries for measuring and comparing on the plot, in the plot's
// context menu and as shortcuts (none clashes with Ctrl+C, Ctrl+S, Ctrl+P of
// the exports):
//   "Intensität statt Amplitude"       Ctrl+I  checkable
//   "Maxima nach der Gitterformel"     Ctrl+G  checkable
//   "Kurve als Vergleich festhalten"   Ctrl+F  needs a curve
//   "Vergleichskurven entfernen"       Ctrl+Shift+F  needs a kept curve
//   "Maxima-Tabelle …"                 Ctrl+T  needs a curve
//   "Beispiel: Gitter"                 Ctrl+1
//   "Beispiel: Interferenzhyperbeln"   Ctrl+2
//   "Beispiel: Spalt"                  Ctrl+3
// The work is the window's, handed in as functions. The actions belong to the
// window and carry object names ("intensityAction", "markersAction",
// "keepAction", "dropKeptAction", "maximaTableAction", "exampleAction1".."3").

#include <QList>
#include <QObject>
#include <functional>

class QAction;
class QKeySequence;
class QWidget;

namespace ui {

class PlotActions : public QObject {
  Q_OBJECT

 public:
  struct Handlers {
    std::function<void(bool on)> intensity;
    std::function<void(bool on)> markers;
    std::function<void()> keep;
    std::function<void()> dropKept;
    std::function<void()> maximaTable;
    std::function<void(int example)> example;  // 0 grating, 1 hyperbolas, 2 slit
  };

  PlotActions(QWidget* window, Handlers handlers);

  // The entries that need a curve, and the one that needs a kept curve.
  void setCurveAvailable(bool available);
  void setKeptAvailable(bool available);

  QAction* intensity() const { return intensity_; }
  QAction* markers() const { return markers_; }
  // In menu order; nullptr stands for a separator.
  QList<QAction*> menuEntries() const;

 private:
  QAction* add(const QString& name, const QString& caption, const QKeySequence& shortcut);

  QWidget* window_;
  Handlers handlers_;
  QAction* intensity_;
  QAction* markers_;
  QAction* keep_;
  QAction* dropKept_;
  QAction* maximaTable_;
  QList<QAction*> examples_;
};

}  // namespace ui
