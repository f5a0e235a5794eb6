# Cross build for 64-bit Windows with Debian's MinGW-w64 compiler, posix thread
# model (the win32 one has no std::jthread). Its long double is the x87 80-bit
# format, as on Linux. The libraries come from the folder that
# scripts/build-windows.sh prepares; its path is KREISWELLEN_WINDOWS_DEPS, given
# on the command line or in the environment. Test programs run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(KREISWELLEN_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KREISWELLEN_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KREISWELLEN_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${KREISWELLEN_MINGW}-windres)

if(NOT KREISWELLEN_WINDOWS_DEPS)
  set(KREISWELLEN_WINDOWS_DEPS "$ENV{KREISWELLEN_WINDOWS_DEPS}")
endif()
if(NOT IS_DIRECTORY "${KREISWELLEN_WINDOWS_DEPS}/lib")
  message(FATAL_ERROR "KREISWELLEN_WINDOWS_DEPS must name the folder of the Windows libraries; "
                      "scripts/build-windows.sh builds it and sets it.")
endif()
set(KREISWELLEN_WINDOWS_DEPS "${KREISWELLEN_WINDOWS_DEPS}" CACHE PATH "The Windows libraries")
# The compiler checks run in a project of their own, which needs it too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KREISWELLEN_WINDOWS_DEPS)

set(CMAKE_FIND_ROOT_PATH /usr/${KREISWELLEN_MINGW} "${KREISWELLEN_WINDOWS_DEPS}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# moc, rcc and uic are the host's, of the same Qt version.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)

# The folders Windows programs of this build take their DLLs from: the
# libraries' and the compiler's own run-time.
set(KREISWELLEN_WINDOWS_DLL_DIRS
    "${KREISWELLEN_WINDOWS_DEPS}/bin"
    /usr/lib/gcc/${KREISWELLEN_MINGW}/12-posix
    /usr/${KREISWELLEN_MINGW}/lib)
list(JOIN KREISWELLEN_WINDOWS_DLL_DIRS ":" KREISWELLEN_WINDOWS_DLL_PATH)
# The build folder's own Wine prefix (see wine-run.sh).
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/wine-run.sh;${CMAKE_BINARY_DIR}/wine;${KREISWELLEN_WINDOWS_DLL_PATH}")
