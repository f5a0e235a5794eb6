#!/usr/bin/env bash
# CI's Windows part, after the Linux suites (which leave build/release): the
# cross build and the zip, the window suite under Wine as far as it runs, then
# every other suite under Wine and the command-line outputs compared byte for
# byte with Linux, both required to pass. Prints the minutes each part took.
set -euo pipefail
cd "$(dirname "$0")/../.."

start=$SECONDS
minutes() { printf '%d:%02d' $(((SECONDS - $1) / 60)) $(((SECONDS - $1) % 60)); }

# Builds the libraries first when their folder is missing, and says how long
# that took.
scripts/build-windows.sh
echo "Windows build and zip ready after $(minutes "$start")"

# The window tests show real windows, as the program does: under Wine they
# need an X display, a virtual one here. Not all of them pass under Wine; their
# results are shown, not required.
part=$SECONDS
if xvfb-run -a ctest --preset windows -L window --timeout 120 >build/windows/window-suite.log 2>&1; then
  echo "Window suite under Wine: all passed"
else
  echo "Window suite under Wine, not required:"
  sed -n '/tests passed/,$p' build/windows/window-suite.log
fi
echo "Window suite under Wine took $(minutes "$part")"

part=$SECONDS
scripts/windows/compare-with-linux.sh build/release build/windows
ctest --preset windows -LE window
echo "Windows suites under Wine took $(minutes "$part"); the Windows part in all $(minutes "$start")"
