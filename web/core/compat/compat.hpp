#pragma once

// What emscripten 3.1.6's C++ library lacks of C++20 and the code uses,
// forced into every source of the web build (cmake/Web.cmake).

#include "bit_cast.hpp"
#include "charconv_double.hpp"
