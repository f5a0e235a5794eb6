#pragma once

// The window's ways to take the drawn curve away, as entries of the plot's
// context menu and as shortcuts, available only while a curve is drawn:
//   "Graphik kopieren"      Ctrl+C  the plot image to the clipboard
//   "Graphik speichern …"   Ctrl+S  a PNG file chosen in a file dialog
//   "Werte speichern …"             the values table, file chosen in a dialog
//   "Drucken …"             Ctrl+P  through the print dialog
// The dialogs are opened here; the work itself is the window's, handed in as
// functions, so tests can run it with a path or printer of their own.
//
//   ExportActions actions(&window, handlers);  -> unavailable: no shortcut fires,
//                                                 the entries are disabled
//   actions.setAvailable(true); Ctrl+C          -> handlers.copy()
//   Ctrl+C while an edit field has the focus    -> the field copies its text;
//                                                 the field takes the key first

#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QPrinter;
class QWidget;

namespace ui {

class ExportActions : public QObject {
  Q_OBJECT

 public:
  struct Handlers {
    std::function<void()> copy;
    std::function<void(const QString& path)> savePlotImage;
    std::function<void(const QString& path)> saveValues;
    std::function<void(QPrinter& printer)> print;
  };

  ExportActions(QWidget* window, Handlers handlers);

  // One more entry of the menu, with a shortcut (or none), available together
  // with the exports.
  void addAction(const QString& caption, const QKeySequence& shortcut, const std::function<void()>& work);

  void setAvailable(bool available);
  bool available() const { return available_; }

  // The four entries, for the plot's context menu.
  const QList<QAction*>& actions() const { return actions_; }

 private:
  QString askSavePath(const QString& title, const QString& filter, const QString& suffix);
  void askAndPrint();

  QWidget* window_;
  Handlers handlers_;
  QList<QAction*> actions_;
  QString directory_;
  bool available_ = false;
};

}  // namespace ui
