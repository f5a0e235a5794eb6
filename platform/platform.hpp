#pragma once

// Our stand-in for the services the program expects of its platform: the error
// classes with their German messages, and the floating-point unit.
#include "platform/exceptions.hpp"
#include "platform/fpu.hpp"
