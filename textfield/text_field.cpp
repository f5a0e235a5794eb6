#include "textfield/text_field.hpp"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QInputMethod>
#include <QTextLayout>
#include <algorithm>
#include <cstdlib>
#include <utility>

namespace textfield {

namespace {

// The room a line edit leaves between its frame and its text.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;

// How far around the cursor an input method is shown the text.
constexpr int kSurroundingText = 256;

// Up to this length the whole text is laid out to place the view, as a line
// edit does, so the view lands on the same pixel as in a line edit. Beyond
// it only the characters around the places compared are, and the view may
// stand a fraction of a pixel off from where a line edit would put it.
constexpr int kWholeLineLimit = 1024;

// Where a line edit begins its view in its laid-out line, in whole pixels:
// from where it began before (`scroll`), the cursor's place, the width the
// text takes with the cursor, and the width of the view.
int lineEditScroll(int scroll, int cursorX, int widthUsed, int width, bool rightToLeft) {
  if (widthUsed <= width) return rightToLeft ? widthUsed - width + 1 : 0;  // it all fits: at its side
  if (cursorX - scroll >= width) return cursorX - width + 1;  // the cursor at the right edge
  if (cursorX - scroll < 0 && scroll < widthUsed) return cursorX;  // the cursor at the left edge
  if (widthUsed - scroll < width) return widthUsed - width + 1;    // no room left empty on the right
  return std::max(0, scroll);
}

// A line edit shows line breaks and other control characters as blanks.
bool shownAsBlank(QChar character) {
  return (character.unicode() < 0x20 && character != u'\t') || character == QChar::LineSeparator ||
         character == QChar::ParagraphSeparator || character == QChar::ObjectReplacementCharacter;
}

QClipboard* clipboard() { return QGuiApplication::clipboard(); }

// An arrow key ends a selection at the selection's side in a line edit,
// except under Windows' key scheme, which Qt also takes where no desktop names
// one (the offscreen platform): there the cursor moves on from where it is.
// Of the schemes on this system only the X11 family binds a key (Ctrl+K) to
// deleting up to the end of the line.
bool arrowsEndSelectionAtItsSide() { return !QKeySequence::keyBindings(QKeySequence::DeleteEndOfLine).isEmpty(); }

// Whether a key that no command claimed types its text, by a line edit's
// rules: printable characters, whole characters beyond the first 65536
// (U+1F600), private-use characters, and format characters such as the
// zero-width joiner and the right-to-left mark, which some layouts type with
// Ctrl+Shift. Ctrl alone or with Shift is a command; AltGr arrives as Ctrl+Alt
// and types.
bool typesText(const QKeyEvent& event) {
  const QString typed = event.text();
  if (typed.isEmpty()) return false;
  const QChar first = typed.at(0);
  if (first.category() == QChar::Other_Format) return true;
  if (event.modifiers() == Qt::ControlModifier || event.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)) {
    return false;
  }
  return first.isPrint() || first.category() == QChar::Other_PrivateUse ||
         (first.isHighSurrogate() && typed.size() > 1 && typed.at(1).isLowSurrogate());
}

}  // namespace

struct TextField::Shown {
  int first = 0;  // where the laid-out characters begin in the whole text
  QTextLayout layout;
  qreal viewLeft = 0;  // where the view's left edge lies in the layout
  // An input method's uncommitted text, laid out at the cursor between the
  // characters, if the cursor is among them: where, how long, and where the
  // input method puts the cursor within it.
  int preeditAt = -1;
  int preeditLength = 0;
  int preeditCursor = 0;

  int last() const { return first + static_cast<int>(layout.text().size()); }
  QTextLine line() const { return layout.lineAt(0); }
  // A place in the whole text as a place in the layout, and back.
  int index(int position) const {
    const int at = position - first;
    return preeditAt >= 0 && at > preeditAt ? at + preeditLength : at;
  }
  int position(int index) const {
    if (preeditAt >= 0 && index > preeditAt) return first + std::max(preeditAt, index - preeditLength);
    return first + index;
  }
  qreal xOf(int position) const { return line().cursorToX(index(position)); }
  int positionAt(qreal x, QTextLine::CursorPosition how) const { return position(line().xToCursor(x, how)); }
  // Where the cursor at `position` is drawn: within the uncommitted text
  // while there is one.
  int caretIndex(int position) const {
    return index(position) + (position - first == preeditAt ? preeditCursor : 0);
  }
  qreal caretX(int position) const { return line().cursorToX(caretIndex(position)); }
};

