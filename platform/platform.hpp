#pragma once

// Our stand-in for the services the program expects of its platform: the error
// classes with their German messages, the error box's text, and the
// floating-point unit.
#include "platform/error_text.hpp"
#include "platform/exceptions.hpp"
#include "platform/fpu.hpp"
