#pragma once

// A one-line input field that stays quick with texts of any length, drawn,
// typed and selected as a QLineEdit; its text buffer with cursor, selection
// and undo history; and what screen readers learn of it.
#include "textfield/accessibility.hpp"
#include "textfield/edit_buffer.hpp"
#include "textfield/text_field.hpp"