TextField::TextField(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  setAttribute(Qt::WA_KeyCompression);
  setAttribute(Qt::WA_MacShowFocusRect);
  setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
  setBackgroundRole(QPalette::Base);
  setCursor(Qt::IBeamCursor);
  setAcceptDrops(true);
}

TextField::~TextField() = default;

void TextField::setText(const QString& text) {
  dropPreedit();
  rightToLeft_.reset();
  const bool differs = text != buffer_.text();
  buffer_.setText(text);
  first_ = 0;
  shift_ = 0;
  changed(differs);
}

void TextField::setCursorPosition(int position) {
  buffer_.moveCursor(position, false);
  changed(false);
}

void TextField::setSelection(int start, int length) {
  buffer_.moveCursor(start, false);
  buffer_.moveCursor(start + length, true);
  changed(false);
}

void TextField::selectAll() {
  buffer_.selectAll();
  changed(false);
}

void TextField::clear() {
  buffer_.selectAll();
  changed(buffer_.removeSelection());
}

void TextField::undo() { changed(buffer_.undo()); }

void TextField::redo() { changed(buffer_.redo()); }

void TextField::cut() {
  if (!buffer_.hasSelection()) return;
  copy();
  changed(buffer_.removeSelection());
}

void TextField::copy() const {
  if (buffer_.hasSelection()) clipboard()->setText(buffer_.selectedText());
}

void TextField::paste() {
  const QString pasted = clipboard()->text();
  if (pasted.isEmpty() && !buffer_.hasSelection()) return;
  changed(buffer_.insert(pasted, false));
}

void TextField::insert(const QString& text) { changed(buffer_.insert(text, false)); }

void TextField::initStyleOption(QStyleOptionFrame* option) const {
  option->initFrom(this);
  option->rect = contentsRect();
  option->lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, option, this);
  option->midLineWidth = 0;
  option->state |= QStyle::State_Sunken;
  option->features = QStyleOptionFrame::None;
}

QRect TextField::lineRect() const {
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
  return contents.adjusted(kHorizontalMargin, 0, -kHorizontalMargin, 0);
}

int TextField::span() const {
  // Even the narrowest characters of a readable font take a few pixels, so
  // two characters per pixel more than fill the line.
  return std::max(64, 2 * lineRect().width());
}

bool TextField::laidOutWhole() const { return buffer_.text().size() <= kWholeLineLimit; }

std::unique_ptr<TextField::Shown> TextField::layOutWhole() const {
  return layOut(0, static_cast<int>(buffer_.text().size()), Qt::LayoutDirectionAuto);
}

std::unique_ptr<TextField::Shown> TextField::layOut(int first, int last, Qt::LayoutDirection direction) const {
  auto shown = std::make_unique<Shown>();
  shown->first = first;
  QString part = buffer_.text().mid(first, last - first);
  for (QChar& character : part) {
    if (shownAsBlank(character)) character = u' ';
  }
  shown->layout.setText(part);
  shown->layout.setFont(font());
  QTextOption option;
  option.setTextDirection(direction);
  option.setFlags(QTextOption::IncludeTrailingSpaces);
  shown->layout.setTextOption(option);
  const int cursor = buffer_.cursor();
  if (!preedit_.isEmpty() && cursor >= first && cursor <= last) {
    shown->preeditAt = cursor - first;
    shown->preeditLength = static_cast<int>(preedit_.size());
    shown->preeditCursor = preeditCursor_;
    shown->layout.setPreeditArea(shown->preeditAt, preedit_);
    QList<QTextLayout::FormatRange> formats = preeditFormats_;
    for (QTextLayout::FormatRange& range : formats) range.start += shown->preeditAt;
    shown->layout.setFormats(formats);
  }
  shown->layout.beginLayout();
  shown->layout.createLine();
  shown->layout.endLayout();
  return shown;
}

