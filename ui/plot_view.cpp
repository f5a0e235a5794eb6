/*
 * Lies over the plot and reads the curve: a cursor line, a marked second position and a box with
 * the values at the cursor. setCurve() prepares the readings; mouse, keys and Tab then move the
 * cursor through choose(), which limits the point and emits pointChosen(), and set the mark
 * through mark(). Each change asks for a repaint, and paintEvent() takes the text from
 * readoutLines() and its place from readoutRect(). In chosen_ and marked_, -1 means none.
 */
#include "ui/plot_view.hpp"

#include <QFontMetrics>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "analysis/analysis.hpp"
#include "numbertext/numbertext.hpp"
#include "plot/plot.hpp"

namespace ui {

namespace {

// The view's area in window coordinates; its top left corner is the offset between the two
// systems.
const QRect kRegion(plot::ImageLeft, plot::ImageTop, plot::ImageWidth, plot::ImageHeight);
// The white inside of the plot in the view's coordinates.
const QRect kInside(plot::PlotLeft + 2 - plot::ImageLeft, plot::PlotTop + 2 - plot::ImageTop, plot::PlotWidth - 4,
                    plot::PlotHeight - 4);
constexpr int kLastPoint = interference::PointCount - 1;
// A click this close to a local maximum or minimum, in points (pixels), means it.
constexpr int kSnapDistance = 4;
// Free space between the readout box and the plot's edge or a label.
constexpr int kMargin = 4;
// Free space between the box's outline and its text, on each side.
constexpr int kPadding = 5;

// Apart from every colour the plot itself uses (kept curves, markers).
const QColor kCursorColour(190, 0, 170);
const QColor kMarkerColour(210, 110, 0);

// Every property set: a painter on the view fills unset ones from the window's bold font.
QFont readoutFont() {
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(12);
  font.setBold(false);
  font.setItalic(false);
  font.setUnderline(false);
  return font;
}

// One point per pixel column; pointAt() is the way back.
int columnOfPoint(int k) { return plot::PlotLeft + k - plot::ImageLeft; }

}  // namespace

PlotView::PlotView(QWidget* panel)
    : QWidget(panel), separator_(numbertext::systemDecimalSeparator()) {
  setObjectName(QStringLiteral("plotView"));
  setGeometry(QRect(QPoint(0, 0), kRegion.size()));
  // Without tracking, moves would arrive only while a button is held, and the cursor would not
  // follow the pointer.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleName(QStringLiteral("Graphik"));
}

// Copies all it needs, so the arguments may go afterwards. The cursor and the mark keep their
// points and read the new curve there.
void PlotView::setCurve(const interference::TWaveInput& input, const interference::TInterferenceCurve& curve) {
  const interference::ScreenPositions positions = interference::screenPositions(input.ScreenStep);
  Curve readings{};
  readings.input = input;
  std::copy_n(positions.X.begin(), interference::PointCount, readings.x.begin());
  readings.amplitude = curve.Amplitude;
  readings.graphHeight = curve.GraphHeight;
  readings.maxima = analysis::localMaxima(curve);
  readings.minima = analysis::localMinima(curve);
  curve_ = std::move(readings);
  update();
}

void PlotView::clearCurve() {
  curve_.reset();
  marked_ = -1;
  if (chosen_ != -1) {
    // Set before the signal, so a receiver that asks for the chosen point already gets -1.
    chosen_ = -1;
    emit pointChosen(-1);
  }
  update();
}

void PlotView::setDecimalSeparator(char32_t separator) {
  separator_ = separator;
  update();
}

void PlotView::setAvoid(const std::vector<QRect>& windowRects) {
  avoid_.clear();
  // From window to view coordinates: with the region starting at column 79, window column 100
  // becomes 21.
  for (const QRect& rect : windowRects) avoid_.push_back(rect.translated(-kRegion.topLeft()));
  update();
}

void PlotView::choose(int k) {
  if (!curve_) return;
  // Left at point 0 asks for -1, gets 0 and ends at the next test without a signal. For the same
  // reason choose(-1) cannot remove the cursor; clearCurve() does that.
  k = std::clamp(k, 0, kLastPoint);
  if (k == chosen_) return;
  chosen_ = k;
  update();
  emit pointChosen(k);
}

void PlotView::mark(int k) {
  marked_ = k;
  update();
}

// The extremum nearest to k within kSnapDistance, else k itself. For k = 100, a maximum at 104 and
// a minimum at 97 give 97; with the minimum at 96 both are 4 away and the maximum wins, being
// looked at first. Needs a curve.
int PlotView::snapped(int k) const {
  int best = k;
  int distance = kSnapDistance + 1;
  for (const std::vector<int>* points : {&curve_->maxima, &curve_->minima}) {
    for (const int point : *points) {
      if (std::abs(point - k) < distance) {
        distance = std::abs(point - k);
        best = point;
      }
    }
  }
  return best;
}

int PlotView::pointAt(int viewX) const { return std::clamp(viewX + plot::ImageLeft - plot::PlotLeft, 0, kLastPoint); }

QStringList PlotView::readoutLines() const {
  if (!curve_ || chosen_ < 0) return {};
  const auto number = [this](double value) {
    return QString::fromStdString(numbertext::readoutNumber(value, separator_));
  };
  const Curve& c = *curve_;
  const double x = c.x[chosen_];
  // The angle from the axis at the middle of the row: the screen on either
  // side of the row shows the same pattern.
  const double degrees = std::atan2(x, std::abs(c.input.ScreenDistance)) * (180 / std::numbers::pi);
  QStringList lines = {QStringLiteral("k = %1").arg(chosen_), QStringLiteral("x = ") + number(x),
                       QStringLiteral("α = ") + number(degrees) + u'°',
                       QStringLiteral("Amplitude = ") + number(c.amplitude[chosen_]),
                       QStringLiteral("Intensität = ") +
                           number(analysis::relativeIntensity(c.amplitude[chosen_], c.graphHeight))};
  if (interference::sourcesPerHalf(c.input.SourceCount) == 1) {
    const double path = analysis::pathDifferenceInWavelengths(c.input, x);
    lines << QStringLiteral("Gangunterschied = ") +
                 QString::fromStdString(numbertext::fixedNumber(path, 3, separator_)) + QStringLiteral(" λ");
  }
  // Signed, cursor minus mark: negative while the cursor's x is smaller. Right after a click both
  // stand on the same point and it is 0.
  if (marked_ >= 0) lines << QStringLiteral("Δx = ") + number(c.x[chosen_] - c.x[marked_]);
  return lines;
}

QRect PlotView::readoutRect() const {
  const QStringList lines = readoutLines();
  if (lines.isEmpty()) return {};
  const QFontMetrics metrics(readoutFont());
  int width = 0;
  for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
  const QSize size(width + 2 * kPadding, static_cast<int>(lines.size()) * metrics.height() + 2 * kPadding);

  // Beside the cursor's other side first, at the top; then the lower corners;
  // then, on either side, just below what the top half must keep visible
  // (legend, labels) and just above what the bottom half must.
  const int cursor = columnOfPoint(chosen_);
  const int leftX = kInside.left() + kMargin;
  // The + 1 is there because QRect::right() is the last column inside. With right() = 100 and a
  // width of 20 the box starts at 77 and ends at 96, leaving 4 columns free.
  const int rightX = kInside.right() - kMargin - size.width() + 1;
  const int top = kInside.top() + kMargin;
  const int lowerTop = kInside.bottom() - kMargin - size.height() + 1;
  int belowTop = top;
  int aboveBottom = lowerTop;
  for (const QRect& area : avoid_) {
    if (area.center().y() < kInside.center().y()) {
      belowTop = std::max(belowTop, area.bottom() + 1 + kMargin);
    } else {
      aboveBottom = std::min(aboveBottom, area.top() - kMargin - size.height());
    }
  }
  const bool cursorLeft = cursor < kInside.center().x();
  const int away = cursorLeft ? rightX : leftX;
  const int near = cursorLeft ? leftX : rightX;
  std::vector<QRect> candidates;
  for (const int y : {top, lowerTop, belowTop, aboveBottom}) {
    // The first passing candidate wins, so the order of the heights is their rank. The box must
    // fit between the margins, otherwise no height passes and the list stays empty.
    if (y < top || y > lowerTop) continue;
    candidates.emplace_back(QPoint(away, y), size);
    candidates.emplace_back(QPoint(near, y), size);
  }
  const auto coversCursor = [cursor](const QRect& box) {
    return cursor >= box.left() - 2 && cursor <= box.right() + 2;
  };
  const auto hides = [this](const QRect& box) {
    return std::any_of(avoid_.begin(), avoid_.end(), [&box](const QRect& area) { return box.intersects(area); });
  };
  // First a place that hides neither cursor nor labels, then one that spares only the cursor, at
  // last simply the first.
  for (const QRect& box : candidates) {
    if (!coversCursor(box) && !hides(box)) return box;
  }
  for (const QRect& box : candidates) {
    if (!coversCursor(box)) return box;
  }
  return candidates[0];
}

void PlotView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (focusByKeyboard_ && curve_) {
    // Where the keys go, for those who Tab here.
    painter.setPen(QPen(kCursorColour, 1, Qt::DotLine));
    // drawRect() with a one pixel pen reaches one pixel beyond the given width and height; taking
    // off 2 leaves the outline one pixel inside on all sides.
    painter.drawRect(kInside.adjusted(1, 1, -2, -2));
  }
  if (!curve_ || chosen_ < 0) return;
  // Drawn before the cursor, which therefore stays visible where both share a column.
  if (marked_ >= 0) {
    QPen pen(kMarkerColour, 1);
    pen.setDashPattern({4, 3});
    painter.setPen(pen);
    painter.drawLine(columnOfPoint(marked_), kInside.top(), columnOfPoint(marked_), kInside.bottom());
  }
  painter.setPen(QPen(kCursorColour, 1));
  painter.drawLine(columnOfPoint(chosen_), kInside.top(), columnOfPoint(chosen_), kInside.bottom());

