#pragma once

// The text of a one-line input field with its cursor, selection and undo
// history, without any drawing. Every operation costs in proportion to what
// it changes or steps over, never to the whole text, so a field holding a
// million pasted characters edits as quickly as one holding "4".
//
//   EditBuffer b; b.setText("0,25")      -> text "0,25", cursor 4, no selection
//   b.moveCursor(0, true)                -> "0,25" selected, cursor 0
//   b.insert("1", true)                  -> "1", cursor 1
//   b.insert("2", true)                  -> "12" (typed in a row: one undo step)
//   b.undo()                             -> "0,25" again, selected as before
//   b.redo()                             -> "12", cursor 2
//   b.erase(Unit::Character, false)      -> "1" (Backspace; a run of them is
//                                           one undo step, as is a run of Deletes)
//   b.neighbour(0, Unit::Word, true) on "4 0,25" -> 2, then 3 and 4: words and
//                                        punctuation are steps, as in a line edit
//
// Positions count UTF-16 code units, as QString does; the cursor only stops
// between whole characters (grapheme clusters), except that Backspace takes
// back one code point at a time, as a line edit does.

#include <QString>
#include <algorithm>
#include <utility>
#include <vector>

namespace textfield {

class EditBuffer {
 public:
  enum class Unit { Character, Word };

  const QString& text() const { return text_; }
  int cursor() const { return cursor_; }
  int anchor() const { return anchor_; }
  bool hasSelection() const { return cursor_ != anchor_; }
  int selectionStart() const { return std::min(cursor_, anchor_); }
  int selectionEnd() const { return std::max(cursor_, anchor_); }
  QString selectedText() const;
  bool allSelected() const { return selectionStart() == 0 && selectionEnd() == text_.size(); }

  // Replaces everything, puts the cursor at the end and forgets the history.
  void setText(const QString& text);

  // Moves the cursor, extending the selection from the anchor when `select`;
  // a later edit starts a new undo step.
  void moveCursor(int position, bool select);
  void selectAll();
  void selectWordAt(int position);
  // The word a double click at `position` selects, as [first, second).
  std::pair<int, int> wordAt(int position) const;

  // The next or previous place the cursor may stop at: a character or a word
  // away.
  int neighbour(int position, Unit unit, bool forward) const;

  // Each returns whether the text changed.
  // Replaces the selection (if any) with `text`; characters typed one after
  // the other are undone together.
  bool insert(const QString& text, bool typing);
  bool removeSelection();
  // Backspace (forward false) and Delete: the selection if there is one,
  // else up to the neighbour in that direction. As in a line edit, one undo
  // step takes back a run of Backspaces or of Deletes, together with the
  // selection the run began by removing and with what was typed right after
  // that removal.
  bool erase(Unit unit, bool forward);
  bool undo();
  bool redo();
  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }

  // What the last change of the text replaced, for telling a screen reader.
  struct Change {
    int position = 0;
    QString removed;
    QString inserted;
  };
  const Change& lastChange() const { return lastChange_; }

 private:
  // What made an edit, which decides whether the next one joins its undo step.
  enum class Kind {
    Typing,
    Backspace,
    Delete,
    Removal,  // a selection or a word removed by a key; any of the three above may follow it
    Other,    // pasting, cutting, an input method: always a step of its own
  };

  // What one edit (or a run of edits) replaced, enough to take it back or do
  // it again.
  struct Step {
    int position = 0;
    QString removed;
    QString inserted;
    int cursorBefore = 0;
    int anchorBefore = 0;
    Kind kind = Kind::Other;
  };

  bool replace(int position, int length, const QString& with, Kind kind);
  // Adds the edit to the last step when it continues that step's run.
  bool joinLastStep(int position, const QString& removed, const QString& with, Kind kind);
  void forgetOldSteps();

  QString text_;
  int cursor_ = 0;
  int anchor_ = 0;
  std::vector<Step> undo_;
  std::vector<Step> redo_;
  bool stepClosed_ = true;  // the next edit starts a new step
  Change lastChange_;
};

}  // namespace textfield