std::unique_ptr<TextField::Shown> TextField::layOutView() const {
  if (laidOutWhole()) {
    auto shown = layOutWhole();
    shown->viewLeft = scroll_;
    return shown;
  }
  // Two characters more on the left: the margin beside the view shows part
  // of what lies before it, as in a line edit.
  using Unit = EditBuffer::Unit;
  const int from = buffer_.neighbour(buffer_.neighbour(first_, Unit::Character, false), Unit::Character, false);
  auto shown = layOut(from, std::min(static_cast<int>(buffer_.text().size()), first_ + span()), layoutDirection());
  shown->viewLeft = shown->xOf(first_) + shift_;
  return shown;
}

void TextField::scrollToCursor() {
  // The rules of a line edit, which keeps the pixel offset of its view into
  // the whole laid-out line. A short text is laid out whole to follow them to
  // the pixel. For a longer one the view begins `shift_` pixels into the
  // character at `first_`, and every distance is measured in a layout of a
  // few hundred characters around the places compared.
  const int size = static_cast<int>(buffer_.text().size());
  const int cursor = buffer_.cursor();
  const int width = lineRect().width();
  first_ = std::min(first_, size);
  if (laidOutWhole()) {
    // Right-to-left text stands at the right, as in a line edit.
    const auto whole = layOutWhole();
    const int previous = scrolledWhole_ ? scroll_ : qRound(whole->xOf(first_) + shift_);
    scroll_ = lineEditScroll(previous, qRound(whole->caretX(cursor)), qRound(whole->line().naturalTextWidth()) + 1,
                             width, rightToLeft());
    scrolledWhole_ = true;
    // The same place for the other way of placing the view, should the text grow.
    first_ = whole->positionAt(scroll_, QTextLine::CursorOnCharacter);
    shift_ = std::max(0.0, scroll_ - whole->xOf(first_));
    return;
  }
  scrolledWhole_ = false;
  // Puts the view's left edge `pixels` to the left of the cursor, or of the
  // end of the text.
  const auto leftEdgeBefore = [this, size, cursor](bool end, int pixels) {
    const int anchor = end ? size : cursor;
    const auto shown = layOut(std::max(0, anchor - span()), anchor, layoutDirection());
    const qreal left = (end ? shown->line().naturalTextWidth() : shown->caretX(anchor)) - pixels;
    if (left <= 0) {
      first_ = shown->first;
      shift_ = 0;
      return;
    }
    first_ = shown->positionAt(left, QTextLine::CursorOnCharacter);
    shift_ = left - shown->xOf(first_);
  };

  // The same rules as lineEditScroll, measured from `first_`.
  if (cursor < first_) {
    first_ = cursor;
    shift_ = 0;
    return;
  }
  // The cursor needs one pixel of its own at the right end of the line.
  const int cursorX =
      cursor - first_ > span() ? width : qRound(layOut(first_, cursor, layoutDirection())->caretX(cursor) - shift_);
  if (cursorX >= width) {
    leftEdgeBefore(false, width - 1);
  } else if (cursorX < 0) {
    first_ = cursor;
    shift_ = 0;
  } else if (size - first_ <= span() &&
             qRound(layOut(first_, size, layoutDirection())->line().naturalTextWidth() - shift_) + 1 < width) {
    // No room left empty on the right while text is hidden on the left.
    leftEdgeBefore(true, width - 2);
  }
}

bool TextField::rightToLeft() const {
  if (!rightToLeft_) rightToLeft_ = buffer_.text().isRightToLeft();
  return *rightToLeft_;
}

