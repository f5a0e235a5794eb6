#pragma once

// Our stand-in for the services the program expects of its platform: the error
// classes with their German messages, the error box's text, the floating-point
// unit, and the system's error reasons in German.
#include "platform/error_text.hpp"
#include "platform/exceptions.hpp"
#include "platform/fpu.hpp"
#include "platform/system_error.hpp"
