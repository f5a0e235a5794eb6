#!/bin/sh
# Runs two builds of kreiswellen-cli on the same inputs and compares every
# output byte for byte: the x87 build against one with the software extended
# type (preset soft), or against one for another processor run by its
# emulator. Each run's standard output, error output, exit status and PNG
# pictures (curve and wave field) must be the same.
#
#   scripts/compare-extended-builds.sh build/release/cli/kreiswellen-cli build/soft/cli/kreiswellen-cli
#   scripts/compare-extended-builds.sh build/release/cli/kreiswellen-cli "qemu-aarch64 -L /usr/aarch64-linux-gnu build/aarch64/cli/kreiswellen-cli"
#
# The inputs: the three demonstrations, the edge cases that end in an error
# or at the limits of the plot, and RANDOM (default 100) random inputs from a
# fixed seed. Prints the number of runs compared and each difference; exit
# status 1 when any output differs.
set -eu

if [ $# -lt 2 ]; then
  echo "usage: $0 REFERENCE_CLI OTHER_CLI [RANDOM]" >&2
  exit 2
fi
reference=$1
other=$2
count=${3:-100}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One input per line: N, wavelength, distance, spacing, step, with a comma.
{
  echo "4 0,25 100 1 0,125"
  echo "2 0,75 1 3,3 0,01"
  echo "20 0,7 20 0,1 0,1"
  echo "3 0,25 100 1 0,125"
  echo "-5 0,25 100 1 0,125"
  echo "2 1 0 0,5 0,3"
  echo "2 0 1 1 0,1"
  echo "2 0 0 0 0,1"
  echo "2 1 1 1 0"
  echo "2 1 1 1 -1"
  echo "2 1 1 1 1E306"
  echo "2 1E-300 1 1 1E-310"
  echo "2 1 1E200 1E200 1E200"
  echo "2 1 1 1 1E-320"
  echo "2 0,25 1E4000 1 1"
  echo "2 x 1 1 1"
  echo "1000 0,5 50 0,3 0,05"
  # Random inputs: counts up to 200, lengths over many magnitudes.
  awk -v n="$count" 'BEGIN {
    srand(34)
    for (i = 0; i < n; i++) {
      printf "%d", int(rand() * 200) - 10
      for (k = 0; k < 4; k++) {
        v = rand() * 10 ^ int(rand() * 8 - 4)
        s = sprintf("%.6g", v)
        gsub(/\./, ",", s)
        printf " %s", s
      }
      printf "\n"
    }
  }'
} > "$work/inputs"

runs=0
differences=0
run() {
  # $1: the cli command, $2: folder; the rest: its arguments
  cli=$1
  folder=$2
  shift 2
  mkdir -p "$folder"
  status=0
  # shellcheck disable=SC2086  # the command may carry its emulator
  (cd "$folder" && LC_ALL=C.UTF-8 $cli -d , "$@" > out 2> err) || status=$?
  echo "$status" > "$folder/status"
}
while read -r n lambda distance spacing step; do
  for options in "" "--tabelle" "--maxima" "--png curve.png" "--intensitaet --png curve.png" \
                 "--feld field.png --groesse 160x100"; do
    runs=$((runs + 1))
    # shellcheck disable=SC2086  # the options are words
    run "$reference" "$work/a" $options -- "$n" "$lambda" "$distance" "$spacing" "$step"
    # shellcheck disable=SC2086
    run "$other" "$work/b" $options -- "$n" "$lambda" "$distance" "$spacing" "$step"
    if ! diff -r "$work/a" "$work/b" > /dev/null; then
      differences=$((differences + 1))
      echo "DIFFERENCE: $options -- $n $lambda $distance $spacing $step"
    fi
    rm -rf "$work/a" "$work/b"
  done
done < "$work/inputs"
echo "$runs runs compared, $differences differences"
[ "$differences" -eq 0 ]
