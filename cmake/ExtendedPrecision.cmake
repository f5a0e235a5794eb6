# The computation is defined in the x87 80-bit extended format (64-bit significand,
# 15-bit exponent). Stop early and clearly where long double is anything else.
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_FLAGS "-std=c++20")
check_cxx_source_compiles("
  #include <limits>
  static_assert(std::numeric_limits<long double>::digits == 64, \"significand\");
  static_assert(std::numeric_limits<long double>::max_exponent == 16384, \"exponent\");
  int main() { return 0; }
" KREISWELLEN_HAS_X87_EXTENDED)
unset(CMAKE_REQUIRED_FLAGS)
if(NOT KREISWELLEN_HAS_X87_EXTENDED)
  message(FATAL_ERROR
    "kreiswellen needs long double to be the x87 80-bit extended format "
    "(64-bit significand), as g++ provides on x86-64. This compiler or "
    "target has a different long double; the results would not be exact.")
endif()
