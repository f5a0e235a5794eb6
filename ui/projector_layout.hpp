#pragma once

// The main window's form arranged for a projector: the plot stays where it is,
// and the five inputs, "Rechne und zeichne!" and the two outputs stand in a
// column of larger text beside it, so that all of them fit one area of
// 944 x 452 pixels, within a full-HD screen at QT_SCALE_FACTOR=2 (960 x 540)
// with its menu bar and within 1024 x 768. The explanations and the info
// buttons are hidden meanwhile; the plot, its cursor, menu and progress panel
// work as ever. Switched off, every component is back at its place, size,
// text size and visibility, so the form's pixels are those of the window
// without it.
//
//   ProjectorLayout layout(form);
//   layout.apply()     -> QRect(8, 96, 944, 452): the part of the form to show;
//                         Edit1 at (728, ...), Button1 below Edit5, Edit6, Edit7 last
//   layout.restore()   -> the form as it was

#include <QLabel>
#include <QPointer>
#include <QRect>
#include <QString>
#include <vector>

class TForm1;
class QWidget;

namespace ui {

class ProjectorLayout {
 public:
  explicit ProjectorLayout(TForm1& form) : form_(form) {}

  QRect apply();
  void restore();
  bool applied() const { return !kept_.empty(); }

 private:
  struct Kept {
    QPointer<QWidget> widget;
    QRect geometry;
    bool hidden;
    QString styleSheet;
  };
  void keep(QWidget* widget);
  // Places `widget` at y in the column, `height` high (the height its text
  // needs at the column's width when 0); returns the y below it.
  int place(QWidget* widget, int y, int height);

  TForm1& form_;
  std::vector<Kept> kept_;
  // Names for the outputs, which the form explains in a sentence below the inputs.
  QPointer<QLabel> heightName_;
  QPointer<QLabel> widthName_;
};

}  // namespace ui
