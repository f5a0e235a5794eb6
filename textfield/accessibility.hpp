#pragma once

// What a screen reader learns of a TextField: an editable text with its
// value, cursor and selection, as it would of a QLineEdit.
//
//   textfield::installAccessibility();   once, after the QApplication exists
//   QAccessible::queryAccessibleInterface(field)
//     -> role EditableText, text(Value) "0,25",
//        textInterface()->cursorPosition() 4, characterCount() 4

namespace textfield {

// Registers the interface above with Qt for every TextField. Call it once at
// start-up: Qt keeps every factory it is given and asks each in turn.
void installAccessibility();

}  // namespace textfield
