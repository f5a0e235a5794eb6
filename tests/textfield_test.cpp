// The input fields against Qt's own line edit: side by side with the same
// font, size and keys, they must look and behave the same.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QTextCharFormat>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMenu>
#include <QMimeData>
#include <QStyleHints>
#include <QTest>
#include <functional>
#include <string_view>
#include <vector>

#include "textfield/textfield.hpp"

namespace {

// A QLineEdit and a TextField of the window's size and font, in one window.
class BesideALineEdit : public ::testing::Test {
 protected:
  void SetUp() override {
    // A steady cursor, so both are drawn in the same phase of blinking.
    flashTime_ = QGuiApplication::styleHints()->cursorFlashTime();
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    window_.setStyleSheet("font: bold 13px \"Arial\";");
    window_.resize(300, 80);
    lineEdit_->setGeometry(10, 10, 121, 24);
    field_->setGeometry(10, 44, 121, 24);
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    QApplication::setActiveWindow(&window_);
  }
  void TearDown() override { QGuiApplication::styleHints()->setCursorFlashTime(flashTime_); }

  // Both widgets, in the order the comparisons take them.
  std::vector<QWidget*> both() const { return {lineEdit_, field_}; }

  static QImage look(QWidget* widget) { return widget->grab().toImage(); }

  QWidget window_;
  QLineEdit* lineEdit_ = new QLineEdit(&window_);
  textfield::TextField* field_ = new textfield::TextField(&window_);

