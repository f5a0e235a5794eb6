#pragma once

// Our stand-in for the services the program expects of its platform: the error
// classes with their German messages, the error box's text, the system's error
// reasons in German, and what Linux and Windows answer differently: the
// locale's decimal symbol, thread priority, the processors the process may
// use, standard output, paths, the command line and the display. The exact
// arithmetic is exact/'s.
#include "platform/command_line.hpp"
#include "platform/display.hpp"
#include "platform/error_text.hpp"
#include "platform/exceptions.hpp"
#include "platform/locale_numbers.hpp"
#include "platform/path_text.hpp"
#include "platform/processors.hpp"
#include "platform/standard_output.hpp"
#include "platform/system_error.hpp"
#include "platform/thread_priority.hpp"
