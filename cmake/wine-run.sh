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
wine=wine64
[ -x /usr/lib/wine/wine64 ] && wine=/usr/lib/wine/wine64
# Wine has no Arial, which the window asks for, and Qt then finds no family at
# all: Wine's own replacement table names the metric twin Debian installs.
# Done once per prefix, under a lock, as tests start in parallel.
mkdir -p "$WINEPREFIX"
if [ ! -f "$WINEPREFIX/kreiswellen-fonts" ]; then
  (
    flock 9
    if [ ! -f "$WINEPREFIX/kreiswellen-fonts" ]; then
      "$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /t REG_SZ /d 'Liberation Sans' /f \
        >/dev/null 2>&1 || true
      touch "$WINEPREFIX/kreiswellen-fonts"
    fi
  ) 9>"$WINEPREFIX.lock"
fi
exec "$wine" "$@"
