#!/usr/bin/env bash
# The program for 64-bit ARM Linux: cross-built with Debian's cross compiler
# against the arm64 libraries of Debian's multiarch packages (preset aarch64,
# computing with the software extended type), its non-window suites run under
# qemu-aarch64, and the command-line tool compared byte for byte with the
# x86-64 build's (scripts/compare-extended-builds.sh). CI calls it after
# ./test, which leaves build/release/cli/kreiswellen-cli behind.
#
#   scripts/test-aarch64.sh [RANDOM]   RANDOM random inputs compared (default 100)
#
# CI compares 20: under the emulator on two cores the 100 take 19 minutes of
# the whole 28, and the browser version's differential test (scripts/test-web.sh)
# puts 100 random inputs through the same software type.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh

start=$SECONDS
minutes() { printf '%d:%02d' $(((SECONDS - $1) / 60)) $(((SECONDS - $1) % 60)); }

install_aarch64_packages
configure_preset aarch64 >/dev/null
cmake --build --preset aarch64
echo "aarch64 build ready after $(minutes "$start")"

# Known failures under the emulator, by name, and why; any other failure fails.
#   qemu-user starts no foreign program without binfmt_misc, which a CI
#   container does not have: the tests that run the tool as a program of its
#   own (an exec from inside a test) get status 127.
#   Emulated, the software extended type computes N = 10 000 many times
#   slower than the x87 natively: the tests that compute that curve on
#   purpose run past their minute.
#   The X11 primary selection test needs the program on a virtual X server.
#   A held slider's three curves of 300 sources take 7 s emulated alone and
#   over the test's 20-s limit when a dozen emulated suites run beside it.
#   Fitting a measured profile computes an exact curve at every step of the
#   least squares, and the photo test fits one: emulated, past their minute.
#   The worksheet PDF's text is read by the host's pdftotext, which an
#   emulated test does not get to run as its child.
known=(
  CliFiles.StandardOutputIntoAClosedPipeIsAGermanErrorAndStatusOne
  CliFiles.APngOnStandardOutputIsRefusedOnlyWhereThatIsATerminal
  Cli.TerminalsGetNoPictureAndSeeALongCommandsProgress
  PoolUnderAnAffinityMask.RunsNoMoreThreadsThanTheProcessorsItMayUse
  ModelTest.AReleaseAtTenThousandSourcesComputesTheExactCurveOnce
  ModelTest.WhileHeldTheCurveUnderWayIsFinishedAndOnlyTheNewestWaits
  BesideALineEdit.SelectionsBecomeThePrimarySelectionOnX11
  Fit.GivesTheWavelengthOfMeasuredPatterns
  Fit.SaysWhatTheDataDoNotFixAndWhenItStops
  Photo.GivesBackTheWavelengthOfTheDrawnProfile
  CliWorksheet.PdfTextHoldsTheInputsAxesAndLegend
)
exclude=$(IFS='|'; echo "^(${known[*]})\$")
ctest --preset aarch64 -LE window -E "$exclude"

if [ -x build/release/cli/kreiswellen-cli ]; then
  scripts/compare-extended-builds.sh "$PWD/build/release/cli/kreiswellen-cli" \
    "qemu-aarch64 $PWD/build/aarch64/cli/kreiswellen-cli" "${1:-100}"
else
  echo "No x86-64 build of kreiswellen-cli to compare with (run ./test first)." >&2
  exit 1
fi
echo "The aarch64 part took $(minutes "$start")"
