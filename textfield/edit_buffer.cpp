#include "textfield/edit_buffer.hpp"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <string_view>
#include <tuple>

namespace textfield {

namespace {

// How far around a position the end of a character (a grapheme cluster) is
// looked for; no cluster of a real script comes near it.
constexpr int kGraphemeWindow = 64;

// What the undo history may hold, in UTF-16 code units; the oldest steps go
// first, the newest one always stays.
constexpr qsizetype kHistoryLimit = qsizetype{1} << 24;

// The punctuation that a word move stops at, as a line edit's does.
bool isWordSeparator(QChar character) {
  static constexpr std::u16string_view kSeparators = u".,?!@#$:;-<>[](){}=/+%&^*'\"`~|\\";
  return kSeparators.find(character.unicode()) != std::u16string_view::npos;
}

}  // namespace

QString EditBuffer::selectedText() const { return text_.mid(selectionStart(), selectionEnd() - selectionStart()); }

void EditBuffer::setText(const QString& text) {
  lastChange_ = {0, text_, text};
  text_ = text;
  cursor_ = anchor_ = static_cast<int>(text_.size());
  undo_.clear();
  redo_.clear();
  stepClosed_ = true;
}

void EditBuffer::moveCursor(int position, bool select) {
  cursor_ = std::clamp(position, 0, static_cast<int>(text_.size()));
  if (!select) anchor_ = cursor_;
  stepClosed_ = true;
}

void EditBuffer::selectAll() {
  anchor_ = 0;
  cursor_ = static_cast<int>(text_.size());
  stepClosed_ = true;
}

std::pair<int, int> EditBuffer::wordAt(int position) const {
  const int size = static_cast<int>(text_.size());
  position = std::clamp(position, 0, size);
  const int start = neighbour(std::min(position + 1, size), Unit::Word, false);
  int end = neighbour(start, Unit::Word, true);
  while (end > position && end > start && text_.at(end - 1).isSpace()) --end;
  return {start, end};
}

void EditBuffer::selectWordAt(int position) {
  std::tie(anchor_, cursor_) = wordAt(position);
  stepClosed_ = true;
}

int EditBuffer::neighbour(int position, Unit unit, bool forward) const {
  const int size = static_cast<int>(text_.size());
  position = std::clamp(position, 0, size);
  if (unit == Unit::Character) {
    const int first = std::max(0, position - kGraphemeWindow);
    const int last = std::min(size, position + kGraphemeWindow);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text_.constData() + first, last - first);
    finder.setPosition(position - first);
    const qsizetype boundary = forward ? finder.toNextBoundary() : finder.toPreviousBoundary();
    return boundary < 0 ? position : first + static_cast<int>(boundary);
  }
  // Words as a line edit moves by them: a run of letters and digits or a run
  // of punctuation, with the blanks after it. A plain scan, so even a word of
  // a million digits is crossed in a millisecond or two.
  const auto blank = [this](int at) { return text_.at(at).isSpace(); };
  const auto separator = [this](int at) { return isWordSeparator(text_.at(at)); };
  const auto word = [&](int at) { return !blank(at) && !separator(at); };
  int at = position;
  if (forward) {
    const auto skip = [&](auto&& test) {
      while (at < size && test(at)) ++at;
    };
    if (at < size && separator(at)) {
      skip(separator);
    } else {
      skip(word);
    }
    skip(blank);
  } else {
    const auto skip = [&](auto&& test) {
      while (at > 0 && test(at - 1)) --at;
    };
    skip(blank);
    if (at > 0 && separator(at - 1)) {
      skip(separator);
    } else {
      skip(word);
    }
  }
  return at;
}

bool EditBuffer::insert(const QString& text, bool typing) {
  const int start = selectionStart();
  return replace(start, selectionEnd() - start, text, typing ? Kind::Typing : Kind::Other);
}

bool EditBuffer::removeSelection() { return insert(QString(), false); }

bool EditBuffer::erase(Unit unit, bool forward) {
  if (hasSelection()) return replace(selectionStart(), selectionEnd() - selectionStart(), QString(), Kind::Removal);
  int from = cursor_;
  int to = cursor_;
  if (unit == Unit::Word) {
    (forward ? to : from) = neighbour(cursor_, unit, forward);
    return replace(from, to - from, QString(), Kind::Removal);
  }
  if (forward) {
    to = neighbour(cursor_, unit, true);
  } else if (cursor_ > 0) {
    // One code point: both halves of a surrogate pair, but a combining mark
    // without its base.
    from = cursor_ - 1;
    if (from > 0 && text_.at(from).isLowSurrogate() && text_.at(from - 1).isHighSurrogate()) --from;
  }
  return replace(from, to - from, QString(), forward ? Kind::Delete : Kind::Backspace);
}

bool EditBuffer::replace(int position, int length, const QString& with, Kind kind) {
  if (length == 0 && with.isEmpty()) return false;
  const QString removed = text_.mid(position, length);
  if (!joinLastStep(position, removed, with, kind)) {
    undo_.push_back({position, removed, with, cursor_, anchor_, kind});
  }
  redo_.clear();
  lastChange_ = {position, removed, with};
  text_.replace(position, length, with);
  cursor_ = anchor_ = position + static_cast<int>(with.size());
  stepClosed_ = kind == Kind::Other;
  forgetOldSteps();
  return true;
}

bool EditBuffer::joinLastStep(int position, const QString& removed, const QString& with, Kind kind) {
  // Typing over a selection, a removal and anything else start a step.
  if (stepClosed_ || undo_.empty() || kind == Kind::Other || kind == Kind::Removal ||
      (kind == Kind::Typing && !removed.isEmpty())) {
    return false;
  }
  Step& last = undo_.back();
  if (last.kind != kind && last.kind != Kind::Removal) return false;
  const int end = last.position + static_cast<int>(last.inserted.size());
  if (kind == Kind::Typing && position == end) {
    last.inserted += with;
  } else if (kind == Kind::Backspace && last.inserted.isEmpty() && position + removed.size() == last.position) {
    last.position = position;
    last.removed.prepend(removed);
  } else if (kind == Kind::Delete && last.inserted.isEmpty() && position == last.position) {
    last.removed += removed;
  } else {
    return false;
  }
  last.kind = kind;
  return true;
}

void EditBuffer::forgetOldSteps() {
  qsizetype held = 0;
  auto keepFrom = undo_.end();
  while (keepFrom != undo_.begin()) {
    const Step& step = *(keepFrom - 1);
    held += step.removed.size() + step.inserted.size();
    if (held > kHistoryLimit && keepFrom != undo_.end()) break;
    --keepFrom;
  }
  undo_.erase(undo_.begin(), keepFrom);
}

bool EditBuffer::undo() {
  if (undo_.empty()) return false;
  Step step = std::move(undo_.back());
  undo_.pop_back();
  lastChange_ = {step.position, step.inserted, step.removed};
  text_.replace(step.position, step.inserted.size(), step.removed);
  cursor_ = step.cursorBefore;
  anchor_ = step.anchorBefore;
  redo_.push_back(std::move(step));
  stepClosed_ = true;
  return true;
}

bool EditBuffer::redo() {
  if (redo_.empty()) return false;
  Step step = std::move(redo_.back());
  redo_.pop_back();
  lastChange_ = {step.position, step.removed, step.inserted};
  text_.replace(step.position, step.removed.size(), step.inserted);
  cursor_ = anchor_ = step.position + static_cast<int>(step.inserted.size());
  undo_.push_back(std::move(step));
  stepClosed_ = true;
  return true;
}

}  // namespace textfield
