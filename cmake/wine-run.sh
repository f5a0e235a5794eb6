#!/bin/sh
# Runs a Windows program of the cross build under Wine, the emulator ctest
# puts before each test program:  wine-run.sh DLL_DIRS PROGRAM.exe ARGS...
# DLL_DIRS are Linux folders separated by ':', searched for the program's DLLs.
# The Wine prefix is shared between builds (its first start takes a while);
# KREISWELLEN_WINE_PREFIX moves it.
set -e
dll_dirs=$1
shift
wine_path=
old_ifs=$IFS
IFS=:
for dir in $dll_dirs; do
  wine_path="$wine_path${wine_path:+;}Z:$(printf '%s' "$dir" | tr / '\\')"
done
IFS=$old_ifs
export WINEPATH="$wine_path"
export WINEPREFIX="${KREISWELLEN_WINE_PREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/kreiswellen-windows/wine}"
export WINEDEBUG="${WINEDEBUG:--all}"
# No offer to install Mono or Gecko into a new prefix: nothing here needs them.
export WINEDLLOVERRIDES="mscoree,mshtml="
if [ -x /usr/lib/wine/wine64 ]; then
  exec /usr/lib/wine/wine64 "$@"
fi
exec wine64 "$@"
