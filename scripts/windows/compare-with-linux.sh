#!/usr/bin/env bash
# Runs the Linux and the Windows command-line tool on the demonstration
# settings and on arrangements of slits and compares their outputs byte for
# byte: the window's two lines, --tabelle and --maxima. The Windows one runs
# under Wine.
#
#   scripts/windows/compare-with-linux.sh LINUX_BUILD WINDOWS_BUILD
set -euo pipefail
cd "$(dirname "$0")/../.."

linux=$1/cli/kreiswellen-cli
windows_build=$(cd "$2" && pwd)
windows=$windows_build/cli/kreiswellen-cli.exe
# The libraries the Windows build was made with.
deps=$(sed -n 's/^KREISWELLEN_WINDOWS_DEPS:PATH=//p' "$2/CMakeCache.txt")
run_windows() {
  cmake/wine-run.sh "$windows_build/wine" "$deps/bin:/usr/lib/gcc/x86_64-w64-mingw32/12-posix:/usr/x86_64-w64-mingw32/lib" \
    "$windows" "$@"
}

settings=("4 0,25 100 1 0,125" "2 0,75 1 3,3 0,01" "20 0,7 20 0,1 0,1"
  # Arrangements of slits: a double slit of finite width, a steered beam, a
  # triple slit off the axis.
  "--anordnung --spaltbreite 0,02 --punkte 1201 2 0,0005 1000 0,1 0,05"
  "--anordnung --phase 45 --punkte 2001 8 1 10000 0,5 5"
  "--anordnung --spaltbreite 0,3 --quellen-je-spalt 7 --mitte 2,5 3 0,5 40 1,5 0,125")
compared=0
differing=0
for setting in "${settings[@]}"; do
  for option in "" --tabelle --maxima; do
    # shellcheck disable=SC2086 # the setting is five words, options before them
    expected=$("$linux" -d , $option $setting | sha256sum)
    # shellcheck disable=SC2086
    actual=$(run_windows -d , $option $setting | sha256sum)
    compared=$((compared + 1))
    if [ "$expected" != "$actual" ]; then
      echo "differs: kreiswellen-cli $option $setting"
      differing=$((differing + 1))
    fi
  done
done
echo "Linux and Windows outputs: $((compared - differing)) of $compared identical"
[ "$differing" -eq 0 ]