 private:
  int flashTime_ = 0;
};

// What an input method sends while the user composes a character: the text
// so far, underlined, with the cursor at `cursor` within it (or hidden).
void compose(QWidget* widget, const QString& preedit, int cursor, bool cursorShown) {
  QTextCharFormat underlined;
  underlined.setUnderlineStyle(QTextCharFormat::SingleUnderline);
  const QList<QInputMethodEvent::Attribute> attributes = {
      {QInputMethodEvent::TextFormat, 0, static_cast<int>(preedit.size()), underlined},
      {QInputMethodEvent::Cursor, cursor, cursorShown ? 1 : 0, QVariant()}};
  QInputMethodEvent event(preedit, attributes);
  QApplication::sendEvent(widget, &event);
}

void commit(QWidget* widget, const QString& text) {
  QInputMethodEvent event;
  event.setCommitString(text);
  QApplication::sendEvent(widget, &event);
}

TEST_F(BesideALineEdit, LooksTheSame) {
  struct Row {
    const char* name;
    QString text;
    std::function<void(QWidget*)> prepare;
  };
  const auto focused = [](QWidget* widget) {
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_End);
  };
  // A line edit moves its view only when it paints, which the window does
  // after every key a user presses.
  const auto pressShown = [](QWidget* widget, Qt::Key key) {
    QTest::keyClick(widget, key);
    widget->repaint();
  };
  const auto focusedAndShown = [pressShown](QWidget* widget) {
    widget->setFocus();
    pressShown(widget, Qt::Key_End);
  };
  const QString kDigits = "31415926535897932384626433832795028841971693993751";
  const QString kHebrew = QString::fromUtf8(
      "\u05d2\u05dc\u05d9 \u05de\u05e2\u05d2\u05dc\u05d9\u05d9\u05dd \u05e9\u05dc "
      "\u05de\u05e7\u05d5\u05e8\u05d5\u05ea \u05e0\u05e7\u05d5\u05d3\u05ea\u05d9\u05d9\u05dd");
  const std::vector<Row> rows = {
      {"unfocused", "0,25", [](QWidget*) {}},
      {"focused, cursor at the end", "0,125", focused},
      {"part selected with the keys", "100",
       [focused](QWidget* widget) {
         focused(widget);
         QTest::keyClick(widget, Qt::Key_Left, Qt::ShiftModifier);
         QTest::keyClick(widget, Qt::Key_Left, Qt::ShiftModifier);
       }},
      {"empty and focused", "", focused},
      {"disabled", "3,98668081396752", [](QWidget* widget) { widget->setEnabled(false); }},
      {"umlauts and a line break shown as a blank", QString::fromUtf8("Länge\nÜ"), focused},
      {"composing at the end, underlined", "0,2",
       [focused](QWidget* w) {
         focused(w);
         compose(w, "5x", 2, true);
       }},
      {"composing in the middle, the cursor within", "100",
       [focused](QWidget* w) {
         focused(w);
         QTest::keyClick(w, Qt::Key_Left);
         compose(w, QString::fromUtf8("\u00e4b"), 1, true);
       }},
      {"composing with the cursor hidden", "100",
       [focused](QWidget* w) {
         focused(w);
         compose(w, "12", 0, false);
       }},
      {"composing past the right edge", kDigits.left(14),
       [focused](QWidget* w) {
         focused(w);
         compose(w, "2718", 4, true);
       }},
      {"right-to-left text at the right", QString::fromUtf8("\u05d0\u05d1\u05d2 12"), [](QWidget*) {}},
      {"right-to-left text, focused", QString::fromUtf8("\u05d0\u05d1\u05d2 12"), focused},
      {"long right-to-left text, Home", kHebrew,
       [focusedAndShown, pressShown](QWidget* widget) {
         focusedAndShown(widget);
         pressShown(widget, Qt::Key_Home);
       }},
      {"50 digits, End: the cursor at the right edge, the first digit cut", kDigits, focusedAndShown},
      {"50 digits, End, then Left past the left edge", kDigits,
       [focusedAndShown, pressShown](QWidget* widget) {
         focusedAndShown(widget);
         for (int i = 0; i < 20; ++i) pressShown(widget, Qt::Key_Left);
       }},
      {"and back to the right edge", kDigits,
       [focusedAndShown, pressShown](QWidget* widget) {
         focusedAndShown(widget);
         for (int i = 0; i < 20; ++i) pressShown(widget, Qt::Key_Left);
         for (int i = 0; i < 20; ++i) pressShown(widget, Qt::Key_Right);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<QImage> looks;
    for (QWidget* widget : both()) {
      // A line edit keeps showing what an earlier row composed until the
      // input method, absent here, tells it to stop.
      commit(widget, {});
      widget->setEnabled(true);
      widget->clearFocus();
      widget->setProperty("text", row.text);
      row.prepare(widget);
      looks.push_back(look(widget));
    }
    EXPECT_EQ(looks[0], looks[1]);
  }
}

// However long the text, the cursor stays in view: moved past the left edge
// the view follows it, at the ends the first or last character shows. Beyond
// a few thousand characters the field places its view by other means than for
// a short text, so both are tried.
TEST_F(BesideALineEdit, TheCursorStaysInViewInTextsOfAnyLength) {
  for (const int length : {50, 5000}) {
    SCOPED_TRACE(length);
    QString digits;
    for (int i = 0; i < length; ++i) digits += QChar(u'0' + (i * i + 3 * i) % 10);
    field_->setText(digits);
    field_->setFocus();
    const auto inView = [this](int position) { return !field_->characterRect(position).isEmpty(); };
    EXPECT_TRUE(inView(length - 1));
    for (int i = 1; i <= 30; ++i) {
      QTest::keyClick(field_, Qt::Key_Left);
      ASSERT_TRUE(inView(length - i)) << "after " << i << " steps left";
    }
    QTest::keyClick(field_, Qt::Key_Home);
    EXPECT_TRUE(inView(0));
    QTest::keyClick(field_, Qt::Key_End);
    EXPECT_TRUE(inView(length - 1));
  }
}

// At the right end of a text far too long to lay out whole, the cursor stands
// on the view's last column, as at the end of a text laid out whole by the
// line edit's own rules (which put it one pixel inside the view): not a pixel
// beyond, where the view would cut it off.
TEST_F(BesideALineEdit, TheCursorAtTheRightEndOfALongTextStaysInView) {
  const auto endCursor = [this](int length) {
    QString digits;
    for (int i = 0; i < length; ++i) digits += QChar(u'0' + (i * i + 3 * i) % 10);
    field_->setText(digits);
    field_->setFocus();
    QTest::keyClick(field_, Qt::Key_End);
    return field_->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  };
  const QRect whole = endCursor(50);
  for (const int length : {2000, 5000}) {
    SCOPED_TRACE(length);
    EXPECT_EQ(endCursor(length), whole);
  }
}

// The same keys give the same text, cursor and selection.
TEST_F(BesideALineEdit, KeysEditTheSame) {
  struct Row {
    const char* name;
    QString text;
    std::function<void(QWidget*)> keys;
  };
  const auto press = [](QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(widget, key, modifiers);
  };
  const std::vector<Row> rows = {
      {"typing at the end", "0,2", [](QWidget* w) { QTest::keyClicks(w, "5x"); }},
      {"typing replaces a selection", "100",
       [press](QWidget* w) {
         press(w, Qt::Key_Home, Qt::ShiftModifier);
         QTest::keyClicks(w, "20");
       }},
      {"Backspace and Delete", "0,125",
       [press](QWidget* w) {
         press(w, Qt::Key_Left);
         press(w, Qt::Key_Left);
         press(w, Qt::Key_Backspace);
         press(w, Qt::Key_Delete);
       }},
      {"an arrow ends a selection at its side", "1234",
       [press](QWidget* w) {
         press(w, Qt::Key_A, Qt::ControlModifier);
         press(w, Qt::Key_Left);
         press(w, Qt::Key_Right, Qt::ShiftModifier);
       }},
      {"words", "4 0,25  100",
       [press](QWidget* w) {
         press(w, Qt::Key_Home);
         press(w, Qt::Key_Right, Qt::ControlModifier);
         press(w, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
       }},
      {"words backwards", "4 0,25  100",
       [press](QWidget* w) {
         press(w, Qt::Key_Left, Qt::ControlModifier);
         press(w, Qt::Key_Left, Qt::ControlModifier);
         press(w, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
       }},
      {"deleting a word", "4 0,25 100", [press](QWidget* w) { press(w, Qt::Key_Backspace, Qt::ControlModifier); }},
      {"a typed run is undone at once", "7",
       [press](QWidget* w) {
         press(w, Qt::Key_Home);
         QTest::keyClicks(w, "12");
         press(w, Qt::Key_End);
         QTest::keyClicks(w, "34");
         press(w, Qt::Key_Z, Qt::ControlModifier);
       }},
      {"undo and redo", "0,25",
       [press](QWidget* w) {
         press(w, Qt::Key_A, Qt::ControlModifier);
         QTest::keyClicks(w, "9");
         press(w, Qt::Key_Z, Qt::ControlModifier);
         press(w, Qt::Key_Z, Qt::ControlModifier);
         press(w, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
       }},
      {"cut and paste", "0,125",
       [press](QWidget* w) {
         press(w, Qt::Key_Left, Qt::ShiftModifier);
         press(w, Qt::Key_Left, Qt::ShiftModifier);
         press(w, Qt::Key_X, Qt::ControlModifier);
         press(w, Qt::Key_Home);
         press(w, Qt::Key_V, Qt::ControlModifier);
       }},
      {"a surrogate pair and a combining mark", QString::fromUtf8("e\xCC\x81x\xF0\x9F\x98\x80"),
       [press](QWidget* w) {
         press(w, Qt::Key_Backspace);
         press(w, Qt::Key_Home);
         press(w, Qt::Key_Delete);
         press(w, Qt::Key_End);
         press(w, Qt::Key_Left, Qt::ShiftModifier);
       }},
      {"a run of Backspaces is undone at once", "0,25",
       [press](QWidget* w) {
         QTest::keyClicks(w, "75");
         for (int i = 0; i < 3; ++i) press(w, Qt::Key_Backspace);
         press(w, Qt::Key_Z, Qt::ControlModifier);
       }},
      {"a run of Deletes is undone at once", "0,125",
       [press](QWidget* w) {
         press(w, Qt::Key_Home);
         for (int i = 0; i < 3; ++i) press(w, Qt::Key_Delete);
         press(w, Qt::Key_Z, Qt::ControlModifier);
       }},
      {"Backspaces after a selection, undone with it", "0,125",
       [press](QWidget* w) {
         press(w, Qt::Key_Left, Qt::ShiftModifier);
         press(w, Qt::Key_Left, Qt::ShiftModifier);
         press(w, Qt::Key_Backspace);
         press(w, Qt::Key_Backspace);
         press(w, Qt::Key_Z, Qt::ControlModifier);
       }},
      {"Backspace, Delete, Backspace: three steps", "0,125",
       [press](QWidget* w) {
         press(w, Qt::Key_Left);
         press(w, Qt::Key_Left);
         press(w, Qt::Key_Backspace);
         press(w, Qt::Key_Delete);
         press(w, Qt::Key_Backspace);
         press(w, Qt::Key_Z, Qt::ControlModifier);
         press(w, Qt::Key_Z, Qt::ControlModifier);
       }},
      {"right-to-left text: the arrows go the other way", QString::fromUtf8("אבג דה"),
       [press](QWidget* w) {
         press(w, Qt::Key_End);
         press(w, Qt::Key_Left);
         press(w, Qt::Key_Right);
         press(w, Qt::Key_Right, Qt::ControlModifier);
         press(w, Qt::Key_Right, Qt::ShiftModifier);
       }},
  };
  // Text, cursor and selection, read before the focus moves on (a line edit
  // drops its selection when it loses the focus).
  const auto state = [](QWidget* widget) {
    return QStringList{widget->property("text").toString(), widget->property("cursorPosition").toString(),
                       widget->property("selectedText").toString()};
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<QStringList> states;
    for (QWidget* widget : both()) {
      widget->setProperty("text", row.text);
      widget->setFocus();
      row.keys(widget);
      states.push_back(state(widget));
    }
    EXPECT_EQ(states[1], states[0]);
  }
}

// Composing, then committing, gives the same text, cursor and selection.
TEST_F(BesideALineEdit, ComposesTheSame) {
  struct Row {
    const char* name;
    std::function<void(QWidget*)> input;
  };
  const std::vector<Row> rows = {
      {"composed and committed", [](QWidget* w) {
         compose(w, "a", 1, true);
         compose(w, "a\u0308", 2, true);
         commit(w, QString::fromUtf8("\u00e4"));
       }},
      {"composing over a selection", [](QWidget* w) {
         QTest::keyClick(w, Qt::Key_Left, Qt::ShiftModifier);
         compose(w, "x", 1, true);
       }},
      {"committed in the middle", [](QWidget* w) {
         QTest::keyClick(w, Qt::Key_Home);
         compose(w, "1", 1, true);
         commit(w, "7");
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<QStringList> states;
    for (QWidget* widget : both()) {
      widget->setProperty("text", "0,25");
      widget->setFocus();
      row.input(widget);
      states.push_back({widget->property("text").toString(), widget->property("cursorPosition").toString(),
                        widget->property("selectedText").toString()});
    }
    EXPECT_EQ(states[1], states[0]);
  }
}

// Keys that no command claims type their text by the same rules: whole
// characters beyond the first 65536, format and private-use characters, and
// AltGr, which arrives as Ctrl+Alt; Ctrl alone is a command.
TEST_F(BesideALineEdit, TypesTheSameCharacters) {
  struct Row {
    const char* name;
    QString typed;
    Qt::KeyboardModifiers modifiers;
    bool arrives;
  };
  const std::vector<Row> rows = {
      {"a face, U+1F600", QString::fromUtf8("\U0001F600"), Qt::NoModifier, true},
      {"a bold A, U+1D400", QString::fromUtf8("\U0001D400"), Qt::NoModifier, true},
      {"zero-width joiner", QString(QChar(0x200D)), Qt::NoModifier, true},
      {"zero-width non-joiner with Ctrl+Shift", QString(QChar(0x200C)), Qt::ControlModifier | Qt::ShiftModifier, true},
      {"right-to-left mark", QString(QChar(0x200F)), Qt::NoModifier, true},
      {"private use", QString(QChar(0xE000)), Qt::NoModifier, true},
      {"AltGr+Q on a German keyboard", "@", Qt::ControlModifier | Qt::AltModifier, true},
      {"an umlaut on the keypad", QString::fromUtf8("\u00e4"), Qt::KeypadModifier, true},
      {"Ctrl+A's text", "a", Qt::ControlModifier, false},
      {"Ctrl+Shift+A's text", "A", Qt::ControlModifier | Qt::ShiftModifier, false},
      {"a control character", QString(QChar(0x01)), Qt::NoModifier, false},
      {"half a surrogate pair", QString(QChar(0xD83D)), Qt::NoModifier, false},
      {"Tab", "\t", Qt::NoModifier, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<QString> texts;
    for (QWidget* widget : both()) {
      widget->setProperty("text", "4");
      widget->setFocus();
      QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, row.typed, row.modifiers);
      texts.push_back(widget->property("text").toString());
    }
    EXPECT_EQ(texts[1], texts[0]);
    EXPECT_EQ(texts[1], row.arrives ? "4" + row.typed : "4");
  }
}

// Reached with Tab, a field selects its text, so what is typed replaces it.
TEST_F(BesideALineEdit, TabSelectsTheTextSoTypingReplacesIt) {
  // The line edit comes first in the tab order, the field second.
  const std::vector<std::pair<QWidget*, Qt::Key>> from = {{field_, Qt::Key_Backtab}, {lineEdit_, Qt::Key_Tab}};
  std::vector<QString> texts;
  for (int i = 0; i < 2; ++i) {
    QWidget* const widget = both()[i];
    widget->setProperty("text", "0,25");
    from[i].first->setFocus();
    QTest::keyClick(from[i].first, from[i].second);
    ASSERT_TRUE(widget->hasFocus());
    QTest::keyClicks(widget, "7");
    texts.push_back(widget->property("text").toString());
  }
  EXPECT_EQ(texts[0], "7");
  EXPECT_EQ(texts[1], texts[0]);
}

TEST_F(BesideALineEdit, MouseSelectsTheSame) {
  struct Row {
    const char* name;
    std::function<void(QWidget*)> mouse;
  };
  const int y = 12;
  const std::vector<Row> rows = {
      {"a click", [y](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(33, y)); }},
      {"a click with Shift",
       [y](QWidget* w) {
         QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(12, y));
         QTest::mouseClick(w, Qt::LeftButton, Qt::ShiftModifier, QPoint(47, y));
       }},
      {"a drag",
       [y](QWidget* w) {
         QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, QPoint(8, y));
         QTest::mouseMove(w, QPoint(30, y));
         QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(52, y));
       }},
      {"a double click", [y](QWidget* w) { QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(40, y)); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<QStringList> states;
    for (QWidget* widget : both()) {
      widget->setProperty("text", "4 0,25 100");
      row.mouse(widget);
      states.push_back({widget->property("cursorPosition").toString(), widget->property("selectedText").toString()});
    }
    EXPECT_EQ(states[1], states[0]);
    EXPECT_EQ(states[0][1].isEmpty(), std::string_view(row.name) == "a click");
  }
}

// Text dragged from elsewhere and dropped lands where it is dropped, leaving
// any selection; what is not text is refused.
TEST_F(BesideALineEdit, TakesDroppedTextTheSame) {
  struct Row {
    const char* name;
    QMimeData* data;
    bool selected;
  };
  QMimeData text;
  text.setText("7");
  QMimeData picture;
  picture.setImageData(QImage(4, 4, QImage::Format_RGB32));
  const std::vector<Row> rows = {
      {"text", &text, false}, {"text over a selection", &text, true}, {"a picture", &picture, false}};
  const QPoint at(30, 12);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<QStringList> states;
    std::vector<bool> accepted;
    for (QWidget* widget : both()) {
      widget->setProperty("text", "4 0,25 100");
      if (row.selected) QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
      QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, row.data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(widget, &enter);
      QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, row.data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(widget, &move);
      QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, row.data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(widget, &drop);
      accepted.push_back(drop.isAccepted());
      states.push_back({widget->property("text").toString(), widget->property("cursorPosition").toString(),
                        widget->property("selectedText").toString()});
    }
    EXPECT_EQ(states[1], states[0]);
    EXPECT_EQ(accepted[1], accepted[0]);
    EXPECT_EQ(states[1][0] != "4 0,25 100", row.data == &text);
  }
}

// After a double click the selection grows a whole word at a time as the
// mouse moves on, as in the edit fields of Windows and GTK. Qt's own line
// edit grows it a character at a time, so here the field is on its own.
TEST_F(BesideALineEdit, DoubleClickThenDragSelectsWholeWords) {
  field_->setText("4 0,25 100 7");
  const auto send = [this](QEvent::Type type, int position, Qt::MouseButtons held) {
    const QPointF at = field_->characterRect(position).center();
    QMouseEvent event(type, at, field_->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(field_, &event);
  };
  // The second press of a double click comes before the double click itself.
  send(QEvent::MouseButtonPress, 4, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, 4, Qt::NoButton);
  send(QEvent::MouseButtonPress, 4, Qt::LeftButton);
  send(QEvent::MouseButtonDblClick, 4, Qt::LeftButton);
  EXPECT_EQ(field_->selectedText(), "25");
  send(QEvent::MouseMove, 8, Qt::LeftButton);
  EXPECT_EQ(field_->selectedText(), "25 100");
  EXPECT_EQ(field_->cursorPosition(), 10);
  send(QEvent::MouseMove, 0, Qt::LeftButton);
  EXPECT_EQ(field_->selectedText(), "4 0,25");
  EXPECT_EQ(field_->cursorPosition(), 0);
  send(QEvent::MouseButtonRelease, 0, Qt::NoButton);
  // A plain drag afterwards goes by characters again.
  send(QEvent::MouseButtonPress, 7, Qt::LeftButton);
  send(QEvent::MouseMove, 8, Qt::LeftButton);
  EXPECT_EQ(field_->selectedText(), "1");
}

// Whatever selects text, keys included, makes it the primary selection that
// a middle click pastes, on a desktop that has one (ctest also runs this
// under Xvfb; the offscreen platform has none).
TEST_F(BesideALineEdit, SelectionsBecomeThePrimarySelection) {
  QClipboard* const clipboard = QApplication::clipboard();
  if (!clipboard->supportsSelection())
    GTEST_SKIP() << "no primary selection on " << qPrintable(QGuiApplication::platformName());
  struct Row {
    const char* name;
    std::function<void(QWidget*)> keys;
  };
  const auto press = [](QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(widget, key, modifiers);
  };
  const std::vector<Row> rows = {
      {"Shift+Left twice",
       [press](QWidget* w) {
         press(w, Qt::Key_Left, Qt::ShiftModifier);
         press(w, Qt::Key_Left, Qt::ShiftModifier);
       }},
      {"Ctrl+A", [press](QWidget* w) { press(w, Qt::Key_A, Qt::ControlModifier); }},
      {"Shift+Home", [press](QWidget* w) { press(w, Qt::Key_Home, Qt::ShiftModifier); }},
      {"a word with Ctrl+Shift+Left",
       [press](QWidget* w) { press(w, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<QString> selections;
    for (QWidget* widget : both()) {
      clipboard->setText("vorher", QClipboard::Selection);
      widget->setProperty("text", "4 0,125");
      widget->setFocus();
      row.keys(widget);
      selections.push_back(clipboard->text(QClipboard::Selection));
    }
    EXPECT_NE(selections[0], "vorher");
    EXPECT_EQ(selections[1], selections[0]);
  }
}

// What the context menu offers, with the enabled state of each entry; then
// triggers the entry that begins with `trigger`, if any, and closes the menu.
QStringList menuEntries(QWidget* widget, const QString& trigger = {}) {
  const QPoint middle = widget->rect().center();
  QContextMenuEvent event(QContextMenuEvent::Mouse, middle, widget->mapToGlobal(middle));
  QApplication::sendEvent(widget, &event);
  QMenu* menu = nullptr;
  QElapsedTimer waited;
  waited.start();
  while ((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) == nullptr && waited.elapsed() < 5000) {
    QTest::qWait(5);
  }
  QStringList entries;
  if (menu == nullptr) return entries;
  for (QAction* action : menu->actions()) {
    entries << (action->isSeparator() ? "—" : action->text() + (action->isEnabled() ? "" : " (aus)"));
    if (!trigger.isEmpty() && action->text().startsWith(trigger)) action->trigger();
  }
  menu->close();
  QTest::qWait(1);
  return entries;
}

TEST_F(BesideALineEdit, OffersTheSameContextMenu) {
  QApplication::clipboard()->setText("4");
  for (const bool withSelection : {false, true}) {
    SCOPED_TRACE(withSelection ? "with a selection" : "without");
    std::vector<QStringList> menus;
    for (QWidget* widget : both()) {
      widget->setProperty("text", "0,25");
      widget->setFocus();
      QTest::keyClicks(widget, "7");
      if (withSelection) QTest::keyClick(widget, Qt::Key_Left, Qt::ShiftModifier);
      menus.push_back(menuEntries(widget));
    }
    ASSERT_GE(menus[0].size(), 8);
    EXPECT_EQ(menus[1], menus[0]);
  }
  menuEntries(field_, QLineEdit::tr("Select All"));
  EXPECT_EQ(field_->selectedText(), "0,257");
}

}  // namespace
