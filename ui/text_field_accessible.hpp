#pragma once

// What a screen reader learns of an input field: an editable text with its
// value, cursor and selection, as it would of a QLineEdit.
//
//   QAccessible::queryAccessibleInterface(form.Edit2)
//     -> role EditableText, text(Value) "0,25",
//        textInterface()->cursorPosition() 4, characterCount() 4

namespace ui {

// Makes the interface above the one Qt gives for every TextField; safe to
// call more than once.
void installTextFieldAccessibility();

}  // namespace ui