void TextField::changed(bool textChanged) {
  if (textChanged) rightToLeft_.reset();
  // A new selection becomes the primary selection, which a middle click
  // pastes elsewhere, however it was made.
  const std::pair selection(buffer_.selectionStart(), buffer_.selectionEnd());
  if (selection != publishedSelection_) {
    publishedSelection_ = selection;
    copyToSelectionClipboard();
  }
  scrollToCursor();
  restartBlinking();
  update();
  updateMicroFocus();
  if (QAccessible::isActive()) tellScreenReaders(textChanged);
  if (textChanged) emit this->textChanged(buffer_.text());
}

void TextField::tellScreenReaders(bool textChanged) {
  // What an edit replaced, not the whole text again; or where the cursor went.
  if (textChanged) {
    const EditBuffer::Change& change = buffer_.lastChange();
    QAccessibleTextUpdateEvent event(this, change.position, change.removed, change.inserted);
    QAccessible::updateAccessibility(&event);
  } else if (buffer_.hasSelection()) {
    QAccessibleTextSelectionEvent event(this, buffer_.selectionStart(), buffer_.selectionEnd());
    event.setCursorPosition(buffer_.cursor());
    QAccessible::updateAccessibility(&event);
  } else {
    QAccessibleTextCursorEvent event(this, buffer_.cursor());
    QAccessible::updateAccessibility(&event);
  }
}

void TextField::restartBlinking() {
  if (blinkTimer_ != 0) killTimer(blinkTimer_);
  blinkTimer_ = 0;
  cursorOn_ = hasFocus() && isEnabled();
  const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
  if (cursorOn_ && flashTime >= 2) blinkTimer_ = startTimer(flashTime / 2);
}

void TextField::timerEvent(QTimerEvent* event) {
  if (event->timerId() != blinkTimer_) return QWidget::timerEvent(event);
  cursorOn_ = !cursorOn_;
  update();
}

void TextField::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
  const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
  painter.setClipRect(contents);

  const auto shown = layOutView();
  const QFontMetrics metrics = fontMetrics();
  const int lineHeight = std::max(metrics.boundingRect(shown->layout.text()).height(), metrics.height());
  const QRect line(contents.x() + kHorizontalMargin, contents.y() + (contents.height() - lineHeight + 1) / 2,
                   contents.width() - 2 * kHorizontalMargin, lineHeight);
  // The baseline stays where the font puts it, whatever the characters shown.
  const QPointF topLeft =
      QPointF(line.topLeft()) - QPointF(shown->viewLeft, qRound(shown->line().ascent()) - metrics.ascent());

  const QPalette colours = palette();
  painter.setPen(colours.text().color());
  QList<QTextLayout::FormatRange> selection;
  const int start = std::clamp(buffer_.selectionStart(), shown->first, shown->last());
  const int end = std::clamp(buffer_.selectionEnd(), shown->first, shown->last());
  if (start < end) {
    QTextLayout::FormatRange range;
    range.start = shown->index(start);
    range.length = shown->index(end) - range.start;
    range.format.setBackground(colours.brush(QPalette::Highlight));
    range.format.setForeground(colours.brush(QPalette::HighlightedText));
    selection.append(range);
  }
  shown->layout.draw(&painter, topLeft, selection, contents);
  if (cursorOn_ && !preeditCursorHidden_ && buffer_.cursor() >= shown->first && buffer_.cursor() <= shown->last()) {
    shown->layout.drawCursor(&painter, topLeft, shown->caretIndex(buffer_.cursor()),
                             style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this));
  }
}

int TextField::positionAt(QPoint point) const {
  const QRect line = lineRect();
  // Dragging past the left end brings the hidden text in, a character at a time.
  if (point.x() < line.left() && (first_ > 0 || shift_ > 0)) {
    return shift_ > 0 ? first_ : buffer_.neighbour(first_, EditBuffer::Unit::Character, false);
  }
  const auto shown = layOutView();
  return shown->positionAt(point.x() - line.left() + shown->viewLeft, QTextLine::CursorBetweenCharacters);
}

