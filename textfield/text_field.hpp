#pragma once

// A one-line input field for texts of any length. It looks, types, selects,
// scrolls, composes with an input method, takes dropped text and offers the
// same context menu as a QLineEdit, but it lays out only the few hundred
// characters around what it shows: a QLineEdit shapes its whole text on every
// change and every paint, which for a pasted million characters keeps the
// window from answering for a third of a second at a time.
//
//   TextField field; field.setText("0,25")  -> text() "0,25", cursor at the end
//   Ctrl+A, typing "1"                      -> "1", textChanged("1")
//   Ctrl+Z                                  -> "0,25" again
//   setText(QString(1000000, '7')), End     -> shows the last digits at once
//
// Where it differs from a QLineEdit on purpose: after a double click, dragging
// selects whole words, as the edit fields of Windows and GTK do. Not offered,
// as the window has no use for them: input masks, validators, echo modes,
// read-only mode, and dragging text out of the field.

#include <QElapsedTimer>
#include <QList>
#include <QTextLayout>
#include <QWidget>
#include <memory>
#include <optional>
#include <utility>

#include "textfield/edit_buffer.hpp"

class QStyleOptionFrame;

namespace textfield {

class TextField : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged USER true)
  Q_PROPERTY(int cursorPosition READ cursorPosition WRITE setCursorPosition)
  Q_PROPERTY(bool hasSelectedText READ hasSelectedText)
  Q_PROPERTY(QString selectedText READ selectedText)
  Q_PROPERTY(bool undoAvailable READ isUndoAvailable)
  Q_PROPERTY(bool redoAvailable READ isRedoAvailable)

 public:
  explicit TextField(QWidget* parent = nullptr);
  ~TextField() override;

  QString text() const { return buffer_.text(); }
  // Clears the undo history and puts the cursor at the end, as QLineEdit does.
  void setText(const QString& text);
  int cursorPosition() const { return buffer_.cursor(); }
  void setCursorPosition(int position);
  void setSelection(int start, int length);
  bool hasSelectedText() const { return buffer_.hasSelection(); }
  QString selectedText() const { return buffer_.selectedText(); }
  int selectionStart() const { return buffer_.hasSelection() ? buffer_.selectionStart() : -1; }
  int selectionLength() const { return buffer_.selectionEnd() - buffer_.selectionStart(); }
  bool isUndoAvailable() const { return buffer_.canUndo(); }
  bool isRedoAvailable() const { return buffer_.canRedo(); }

  // Where the character at `position` is drawn, in the field's coordinates;
  // empty while it is scrolled out of view.
  QRect characterRect(int position) const;
  // The place between characters nearest to `point`.
  int positionAt(QPoint point) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

 public slots:
  void selectAll();
  void clear();
  void undo();
  void redo();
  void cut();
  void copy() const;
  void paste();
  // Replaces the selection, or inserts at the cursor.
  void insert(const QString& text);

 signals:
  void textChanged(const QString& text);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  // The characters from `first` on, as far as a line of this field's width
  // could show, laid out on one line.
  struct Shown;

  void initStyleOption(QStyleOptionFrame* option) const;
  QRect lineRect() const;
  // `direction` Qt::LayoutDirectionAuto: the text's own, as a line edit lays out.
  std::unique_ptr<Shown> layOut(int first, int last, Qt::LayoutDirection direction) const;
  // All of a text no longer than kWholeLineLimit, as a line edit lays it out.
  std::unique_ptr<Shown> layOutWhole() const;
  bool laidOutWhole() const;
  // Whether the text runs right to left, by its first letter of a strong
  // direction: a scan of the whole text for a million digits, so kept.
  bool rightToLeft() const;
  // How many characters from `first_` on are laid out for showing.
  int span() const;
  // Those characters: what the view shows and a little beyond.
  std::unique_ptr<Shown> layOutView() const;
  void scrollToCursor();
  // After an edit: the text changed (signal) or only the cursor moved.
  void changed(bool textChanged);
  void tellScreenReaders(bool textChanged);
  void restartBlinking();
  void copyToSelectionClipboard() const;
  bool handleShortcutOverride(QKeyEvent* event) const;
  // Forgets an input method's uncommitted text, and tells the input method.
  void dropPreedit();

  EditBuffer buffer_;
  int first_ = 0;  // the first character shown, maybe in part
  qreal shift_ = 0;  // how much of it lies left of the view, in pixels
  // Where the view begins in the whole laid-out line, for a text laid out
  // whole; whether the last placing of the view was of such a text.
  int scroll_ = 0;
  bool scrolledWhole_ = false;
  mutable std::optional<bool> rightToLeft_;
  int blinkTimer_ = 0;
  bool cursorOn_ = false;
  // What an input method is composing, drawn at the cursor until committed:
  // its text, the cursor within it (maybe hidden) and its underlines.
  QString preedit_;
  int preeditCursor_ = 0;
  bool preeditCursorHidden_ = false;
  QList<QTextLayout::FormatRange> preeditFormats_;
  bool selectingWithMouse_ = false;
  std::optional<std::pair<int, int>> draggedWord_;  // the word a double click selected, while the button is down
  std::pair<int, int> publishedSelection_;  // the selection last made the primary selection
  QElapsedTimer sinceDoubleClick_;  // a click soon after selects everything
  QPoint doubleClickAt_;
};

}  // namespace textfield
