/*
 * Builds the menu entries and shortcuts and connects each to a function handed in by the window.
 * The save entries first ask for a path and the print entry for a printer; a cancelled dialog ends
 * the command without calling the handler. Both save entries share directory_, so a folder chosen
 * in one is offered by the other.
 */
#include "ui/export_actions.hpp"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>
#include <utility>

namespace ui {

// The entries' lambdas read handlers_ when triggered, so each function must be set by then;
// calling an empty std::function throws.
ExportActions::ExportActions(QWidget* window, Handlers handlers)
    : QObject(window), window_(window), handlers_(std::move(handlers)), directory_(QDir::homePath()) {
  addAction(QStringLiteral("Graphik kopieren"), QKeySequence::Copy, [this] { handlers_.copy(); });
  addAction(QStringLiteral("Graphik speichern …"), QKeySequence::Save, [this] {
    const QString path = askSavePath(QStringLiteral("Graphik speichern"), QStringLiteral("PNG-Bilder (*.png)"),
                                     QStringLiteral("png"));
    if (!path.isEmpty()) handlers_.savePlotImage(path);
  });
  addAction(QStringLiteral("Werte speichern …"), QKeySequence(), [this] {
    const QString path = askSavePath(QStringLiteral("Werte speichern"),
                                     QStringLiteral("Tabellen mit Tabulatoren (*.txt *.tsv)"), QStringLiteral("txt"));
    if (!path.isEmpty()) handlers_.saveValues(path);
  });
  addAction(QStringLiteral("Drucken …"), QKeySequence::Print, [this] { askAndPrint(); });
  setAvailable(false);
}

void ExportActions::addAction(const QString& caption, const QKeySequence& shortcut,
                              const std::function<void()>& work) {
  auto* action = new QAction(caption, this);
  action->setShortcut(shortcut);
  action->setShortcutContext(Qt::WindowShortcut);
  // An entry added later is as available as the others.
  action->setEnabled(available_);
  connect(action, &QAction::triggered, this, work);
  // A window shortcut works through a widget the action belongs to, so the action is added to the
  // window as well as to the list.
  window_->addAction(action);
  actions_ << action;
}

void ExportActions::setAvailable(bool available) {
  available_ = available;
  // A disabled action's shortcut is not taken, so the keys do whatever they
  // did before a curve existed.
  for (QAction* action : actions_) action->setEnabled(available);
}

QString ExportActions::askSavePath(const QString& title, const QString& filter, const QString& suffix) {
  QFileDialog dialog(window_, title, QDir(directory_).filePath(QStringLiteral("kreiswellen.") + suffix), filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // Completes a name typed without an ending: "kurve" becomes "kurve.png" when the suffix is png.
  dialog.setDefaultSuffix(suffix);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  const QString path = dialog.selectedFiles().constFirst();
  // Remembered after acceptance alone; a cancelled dialog leaves the earlier folder.
  directory_ = QFileInfo(path).absolutePath();
  return path;
}

void ExportActions::askAndPrint() {
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, window_);
  // The dialog writes the user's choices into the local printer, which lives until this call
  // returns, so the handler must finish with it before then.
  if (dialog.exec() == QDialog::Accepted) handlers_.print(printer);
}

}  // namespace ui