QRect TextField::characterRect(int position) const {
  const int size = static_cast<int>(buffer_.text().size());
  if (position < 0 || position >= size) return {};
  if (!laidOutWhole() && (position < first_ || position >= first_ + span())) return {};
  const auto shown = layOutView();
  const QRect line = lineRect();
  const int from = line.left() + qRound(shown->xOf(position) - shown->viewLeft);
  const int to = line.left() +
                 qRound(shown->xOf(buffer_.neighbour(position, EditBuffer::Unit::Character, true)) - shown->viewLeft);
  // Right to left, a character ends left of where it begins.
  const QRect character(std::min(from, to), line.top(), std::abs(to - from), line.height());
  return character.intersected(line);
}

bool TextField::handleShortcutOverride(QKeyEvent* event) const {
  // Keys that edit or move in the field are the field's, not the window's
  // shortcuts (Ctrl+C copies the selected text, not the plot).
  for (const QKeySequence::StandardKey key :
       {QKeySequence::Copy, QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Undo, QKeySequence::Redo,
        QKeySequence::SelectAll, QKeySequence::Delete, QKeySequence::DeleteStartOfWord,
        QKeySequence::DeleteEndOfWord, QKeySequence::DeleteEndOfLine, QKeySequence::DeleteCompleteLine,
        QKeySequence::MoveToNextChar, QKeySequence::MoveToPreviousChar, QKeySequence::MoveToNextWord,
        QKeySequence::MoveToPreviousWord, QKeySequence::MoveToStartOfLine, QKeySequence::MoveToEndOfLine,
        QKeySequence::MoveToStartOfBlock, QKeySequence::MoveToEndOfBlock, QKeySequence::MoveToStartOfDocument,
        QKeySequence::MoveToEndOfDocument, QKeySequence::SelectNextChar, QKeySequence::SelectPreviousChar,
        QKeySequence::SelectNextWord, QKeySequence::SelectPreviousWord, QKeySequence::SelectStartOfLine,
        QKeySequence::SelectEndOfLine, QKeySequence::SelectStartOfBlock, QKeySequence::SelectEndOfBlock,
        QKeySequence::SelectStartOfDocument, QKeySequence::SelectEndOfDocument}) {
    if (event->matches(key)) return true;
  }
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier) return false;
  return event->key() < Qt::Key_Escape || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete ||
         event->key() == Qt::Key_Home || event->key() == Qt::Key_End || event->key() == Qt::Key_Left ||
         event->key() == Qt::Key_Right;
}

bool TextField::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (handleShortcutOverride(key)) {
      key->accept();
      return true;
    }
  }
  return QWidget::event(event);
}

