#include "ui/progress_panel.hpp"

#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "plot/curve.hpp"

namespace ui {

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 80;
// Tenths of a percent: a curve of a billion sources moves the bar visibly
// within a minute, where whole percents would stand still for many.
constexpr int kSteps = 1000;

}  // namespace

ProgressPanel::ProgressPanel(QWidget* window)
    : QWidget(window), bar_(new QProgressBar(this)), cancelButton_(new QPushButton(QStringLiteral("Abbrechen"), this)) {
  setObjectName(QStringLiteral("ProgressPanel"));
  bar_->setRange(0, kSteps);
  setProgress(0);
  bar_->setAlignment(Qt::AlignCenter);
  // Escape cancels through the window; the button must not take the focus
  // away from wherever the user left it.
  cancelButton_->setFocusPolicy(Qt::NoFocus);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(bar_);
  layout->addWidget(cancelButton_, 0, Qt::AlignHCenter);

  setGeometry(plot::PlotLeft + (plot::PlotWidth - kWidth) / 2, plot::PlotTop + (plot::PlotHeight - kHeight) / 2,
              kWidth, kHeight);
  connect(cancelButton_, &QPushButton::clicked, this, &ProgressPanel::cancelRequested);
  hide();
}

void ProgressPanel::setProgress(double share) {
  // Rounded down: the bar shows 100 % only when everything is done.
  const int steps = static_cast<int>(std::floor(share * kSteps));
  bar_->setValue(steps);
  bar_->setFormat(QLocale().toString(steps / 10.0, 'f', 1) + QStringLiteral(" %"));
}

}  // namespace ui
