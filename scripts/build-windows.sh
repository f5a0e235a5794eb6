#!/usr/bin/env bash
# Builds kreiswellen for 64-bit Windows on a Debian 12 machine and writes
# build/windows/kreiswellen-<version>-windows-x86_64.zip.
#
#   scripts/build-windows.sh                the programs and the zip
#   scripts/build-windows.sh --test [ARGS]  also runs the test suites under Wine,
#                                           ARGS going to ctest
#   scripts/build-windows.sh --dependencies only makes the library folder ready
#
# The libraries (GMP, MPFR, GoogleTest, qtbase) are built once from Debian's
# source packages into a folder outside the build tree, by default under
# ~/.cache/kreiswellen-windows (KREISWELLEN_WINDOWS_CACHE moves it), named by a
# key of their versions and build script. A missing or stale folder is built
# anew, which takes about a quarter of an hour on two cores.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
source scripts/windows/environment.sh

mode=build
if [ "${1:-}" = "--test" ]; then
  mode=test
  shift
elif [ "${1:-}" = "--dependencies" ]; then
  mode=dependencies
  shift
fi

windows_install_host_packages
windows_prepare_dependencies
[ "$mode" = dependencies ] && exit 0

configure_preset windows -DCMAKE_CXX_COMPILER_LAUNCHER="$(command -v ccache || true)" >/dev/null
cmake --build --preset windows
scripts/windows/package.sh build/windows
if [ "$mode" = test ]; then
  # The window tests open real windows, which Wine shows on an X display.
  if [ -n "${DISPLAY:-}" ]; then
    windows_start_wine_server
    ctest --preset windows "$@"
  else
    xvfb-run -a bash -c 'source scripts/setup.sh && source scripts/windows/environment.sh &&
      windows_start_wine_server && ctest --preset windows "$@"' - "$@"
  fi
fi
