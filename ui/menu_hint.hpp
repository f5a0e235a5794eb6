#pragma once

// The hint, at the first start, that the plot has a menu: shown over the plot
// as the plot's notices are (gone with the next click, key or command), and
// remembered in `settings`, so it never comes again.
//
//   showMenuHintOnce(panel, settings)   first time -> the notice over the plot;
//                                        settings "hinweise/menueGezeigt" true
//   showMenuHintOnce(panel, settings)   again      -> nothing

class QSettings;

namespace ui {

class PlotPanel;

void showMenuHintOnce(PlotPanel& panel, QSettings& settings);

}  // namespace ui
