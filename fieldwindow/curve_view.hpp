#pragma once

// The curve of the "Wellenfeld" window as a widget (plot/curve_picture.hpp draws
// it): resizable, sharp at any device pixel ratio, with the chosen point as
// its cursor. A click or a drag chooses the point under the pointer.
//
//   view.showCurve(input, curve)   -> drawn soon after: paintedRevision() == revision()
//   view.setChosenPoint(207)       -> the cursor at x = 25,875 (the defaults)
//
// The curve's line is the costly part of the picture (a curve of narrow peaks
// takes tens of milliseconds to stroke), so a long one is drawn on a
// background worker into a layer of the view's size; the window's thread
// only puts the layer, the scales and the cursor together. Until the layer of
// a new curve arrives, the last one is shown with the scales it was drawn
// for: the picture a view shows always belongs to one curve (shownScene()).
// A short line (a smooth curve), and the first one, are drawn here at once.

#include <QImage>
#include <QWidget>
#include <memory>

#include "plot/curve_picture.hpp"
#include "experiment/background_worker.hpp"

namespace fieldwindow {

class CurveView : public QWidget {
  Q_OBJECT

 public:
  explicit CurveView(QWidget* parent = nullptr);

  // A preview is marked as one until the exact curve replaces it.
  void showCurve(const interference::TWaveInput& input, const interference::TInterferenceCurve& curve,
                 bool preview = false);
  void setChosenPoint(int k);
  void setIntensity(bool on);
  // Drawn instead of the curve while set; nothing: the curve again.
  void setWhiteLight(std::shared_ptr<const field::WhiteLight> white);
  void setUnit(const QString& unit);
  void setThick(bool thick);
  void setDecimalSeparator(QChar separator);
  // Why the curve does not show the pattern, over a faint curve; empty: none.
  void setNotice(const QString& notice);

  // The scene last set; shownScene() is the one on the screen, which lags
  // behind while its line is drawn.
  const plot::CurveViewScene& scene() const { return scene_; }
  const plot::CurveViewScene& shownScene() const;
  bool hasCurve() const { return hasCurve_; }
  // Grows with every new curve; paintedRevision() is the one that reached the screen.
  quint64 revision() const { return revision_; }
  quint64 paintedRevision() const { return painted_; }

  QSize sizeHint() const override { return {640, 220}; }
  QSize minimumSizeHint() const override { return {240, 140}; }

 signals:
  void pointChosen(int k);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  // What a layer is drawn for: the curve, the rest of the scene, the size.
  struct LayerKey {
    quint64 revision = 0;
    quint64 look = 0;
    QSize size;
    qreal ratio = 0;
    bool operator==(const LayerKey&) const = default;
  };
  struct Layer {
    QImage image;
    plot::CurveViewScene scene;
    LayerKey key;
  };
  LayerKey currentKey() const;
  void sceneChanged();
  // The line of `scene` on a transparent layer; on any thread.
  static std::shared_ptr<const Layer> drawLayer(const LayerKey& key, plot::CurveViewScene scene);
  void requestLayer(const LayerKey& key);
  void layerArrived(const experiment::WorkResult& result);
  void choose(double x);

  plot::CurveViewScene scene_;
  bool hasCurve_ = false;
  quint64 revision_ = 0;
  // Grows with every change of the scene but the cursor's.
  quint64 look_ = 0;
  quint64 painted_ = 0;
  std::shared_ptr<const Layer> layer_;
  // The worker's request the layer shown came from, or the newest when the
  // layer was drawn here.
  quint64 layerRequest_ = 0;
  LayerKey requested_;

  // Last member: joined before the rest of the widget goes.
  experiment::BackgroundWorker lineWorker_;
};

}  // namespace fieldwindow