void TextField::keyPressEvent(QKeyEvent* event) {
  using Unit = EditBuffer::Unit;
  const auto move = [this](Unit unit, bool forward, bool select) {
    buffer_.moveCursor(buffer_.neighbour(buffer_.cursor(), unit, forward), select);
    changed(false);
  };
  const auto moveTo = [this](int position, bool select) {
    buffer_.moveCursor(position, select);
    changed(false);
  };
  const int size = static_cast<int>(buffer_.text().size());
  // In right-to-left text the arrows go the other way through the text, as
  // they do in a line edit: Left is forward. Asked only when an arrow needs it.
  const auto ahead = [this](bool rightward) { return rightward != rightToLeft(); };

  if (event->matches(QKeySequence::Undo)) {
    undo();
  } else if (event->matches(QKeySequence::Redo)) {
    redo();
  } else if (event->matches(QKeySequence::SelectAll)) {
    selectAll();
  } else if (event->matches(QKeySequence::Copy)) {
    copy();
  } else if (event->matches(QKeySequence::Paste)) {
    paste();
  } else if (event->matches(QKeySequence::Cut)) {
    cut();
  } else if (event->matches(QKeySequence::DeleteEndOfLine)) {
    buffer_.moveCursor(size, true);
    cut();
  } else if (event->matches(QKeySequence::DeleteCompleteLine)) {
    buffer_.selectAll();
    cut();
  } else if (event->matches(QKeySequence::MoveToStartOfLine) || event->matches(QKeySequence::MoveToStartOfBlock) ||
             event->matches(QKeySequence::MoveToStartOfDocument)) {
    moveTo(0, false);
  } else if (event->matches(QKeySequence::MoveToEndOfLine) || event->matches(QKeySequence::MoveToEndOfBlock) ||
             event->matches(QKeySequence::MoveToEndOfDocument)) {
    moveTo(size, false);
  } else if (event->matches(QKeySequence::SelectStartOfLine) || event->matches(QKeySequence::SelectStartOfBlock) ||
             event->matches(QKeySequence::SelectStartOfDocument)) {
    moveTo(0, true);
  } else if (event->matches(QKeySequence::SelectEndOfLine) || event->matches(QKeySequence::SelectEndOfBlock) ||
             event->matches(QKeySequence::SelectEndOfDocument)) {
    moveTo(size, true);
  } else if (event->matches(QKeySequence::MoveToNextChar)) {
    if (buffer_.hasSelection() && arrowsEndSelectionAtItsSide()) {
      moveTo(buffer_.selectionEnd(), false);
    } else {
      move(Unit::Character, ahead(true), false);
    }
  } else if (event->matches(QKeySequence::MoveToPreviousChar)) {
    if (buffer_.hasSelection() && arrowsEndSelectionAtItsSide()) {
      moveTo(buffer_.selectionStart(), false);
    } else {
      move(Unit::Character, ahead(false), false);
    }
  } else if (event->matches(QKeySequence::SelectNextChar)) {
    move(Unit::Character, ahead(true), true);
  } else if (event->matches(QKeySequence::SelectPreviousChar)) {
    move(Unit::Character, ahead(false), true);
  } else if (event->matches(QKeySequence::MoveToNextWord)) {
    move(Unit::Word, ahead(true), false);
  } else if (event->matches(QKeySequence::MoveToPreviousWord)) {
    move(Unit::Word, ahead(false), false);
  } else if (event->matches(QKeySequence::SelectNextWord)) {
    move(Unit::Word, ahead(true), true);
  } else if (event->matches(QKeySequence::SelectPreviousWord)) {
    move(Unit::Word, ahead(false), true);
  } else if (event->matches(QKeySequence::Delete)) {
    changed(buffer_.erase(Unit::Character, true));
  } else if (event->matches(QKeySequence::DeleteEndOfWord)) {
    changed(buffer_.erase(Unit::Word, true));
  } else if (event->matches(QKeySequence::DeleteStartOfWord)) {
    changed(buffer_.erase(Unit::Word, false));
  } else if (event->key() == Qt::Key_Backspace &&
             (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier) {
    changed(buffer_.erase(Unit::Character, false));
  } else if (typesText(*event)) {
    changed(buffer_.insert(event->text(), true));
  } else {
    // Return, Escape and the like belong to the window.
    return event->ignore();
  }
  event->accept();
}

void TextField::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton && event->button() != Qt::MiddleButton) return event->ignore();
  // A click ends composing: the input method hands over what it has.
  if (!preedit_.isEmpty()) QGuiApplication::inputMethod()->commit();
  dropPreedit();
  const QPoint at = event->position().toPoint();
  draggedWord_.reset();
  if (event->button() == Qt::LeftButton && sinceDoubleClick_.isValid() &&
      sinceDoubleClick_.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval() &&
      (at - doubleClickAt_).manhattanLength() < QApplication::startDragDistance()) {
    sinceDoubleClick_.invalidate();
    selectAll();
    return;
  }
  const bool extend = event->button() == Qt::LeftButton && (event->modifiers() & Qt::ShiftModifier);
  buffer_.moveCursor(positionAt(at), extend);
  selectingWithMouse_ = event->button() == Qt::LeftButton;
  changed(false);
}

void TextField::mouseMoveEvent(QMouseEvent* event) {
  if (!selectingWithMouse_ || !(event->buttons() & Qt::LeftButton)) return;
  const int position = positionAt(event->position().toPoint());
  if (draggedWord_) {
    // After a double click the selection grows by whole words, from the word
    // clicked on to the word under the mouse.
    const auto [first, last] = *draggedWord_;
    if (position < first) {
      buffer_.moveCursor(last, false);
      buffer_.moveCursor(buffer_.wordAt(position).first, true);
    } else if (position > last) {
      buffer_.moveCursor(first, false);
      buffer_.moveCursor(buffer_.wordAt(position).second, true);
    } else {
      buffer_.moveCursor(first, false);
      buffer_.moveCursor(last, true);
    }
  } else {
    buffer_.moveCursor(position, true);
  }
  changed(false);
}

