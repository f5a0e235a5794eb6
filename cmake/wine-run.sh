#!/bin/sh
# Runs a Windows program of the cross build under Wine, the emulator ctest
# puts before each test program:  wine-run.sh PREFIX DLL_DIRS PROGRAM.exe ARGS...
# PREFIX is the Wine prefix, made on its first use (which takes a few seconds);
# KREISWELLEN_WINE_PREFIX overrides it. Each build folder has its own: the
# programs of one prefix share one Wine server, and with it one clipboard, one
# keyboard focus and one display, so suites of two builds under a shared
# prefix would disturb each other. DLL_DIRS are Linux folders separated by
# ':', searched for the program's DLLs.
set -e
prefix=$1
dll_dirs=$2
shift 2
wine_path=
old_ifs=$IFS
IFS=:
for dir in $dll_dirs; do
  wine_path="$wine_path${wine_path:+;}Z:$(printf '%s' "$dir" | tr / '\\')"
done
IFS=$old_ifs
export WINEPATH="$wine_path"
export WINEPREFIX="${KREISWELLEN_WINE_PREFIX:-$prefix}"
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
