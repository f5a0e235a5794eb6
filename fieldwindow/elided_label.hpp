#pragma once

// A one-line label that never widens its window, nor makes its width depend on
// what it says at the moment: where its text does not fit,
// it is drawn ending in "…"; text() and the tooltip keep the whole text.
//   label.setText("8 Spalte (Breite 0,05, je 20 Quellen) im Abstand 0,15, ...")
//     in 300 pixels -> shows "8 Spalte (Breite 0,05, je 20 Quellen) im Ab…"

#include <QLabel>

namespace fieldwindow {

class ElidedLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ElidedLabel(QWidget* parent = nullptr);

  void setText(const QString& text);

  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace fieldwindow
