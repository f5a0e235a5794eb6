# What every module of the program shares in its build: the flags the results
# depend on, the warnings, and include paths that hold only what a target
# offers.

# The results are defined by IEEE rounding at every step: nothing may
# reassociate, contract a*b+c into one rounding, or replace x/180 by x*(1/180).
# Every target that compiles our code links this, so no source escapes it.
add_library(kreiswellen_exact_floating_point INTERFACE)
target_compile_options(kreiswellen_exact_floating_point INTERFACE -ffp-contract=off -fno-fast-math)

add_library(kreiswellen_warnings INTERFACE)
target_compile_options(kreiswellen_warnings INTERFACE -Wall -Wextra)

# Our own code, as opposed to the libraries we use: the two targets above.
function(kreiswellen_our_code target)
  target_link_libraries(${target} PRIVATE kreiswellen_exact_floating_point kreiswellen_warnings)
endfunction()

# Every header keeps its spelling from the project root ("field/field.hpp"),
# but a target's include path holds only the headers it offers: each is linked
# into a folder of the target's own in the build tree (copied where the system
# has no symbolic links), and that folder is the include path. The folders are
# made afresh at every configuration, so a header that is no longer offered is
# no longer found.
#   kreiswellen_offer_headers(sine_cosine_fuzz PRIVATE tests/sine_cosine_reference.hpp)
function(kreiswellen_offer_headers target scope)
  set(folder ${PROJECT_BINARY_DIR}/offered/${target}/${scope})
  foreach(header IN LISTS ARGN)
    get_filename_component(parent ${folder}/${header} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${header} ${folder}/${header} SYMBOLIC COPY_ON_ERROR)
  endforeach()
  target_include_directories(${target} ${scope} $<BUILD_INTERFACE:${folder}>)
endfunction()

# A module: a library target over (part of) the current folder, our code.
#   kreiswellen_module(<target> [HEADERS h...] [INTERNAL h...])
# HEADERS are the headers it offers (default: every header of the folder
# outside internal/ and not named INTERNAL). Headers under internal/ and those
# named INTERNAL are the module's own; they are offered only by <target>_internal,
# for the module's tests and benchmarks and for a sibling that shares an
# implementation detail by design (abseil's "do not depend on directly").
# An INTERFACE library only offers headers.
function(kreiswellen_module target)
  cmake_parse_arguments(ARG "" "" "HEADERS;INTERNAL" ${ARGN})
  file(RELATIVE_PATH prefix ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(NOT DEFINED ARG_HEADERS)
    file(GLOB_RECURSE all CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
         ${CMAKE_CURRENT_SOURCE_DIR}/*.hpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.inc)
    set(ARG_HEADERS)
    foreach(header IN LISTS all)
      if(NOT header MATCHES "^internal/" AND NOT header IN_LIST ARG_INTERNAL)
        list(APPEND ARG_HEADERS ${header})
      elseif(NOT header IN_LIST ARG_INTERNAL)
        list(APPEND ARG_INTERNAL ${header})
      endif()
    endforeach()
  endif()
  list(TRANSFORM ARG_HEADERS PREPEND ${prefix}/)
  list(TRANSFORM ARG_INTERNAL PREPEND ${prefix}/)

  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    kreiswellen_offer_headers(${target} INTERFACE ${ARG_HEADERS})
    return()
  endif()
  kreiswellen_offer_headers(${target} PUBLIC ${ARG_HEADERS})
  kreiswellen_our_code(${target})
  if(ARG_INTERNAL)
    kreiswellen_offer_headers(${target} PRIVATE ${ARG_INTERNAL})
    add_library(${target}_internal INTERFACE)
    kreiswellen_offer_headers(${target}_internal INTERFACE ${ARG_INTERNAL})
    target_link_libraries(${target}_internal INTERFACE ${target})
  endif()
endfunction()

# A source compiled for a wider instruction set than the base, with that set's
# flags. GCC for 64-bit Windows cannot align the stack beyond 16 bytes, yet it
# spills 32- and 64-byte vectors with aligned moves, which would fault; there
# the assembler writes every aligned vector move as an unaligned one (no slower
# on processors with AVX), so the wide kernels run safely under MinGW-w64 too.
#   kreiswellen_wide_kernel(sine_cosine_avx2.cpp -mavx2 -mfma)
function(kreiswellen_wide_kernel source)
  set(options ${ARGN})
  if(WIN32)
    list(APPEND options -Wa,-muse-unaligned-vector-move)
  endif()
  set_source_files_properties(${source} PROPERTIES COMPILE_OPTIONS "${options}")
endfunction()
