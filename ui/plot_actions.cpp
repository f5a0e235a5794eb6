#include "ui/plot_actions.hpp"

#include <QAction>
#include <QKeySequence>
#include <QWidget>
#include <utility>

namespace ui {

PlotActions::PlotActions(QWidget* window, Handlers handlers)
    : QObject(window), window_(window), handlers_(std::move(handlers)) {
  intensity_ = add(QStringLiteral("intensityAction"), QStringLiteral("Intensität statt Amplitude"),
                   QKeySequence(Qt::CTRL | Qt::Key_I));
  intensity_->setCheckable(true);
  connect(intensity_, &QAction::toggled, this, [this](bool on) { handlers_.intensity(on); });

  markers_ = add(QStringLiteral("markersAction"), QStringLiteral("Maxima nach der Gitterformel"),
                 QKeySequence(Qt::CTRL | Qt::Key_G));
  markers_->setCheckable(true);
  connect(markers_, &QAction::toggled, this, [this](bool on) { handlers_.markers(on); });

  keep_ = add(QStringLiteral("keepAction"), QStringLiteral("Kurve als Vergleich festhalten"),
              QKeySequence(Qt::CTRL | Qt::Key_F));
  connect(keep_, &QAction::triggered, this, [this] { handlers_.keep(); });
  dropKept_ = add(QStringLiteral("dropKeptAction"), QStringLiteral("Vergleichskurven entfernen"),
                  QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
  connect(dropKept_, &QAction::triggered, this, [this] { handlers_.dropKept(); });
  maximaTable_ = add(QStringLiteral("maximaTableAction"), QStringLiteral("Maxima-Tabelle …"),
                     QKeySequence(Qt::CTRL | Qt::Key_T));
  connect(maximaTable_, &QAction::triggered, this, [this] { handlers_.maximaTable(); });

  const QString exampleNames[] = {QStringLiteral("Beispiel: Gitter"), QStringLiteral("Beispiel: Interferenzhyperbeln"),
                                  QStringLiteral("Beispiel: Spalt")};
  const Qt::Key keys[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3};
  for (int i = 0; i < 3; ++i) {
    QAction* example = add(QStringLiteral("exampleAction%1").arg(i + 1), exampleNames[i], QKeySequence(Qt::CTRL | keys[i]));
    connect(example, &QAction::triggered, this, [this, i] { handlers_.example(i); });
    examples_ << example;
  }
  setCurveAvailable(false);
  setKeptAvailable(false);
}

QAction* PlotActions::add(const QString& name, const QString& caption, const QKeySequence& shortcut) {
  auto* action = new QAction(caption, window_);
  action->setObjectName(name);
  action->setShortcut(shortcut);
  action->setShortcutContext(Qt::WindowShortcut);
  window_->addAction(action);
  return action;
}

void PlotActions::setCurveAvailable(bool available) {
  keep_->setEnabled(available);
  maximaTable_->setEnabled(available);
}

void PlotActions::setKeptAvailable(bool available) { dropKept_->setEnabled(available); }

QList<QAction*> PlotActions::menuEntries() const {
  return QList<QAction*>{intensity_, markers_, nullptr, keep_, dropKept_, nullptr, maximaTable_, nullptr} + examples_;
}

}  // namespace ui
