#!/usr/bin/env bash
# Builds the browser version with Debian's emscripten: the computing core
# (build/web/web/kreiswellen-core.js, WebAssembly inside) and the page around
# it as one file, build/web/kreiswellen.html, which runs from any static web
# server and from file:// (a USB stick) alike.
#
#   scripts/build-web.sh                 the core and the page
#   scripts/build-web.sh --dependencies  only makes the library folder ready
#
# GMP and MPFR are built once from Debian's source packages into a folder
# outside the build tree, by default under ~/.cache/kreiswellen-web
# (KREISWELLEN_WEB_CACHE moves it), named by a key of their versions and build
# script; a missing folder takes about five minutes on two cores.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh

install_missing_packages emscripten nodejs dpkg-dev make m4
ensure_deb_src_entries
export NODE_PATH=/usr/share/nodejs

web_cache=${KREISWELLEN_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kreiswellen-web}
key=$(scripts/web/dependencies.sh --key)
export KREISWELLEN_WEB_DEPS=$web_cache/deps-$key
mkdir -p "$web_cache"
exec {lock}>"$web_cache/lock"
flock "$lock"
if [ ! -f "$KREISWELLEN_WEB_DEPS/complete" ]; then
  for stale in "$web_cache"/deps-*; do
    [ -d "$stale" ] && rm -rf "$stale"
  done
  start=$SECONDS
  scripts/web/dependencies.sh "$KREISWELLEN_WEB_DEPS"
  touch "$KREISWELLEN_WEB_DEPS/complete"
  echo "WebAssembly libraries built in $((SECONDS - start)) s"
fi
flock -u "$lock"
[ "${1:-}" = "--dependencies" ] && exit 0

configure_preset web >/dev/null
cmake --build --preset web
node web/page/assemble.mjs build/web/web/kreiswellen-core.js build/web/kreiswellen.html
echo "The page: build/web/kreiswellen.html ($(stat -c %s build/web/kreiswellen.html) bytes)"