void TextField::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    selectingWithMouse_ = false;
    draggedWord_.reset();
  } else if (event->button() == Qt::MiddleButton && clipboard()->supportsSelection()) {
    buffer_.moveCursor(buffer_.cursor(), false);
    changed(buffer_.insert(clipboard()->text(QClipboard::Selection), false));
  }
}

void TextField::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  buffer_.selectWordAt(positionAt(event->position().toPoint()));
  draggedWord_ = std::pair(buffer_.selectionStart(), buffer_.selectionEnd());
  sinceDoubleClick_.start();
  doubleClickAt_ = event->position().toPoint();
  changed(false);
}

void TextField::copyToSelectionClipboard() const {
  if (buffer_.hasSelection() && clipboard()->supportsSelection()) {
    clipboard()->setText(buffer_.selectedText(), QClipboard::Selection);
  }
}

void TextField::focusInEvent(QFocusEvent* event) {
  const Qt::FocusReason reason = event->reason();
  if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason) &&
      !buffer_.hasSelection()) {
    buffer_.selectAll();
  }
  changed(false);
}

void TextField::focusOutEvent(QFocusEvent* event) {
  // A context menu or another window taking the focus leaves the selection.
  if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason) {
    buffer_.moveCursor(buffer_.cursor(), false);
  }
  changed(false);
}

void TextField::contextMenuEvent(QContextMenuEvent* event) {
  // Qt's own entries, in Qt's own translations.
  const auto entry = [](const char* text, QKeySequence::StandardKey key) {
    QString label = QCoreApplication::translate("QLineEdit", text);
    if (key != QKeySequence::UnknownKey) label += u'\t' + QKeySequence(key).toString(QKeySequence::NativeText);
    return label;
  };
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->setObjectName("qt_edit_menu");
  menu->addAction(entry("&Undo", QKeySequence::Undo), this, &TextField::undo)->setEnabled(buffer_.canUndo());
  menu->addAction(entry("&Redo", QKeySequence::Redo), this, &TextField::redo)->setEnabled(buffer_.canRedo());
  menu->addSeparator();
  menu->addAction(entry("Cu&t", QKeySequence::Cut), this, &TextField::cut)->setEnabled(buffer_.hasSelection());
  menu->addAction(entry("&Copy", QKeySequence::Copy), this, &TextField::copy)->setEnabled(buffer_.hasSelection());
  menu->addAction(entry("&Paste", QKeySequence::Paste), this, &TextField::paste)
      ->setEnabled(!clipboard()->text().isEmpty());
  menu->addAction(entry("Delete", QKeySequence::UnknownKey), this, [this] { changed(buffer_.removeSelection()); })
      ->setEnabled(buffer_.hasSelection());
  menu->addSeparator();
  menu->addAction(entry("Select All", QKeySequence::SelectAll), this, &TextField::selectAll)
      ->setEnabled(!buffer_.text().isEmpty() && !buffer_.allSelected());
  menu->popup(event->globalPos());
}

void TextField::dragEnterEvent(QDragEnterEvent* event) { dragMoveEvent(event); }

void TextField::dragMoveEvent(QDragMoveEvent* event) {
  // Text dragged over the field shows the cursor where it would land.
  if (!event->mimeData()->hasText()) return event->ignore();
  event->acceptProposedAction();
  buffer_.moveCursor(positionAt(event->position().toPoint()), false);
  changed(false);
  cursorOn_ = true;
}

void TextField::dragLeaveEvent(QDragLeaveEvent*) {
  restartBlinking();
  update();
}

