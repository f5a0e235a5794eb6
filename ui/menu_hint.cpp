#include "ui/menu_hint.hpp"

#include <QSettings>

#include "ui/plot_panel.hpp"

namespace ui {

namespace {

const QString kShownKey = QStringLiteral("hinweise/menueGezeigt");

}  // namespace

void showMenuHintOnce(PlotPanel& panel, QSettings& settings) {
  if (settings.value(kShownKey, false).toBool()) return;
  panel.showNotice(QStringLiteral("Rechtsklick auf die Graphik oder die Menüleiste oben:\n"
                                  "Wellenfeld, Beispiele, Intensität, Maxima-Tabelle, Exporte, Handbuch"));
  settings.setValue(kShownKey, true);
  settings.sync();
}

}  // namespace ui
