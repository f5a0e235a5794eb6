# MPFR (Debian: libmpfr-dev): the correctly rounded sine and cosine where the
# fast path cannot vouch for its rounding, the decimal conversions of the
# software extended type, and the reference values of the tests.
find_path(MPFR_INCLUDE_DIR mpfr.h REQUIRED)
find_library(MPFR_LIBRARY mpfr REQUIRED)
add_library(kreiswellen_mpfr INTERFACE)
target_include_directories(kreiswellen_mpfr INTERFACE ${MPFR_INCLUDE_DIR})
target_link_libraries(kreiswellen_mpfr INTERFACE ${MPFR_LIBRARY})