void TextField::dropEvent(QDropEvent* event) {
  if (!event->mimeData()->hasText()) return event->ignore();
  event->acceptProposedAction();
  buffer_.moveCursor(positionAt(event->position().toPoint()), false);
  changed(buffer_.insert(event->mimeData()->text(), false));
}

void TextField::inputMethodEvent(QInputMethodEvent* event) {
  bool textChanged = false;
  const bool committing = !event->commitString().isEmpty() || event->replacementLength() > 0;
  if (!committing && event->preeditString() != preedit_ && buffer_.hasSelection()) {
    // Composing over a selection replaces it, as typing does.
    textChanged = buffer_.removeSelection();
  }
  if (event->replacementLength() > 0) {
    const int start = buffer_.cursor() + event->replacementStart();
    buffer_.moveCursor(start, false);
    buffer_.moveCursor(start + event->replacementLength(), true);
  }
  if (committing) textChanged = buffer_.insert(event->commitString(), true) || textChanged;

  preedit_ = event->preeditString();
  preeditCursor_ = static_cast<int>(preedit_.size());
  preeditCursorHidden_ = false;
  preeditFormats_.clear();
  for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
    if (attribute.type == QInputMethodEvent::Selection) {
      buffer_.moveCursor(attribute.start, false);
      buffer_.moveCursor(attribute.start + attribute.length, true);
    } else if (attribute.type == QInputMethodEvent::Cursor) {
      preeditCursor_ = attribute.start;
      preeditCursorHidden_ = attribute.length == 0;
    } else if (attribute.type == QInputMethodEvent::TextFormat) {
      const QTextCharFormat format = qvariant_cast<QTextFormat>(attribute.value).toCharFormat();
      if (format.isValid()) preeditFormats_.append({attribute.start, attribute.length, format});
    }
  }
  changed(textChanged);
  event->accept();
}

void TextField::dropPreedit() {
  if (preedit_.isEmpty()) return;
  QGuiApplication::inputMethod()->reset();
  preedit_.clear();
  preeditFormats_.clear();
  preeditCursorHidden_ = false;
}

QVariant TextField::inputMethodQuery(Qt::InputMethodQuery query) const {
  // An input method sees the text around the cursor, not a million characters.
  const int cursor = buffer_.cursor();
  const int from = std::max(0, cursor - kSurroundingText);
  switch (query) {
    case Qt::ImEnabled:
      return isEnabled();
    case Qt::ImCursorRectangle: {
      const auto shown = layOutView();
      const QRect line = lineRect();
      const int x = line.left() + qRound(shown->caretX(cursor) - shown->viewLeft);
      return QRect(x, line.top(), 1, line.height());
    }
    case Qt::ImFont:
      return font();
    case Qt::ImCursorPosition:
      return cursor - from;
    case Qt::ImAnchorPosition:
      return std::clamp(buffer_.anchor(), from, cursor + kSurroundingText) - from;
    case Qt::ImSurroundingText:
      return buffer_.text().mid(from, 2 * kSurroundingText);
    case Qt::ImCurrentSelection:
      return buffer_.selectedText();
    default:
      return QWidget::inputMethodQuery(query);
  }
}

void TextField::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  scrollToCursor();
}

void TextField::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
      scrollToCursor();
      update();
      break;
    case QEvent::EnabledChange:
      restartBlinking();
      update();
      break;
    default:
      break;
  }
}

QSize TextField::sizeHint() const {
  ensurePolished();
  const QFontMetrics metrics = fontMetrics();
  const int height = std::max(metrics.height(), 14) + 2 * kVerticalMargin;
  // Room for about seventeen characters, as a line edit asks for.
  const int width = metrics.horizontalAdvance(u'x') * 17 + 2 * kHorizontalMargin;
  QStyleOptionFrame option;
  initStyleOption(&option);
  return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

QSize TextField::minimumSizeHint() const {
  ensurePolished();
  const QFontMetrics metrics = fontMetrics();
  const int height = metrics.height() + std::max(2 * kVerticalMargin, metrics.leading());
  const int width = metrics.maxWidth();
  QStyleOptionFrame option;
  initStyleOption(&option);
  return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

}  // namespace textfield