  const QRect box = readoutRect();
  painter.setPen(QColor(150, 150, 150));
  painter.setBrush(QColor(255, 255, 255, 235));
  painter.drawRect(box.adjusted(0, 0, -1, -1));
  painter.setFont(readoutFont());
  painter.setPen(Qt::black);
  // Same font and line height as in readoutRect(), so the lines fill the box exactly.
  const int lineHeight = QFontMetrics(readoutFont()).height();
  int y = box.top() + kPadding;
  for (const QString& line : readoutLines()) {
    painter.drawText(QRect(box.left() + kPadding, y, box.width() - 2 * kPadding, lineHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, line);
    y += lineHeight;
  }
}

void PlotView::mouseMoveEvent(QMouseEvent* event) {
  choose(pointAt(event->position().toPoint().x()));
  QWidget::mouseMoveEvent(event);
}

void PlotView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && curve_) {
    const int k = pointAt(event->position().toPoint().x());
    // A click means the nearby extremum; Alt takes the exact column. The mark then stays here
    // while later moves carry the cursor on, which gives Δx.
    choose(event->modifiers() & Qt::AltModifier ? k : snapped(k));
    mark(chosen_);
  }
  QWidget::mousePressEvent(event);
}

void PlotView::keyPressEvent(QKeyEvent* event) {
  if (!curve_) return QWidget::keyPressEvent(event);
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  const bool control = event->modifiers() & Qt::ControlModifier;
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
      const bool right = event->key() == Qt::Key_Right;
      // The first arrow key enters from the side it comes from: Right at point 0, Left at the last
      // one.
      if (chosen_ < 0) {
        choose(right ? 0 : kLastPoint);
      } else if (shift || control) {
        // Shift steps through the maxima, Control through the minima; with both held Shift
        // decides. A negative result means there is none on that side, and the cursor stays.
        const int next = analysis::neighbouringMaximum(shift ? curve_->maxima : curve_->minima, chosen_, right);
        if (next >= 0) choose(next);
      } else {
        choose(chosen_ + (right ? 1 : -1));
      }
      return;
    }
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (chosen_ >= 0) mark(chosen_);
      return;
    case Qt::Key_Delete:
      mark(-1);
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

void PlotView::focusInEvent(QFocusEvent* event) {
  // A keyboard user arriving by Tab finds the cursor at the axis.
  focusByKeyboard_ = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
  if (curve_ && chosen_ < 0 && focusByKeyboard_) choose(0);
  update();
  QWidget::focusInEvent(event);
}

void PlotView::focusOutEvent(QFocusEvent* event) {
  // The dotted frame returns only with the next Tab into the view, not when the window merely
  // becomes active again.
  focusByKeyboard_ = false;
  update();
  QWidget::focusOutEvent(event);
}

}  // namespace ui
