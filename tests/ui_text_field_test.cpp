// The input fields of the window: keys that are the field's and not the
// window's shortcuts, a million characters in a field of the window, and what
// a screen reader learns of them.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <utility>

#include "ui_window.hpp"

namespace {

TEST_F(MainWindow, KeysInAFieldAreTheFieldsNotTheWindowsShortcuts) {
  click(form.Button1);
  ASSERT_TRUE(form.plotPanel()->drawnPlot().has_value());
  QApplication::clipboard()->clear();
  form.Edit2->setFocus();
  QTest::keyClick(form.Edit2, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(form.Edit2, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "0,25");
  EXPECT_FALSE(QApplication::clipboard()->mimeData()->hasImage());
}

TEST_F(MainWindow, AFieldWithAMillionCharactersShowsAndEditsAtTheCursor) {
  const QString million = QString(999999, QChar(u'7')) + u'1';
  form.Edit1->setFocus();
  form.Edit1->setText(million);
  const int right = form.Edit1->width() - 6;
  const int middle = form.Edit1->height() / 2;
  // The end is in view: a click at the right edge lands among the last digits.
  QTest::mouseClick(form.Edit1, Qt::LeftButton, Qt::NoModifier, QPoint(right, middle));
  EXPECT_GE(form.Edit1->cursorPosition(), million.size() - 2);
  QTest::keyClick(form.Edit1, Qt::Key_Home);
  QTest::mouseClick(form.Edit1, Qt::LeftButton, Qt::NoModifier, QPoint(right, middle));
  EXPECT_LT(form.Edit1->cursorPosition(), 20);
  // Typing goes where the cursor is, and undo takes it back.
  QTest::keyClicks(form.Edit1, "4");
  EXPECT_EQ(form.Edit1->text().size(), million.size() + 1);
  EXPECT_EQ(form.Edit1->text().at(form.Edit1->cursorPosition() - 1), u'4');
  QTest::keyClick(form.Edit1, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(form.Edit1->text(), million);
  // A word step crosses the whole run of digits, as in a line edit.
  QTest::keyClick(form.Edit1, Qt::Key_Home);
  QTest::keyClick(form.Edit1, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(form.Edit1->selectedText().size(), million.size());
  QTest::keyClick(form.Edit1, Qt::Key_Home);
  // The whole text is drawn as a line edit draws its visible part: digits
  // from the left edge to the right one.
  const QImage shown = form.Edit1->grab().toImage();
  const auto darkIn = [&shown, middle](int from, int to) {
    for (int x = from; x < to; ++x) {
      for (int y = middle - 5; y <= middle + 5; ++y) {
        if (qGray(shown.pixel(x, y)) < 100) return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(darkIn(4, 14));
  EXPECT_TRUE(darkIn(form.Edit1->width() - 16, form.Edit1->width() - 4));
}

TEST_F(MainWindow, AScreenReaderSeesEditableTexts) {
  QAccessibleInterface* const field = QAccessible::queryAccessibleInterface(form.Edit2);
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->role(), QAccessible::EditableText);
  EXPECT_TRUE(field->state().editable);
  EXPECT_EQ(field->text(QAccessible::Value), "0,25");
  QAccessibleTextInterface* const text = field->textInterface();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->characterCount(), 4);
  EXPECT_EQ(text->cursorPosition(), 4);
  EXPECT_EQ(text->text(2, 4), "25");
  // Each character is found where it is drawn.
  const QRect comma = text->characterRect(1);
  ASSERT_FALSE(comma.isEmpty());
  EXPECT_EQ(text->offsetAtPoint(comma.center()), 1);

  text->setSelection(0, 2, 4);
  EXPECT_EQ(form.Edit2->selectedText(), "25");
  int start = 0;
  int end = 0;
  text->selection(0, &start, &end);
  EXPECT_EQ(std::pair(start, end), std::pair(2, 4));
  field->editableTextInterface()->replaceText(0, 1, "1");
  EXPECT_EQ(form.Edit2->text(), "1,25");
}

}  // namespace
