#pragma once

// The texts of a curve: its five inputs read from the fields or the command
// line, and what the program writes of a computed curve (the value table, the
// values file, the maxima tables). Numbers written for other programs are the
// shortest texts that read back to the same doubles; the window's own display
// of numbers is numbertext's.
//
// Two small libraries: curvetext_inputs (inputs.hpp, reading) and
// curvetext_tables (the rest, writing); the target curvetext links both.

#include "curvetext/arrangement_inputs.hpp"
#include "curvetext/arrangement_tables.hpp"
#include "curvetext/inputs.hpp"
#include "curvetext/maxima_table.hpp"
#include "curvetext/shortest_text.hpp"
#include "curvetext/value_table.hpp"
