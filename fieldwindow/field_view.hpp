#pragma once

// The field view of the "Wellenfeld" window: the plane between the row of
// sources and the screen as plot/field_picture.hpp draws it, in one of two
// modes, with the raster computed in the background.
//
//   view.setScene(scene)        -> first framing; a coarse picture within
//                                  milliseconds, refined as the levels arrive
//   wheel                       -> zooms around the pointer
//   drag with the left button   -> pans; the picture follows at once, the new
//                                  raster replaces it when ready
//   fit()                       -> the first framing again
//   setHeld(true)               -> while a slider is held: the raster stops at
//                                  the finest level within kHeldPairs pixel-source
//                                  pairs (all levels for a few sources, the
//                                  coarsest for thousands, and of fewer pixels
//                                  for a longer row); setHeld(false) computes
//                                  the rest
//   setMode(Snapshot), setAnimating(true)
//                               -> crests and troughs move; a frame only turns
//                                  the sums of the raster by the phase, it never
//                                  recomputes them
//
// Where a wavelength spans fewer than kMoirePixelsPerWavelength pixels, the
// snapshot says so and offers to zoom to the sources.

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>

#include "field/field.hpp"
#include "plot/field_picture.hpp"
#include "experiment/background_worker.hpp"

class QPushButton;

namespace fieldwindow {

// A level as the view's worker hands it over: the raster, its scale's top,
// and its picture coloured as the view was when the level was asked for.
struct FieldLevel {
  field::Raster raster;
  double top;
  QImage picture;
  plot::FieldMode mode;
  double phase;
  std::optional<QColor> light;
};

class FieldView : public QWidget {
  Q_OBJECT

 public:
  explicit FieldView(QWidget* parent = nullptr);

  // A new curve's scene: framed anew and computed.
  void setScene(const plot::FieldScene& scene);
  // Only the marked screen point changes; nothing is computed.
  void setChosenX(double x);
  // The snapshot in the colour of this light, or in its blue-white-red scale;
  // the field is not computed anew.
  void setLight(const std::optional<QColor>& light);
  // Thick lines and larger text, for a projector.
  void setThick(bool thick);
  const plot::FieldScene& scene() const { return scene_; }

  void setMode(plot::FieldMode mode);
  plot::FieldMode mode() const { return mode_; }
  void setAnimating(bool animating);
  bool animating() const { return animation_.isActive(); }
  // Wave periods per second of the animation.
  void setSpeed(double periodsPerSecond);

  void fit();
  void zoomToSources();
  void setHeld(bool held);
  // Pixel-source pairs a held raster may cost: about 50 ms of one core.
  static constexpr std::int64_t kHeldPairs = 8'000'000;
  static constexpr std::int64_t kLeastHeldPixels = 64 * 40;

  const field::View& view() const { return view_; }
  // The raster of the view shown, once its last level has arrived.
  bool complete() const;
  // The raster's pixels, which are the view's up to a limit: the pixels of the
  // screen, and no fewer than kLeastRasterPixelLimit. A larger view shows a
  // raster of the same part of the plane scaled up, so a window larger than
  // its screen costs no more memory, and no longer a frame of the animation,
  // than one that fills it.
  QSize rasterSize() const;
  static constexpr std::int64_t kLeastRasterPixelLimit = std::int64_t{2560} * 1600;
  // Milliseconds between the animation's frames, or more while a frame takes
  // more than a third of that to colour.
  static constexpr int kFrameInterval = 15;
  bool computing() const { return worker_.busy(); }
  void cancelComputation();
  // A failure of the last computation, or empty.
  QString failure() const { return failure_; }
  bool showsMoireNotice() const;

  QSize sizeHint() const override { return {640, 400}; }

 signals:
  // Progress and failures, for the window's status line.
  void statusChanged(const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void setView(const field::View& view, bool fitted);
  void requestRaster();
  // The sources each pixel sums, of the row or the arrangement; its wavelength.
  std::int64_t sourcesPerPixel() const;
  double waveLength() const;
  // The finest refinement step computed now.
  int finestStep() const;
  std::int64_t rasterPixelLimit() const;
  field::View rasterView() const;
  void rasterArrived(const experiment::WorkResult& result);
  void failed(const experiment::WorkFailure& failure);
  void renderPicture();
  void advanceAnimation();
  void reportStatus();
  void placeMoireButton();

  plot::FieldScene scene_;
  bool hasScene_ = false;
  field::View view_{};
  bool fitted_ = true;
  bool held_ = false;
  plot::FieldMode mode_ = plot::FieldMode::MeanAmplitude;

  std::shared_ptr<const field::Raster> raster_;
  double top_ = 1;
  QImage picture_;
  QString failure_;

  QTimer animation_;
  QElapsedTimer clock_;
  double phase_ = 0;
  double speed_ = 0.5;
  qint64 lastTick_ = 0;

  QTimer statusTimer_;
  // The request whose raster is shown, and the first request of the scene.
  quint64 rasterRequest_ = 0;
  quint64 firstRequestOfScene_ = 0;
  bool pending_ = false;
  QPushButton* moireButton_;

  QPointF dragStart_;
  std::optional<field::View> dragView_;

  // Last member: destroyed first, so the worker is joined before anything it
  // might still post to is gone.
  experiment::BackgroundWorker worker_;
};

}  // namespace fieldwindow
