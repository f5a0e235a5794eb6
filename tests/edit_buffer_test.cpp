/*
 * These tests drive the text field's editing model without a window: cursor steps, selection,
 * insertion, deletion and the undo history. Tables of rows each start from a fresh buffer, set its
 * text, run one query or a short edit script, and compare the outcome. Positions count UTF-16 code
 * units, so one visible character may span several. The selection lies between anchor and cursor,
 * and equal values mean that nothing is selected. A final test fills the history past its limit.
 */
#include "textfield/edit_buffer.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using textfield::EditBuffer;
using Unit = EditBuffer::Unit;

// Where the cursor stops on "4 0,25  100": words and punctuation as a line
// edit steps over them, characters around a combining mark and a surrogate pair.
TEST(EditBuffer, NeighboursAreWordStartsAndWholeCharacters) {
  struct Row {
    QString text;
    int from;
    Unit unit;
    bool forward;
    int expected;
  };
  // Word stops are 0, 2, 3, 4, 8 and the end, 11: the comma is a stop of its own, and spaces
  // belong to the word before them.
  const QString words = "4 0,25  100";
  // Five code units: e and its accent at 0 and 1, x at 2, the surrogate pair at 3 and 4. Positions
  // 1 and 4 lie inside a character and must never be a stop.
  const QString marks = QString::fromUtf8("e\xCC\x81x\xF0\x9F\x98\x80");  // e + U+0301, x, U+1F600
  // Steps at either end of the text return the position they started from, as the rows from 0
  // backwards and from 5 forwards show.
  for (const Row& row : std::vector<Row>{{words, 0, Unit::Word, true, 2},
                                         {words, 2, Unit::Word, true, 3},
                                         {words, 3, Unit::Word, true, 4},
                                         {words, 4, Unit::Word, true, 8},
                                         {words, 8, Unit::Word, true, 11},
                                         {words, 11, Unit::Word, false, 8},
                                         {words, 8, Unit::Word, false, 4},
                                         {words, 4, Unit::Word, false, 3},
                                         {words, 3, Unit::Word, false, 2},
                                         {words, 2, Unit::Word, false, 0},
                                         {words, 0, Unit::Word, false, 0},
                                         {marks, 0, Unit::Character, true, 2},
                                         {marks, 3, Unit::Character, true, 5},
                                         {marks, 5, Unit::Character, false, 3},
                                         {marks, 5, Unit::Character, true, 5}}) {
    SCOPED_TRACE(row.text.toStdString() + " from " + std::to_string(row.from));
    EditBuffer buffer;
    buffer.setText(row.text);
    EXPECT_EQ(buffer.neighbour(row.from, row.unit, row.forward), row.expected);
  }
}

TEST(EditBuffer, EditsUndoAndRedo) {
  struct Row {
    const char* name;
    QString text;
    std::function<void(EditBuffer&)> edit;
    QString expected;
    int cursor;
    int anchor;
  };
  // Inserts one character at a time with the flag set, as key presses arrive. The flag lets
  // neighbouring inserts join into one undo step; passing false, as a paste does below, keeps each
  // insert separate.
  const auto typeText = [](EditBuffer& b, const QString& text) {
    for (const QChar character : text) b.insert(character, true);
  };
  // The scripts rely on setText leaving the cursor at the end: typing "c" into "ab" gives "abc",
  // and a word erased backwards from "100 1" leaves "100 ".
  for (const Row& row : std::vector<Row>{
           {"typing replaces the selection", "0,25",
            [typeText](EditBuffer& b) {
              b.selectAll();
              typeText(b, "12");
            },
            "12", 2, 2},
           {"a typed run is one step, selection restored", "0,25",
            [typeText](EditBuffer& b) {
              b.selectAll();
              typeText(b, "12");
              // One undo takes back both characters and brings back the selection they replaced,
              // with the anchor at 0 and the cursor at 4.
              b.undo();
            },
            "0,25", 4, 0},
           {"redo puts the cursor after the text", "0,25",
            [typeText](EditBuffer& b) {
              b.selectAll();
              typeText(b, "12");
              b.undo();
              b.redo();
            },
            "12", 2, 2},
           {"a move ends a typed run", "ab",
            [typeText](EditBuffer& b) {
              typeText(b, "c");
              // The move must close the run, so that the undo removes only the "d" and leaves the
              // "c" typed earlier.
              b.moveCursor(0, false);
              typeText(b, "d");
              b.undo();
            },
            "abc", 0, 0},
           {"an edit drops what could be redone", "ab",
            [typeText](EditBuffer& b) {
              typeText(b, "c");
              b.undo();
              b.insert("x", false);
              // Has nothing to do: inserting "x" discarded the undone "c", so the text stays
              // "abx".
              b.redo();
            },
            "abx", 3, 3},
           {"Backspace takes one code point", QString::fromUtf8("e\xCC\x81\xF0\x9F\x98\x80"),
            [](EditBuffer& b) {
              // The first call removes both halves of the surrogate pair, the second only the
              // accent, so the "e" remains. Deleting forwards in the next row takes letter and
              // accent together.
              b.erase(Unit::Character, false);
              b.erase(Unit::Character, false);
            },
            "e", 1, 1},
           {"Delete takes a whole character", QString::fromUtf8("e\xCC\x81x"),
            [](EditBuffer& b) {
              b.moveCursor(0, false);
              b.erase(Unit::Character, true);
            },
            "x", 0, 0},
           {"a word back from the end", "100 1",
            [](EditBuffer& b) { b.erase(Unit::Word, false); }, "100 ", 4, 4},
           {"a double click takes the word, up to punctuation", "100 0,125",
            [](EditBuffer& b) { b.selectWordAt(7); }, "100 0,125", 9, 6},
       }) {
    SCOPED_TRACE(row.name);
    EditBuffer buffer;
    buffer.setText(row.text);
    row.edit(buffer);
    EXPECT_EQ(buffer.text(), row.expected);
    EXPECT_EQ(buffer.cursor(), row.cursor);
    // Together with the cursor this also fixes the direction of a selection: the double click on
    // "125" gives anchor 6 and cursor 9.
    EXPECT_EQ(buffer.anchor(), row.anchor);
  }
}

// The history keeps what edits replaced, not copies of the text, and stops
// growing at sixteen million code units: a field that is pasted into again
// and again stays within a few tens of megabytes.
TEST(EditBuffer, HistoryOfHugeEditsIsBounded) {
  const QString million(1000000, QChar(u'7'));
  EditBuffer buffer;
  buffer.setText("4");
  // Nothing is selected, so each pass adds a million units to the text and one step of that size
  // to the history, 20 million in all.
  for (int i = 0; i < 20; ++i) buffer.insert(million, false);
  int undone = 0;
  while (buffer.undo()) ++undone;
  // Sixteen steps of a million units fill the limit exactly, so the four oldest have been dropped.
  EXPECT_EQ(undone, 16);
  // Dropping a step only makes it impossible to undo; its text stays. The first four inserts
  // therefore remain behind the "4", 4,000,001 units in all.
  EXPECT_EQ(buffer.text().size(), 4 * million.size() + 1);
}

}  // namespace
