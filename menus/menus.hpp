#pragma once

// The menu bar of a window, built from the window's actions: every action
// whose object name the table in menus.cpp lists goes into its menu, in the
// table's order, with its shortcut shown beside it; a menu without an action
// is left out. An action added elsewhere (a new export, a new tool) appears
// once its object name has a row there.
//
//   fillMenuBar(bar, {copyAction, printAction, handbookAction})
//     -> "Datei": "Drucken …  Strg+P"; "Bearbeiten": "Graphik kopieren  Strg+C";
//        "Hilfe": "Handbuch  F1"
//   an action with no row in the table, or without an object name -> not shown
//
// The menus' titles ("&Datei", "&Bearbeiten", "A&nsicht", "Beisp&iele",
// "Wer&kzeuge", "&Hilfe") keep their Alt letters apart from those the windows
// give their own controls.

#include <QList>

class QAction;
class QMenuBar;

namespace menus {

void fillMenuBar(QMenuBar& bar, const QList<QAction*>& actions);

}  // namespace menus
