# The computation is defined in the x87 80-bit extended format (64-bit
# significand, 15-bit exponent). Where long double is that format (g++ on
# x86-64) the build computes with it; everywhere else with the same format in
# software (extended/), which gives the same bits. KREISWELLEN_SOFT_EXTENDED
# asks for the software type on x86-64 too, so that both can be compared on
# one machine. The choice is KREISWELLEN_EXTENDED_IN_SOFTWARE (exact/ passes it
# on to the code).
option(KREISWELLEN_SOFT_EXTENDED "Compute with the software extended type even where long double is the x87 format" OFF)
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_FLAGS "-std=c++20")
check_cxx_source_compiles("
  #include <limits>
  static_assert(std::numeric_limits<long double>::digits == 64, \"significand\");
  static_assert(std::numeric_limits<long double>::max_exponent == 16384, \"exponent\");
  int main() { return 0; }
" KREISWELLEN_HAS_X87_EXTENDED)
unset(CMAKE_REQUIRED_FLAGS)
if(KREISWELLEN_SOFT_EXTENDED OR NOT KREISWELLEN_HAS_X87_EXTENDED)
  set(KREISWELLEN_EXTENDED_IN_SOFTWARE ON)
  message(STATUS "Extended format: in software (extended/)")
else()
  set(KREISWELLEN_EXTENDED_IN_SOFTWARE OFF)
  message(STATUS "Extended format: the x87's long double")
endif()
