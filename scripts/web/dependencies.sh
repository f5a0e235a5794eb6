#!/usr/bin/env bash
# Builds the libraries the WebAssembly core links against -- GMP and MPFR --
# from Debian's source packages with Debian's emscripten, as static libraries
# into one folder outside any build tree.
#
#   scripts/web/dependencies.sh --key      prints the key of the folder
#   scripts/web/dependencies.sh DEST       builds into DEST
#
# The key names everything the result depends on: the versions of the source
# packages and of emscripten, and this script itself. scripts/build-web.sh
# keeps the folder under that key and calls this script only when it is
# missing. Takes about five minutes on two cores, two thirds of it for GMP.
set -euo pipefail

source_packages=(gmp mpfr4)
jobs=$(nproc)
# emcc runs its JavaScript helpers with node, which must find Debian's modules.
export NODE_PATH=/usr/share/nodejs

source_version() {
  # The version apt would fetch, without fetching it.
  apt-get source --print-uris "$1" 2>/dev/null | sed -n "s/^'[^']*' $1_\([^ ]*\)\.dsc .*/\1/p" | head -n 1
}

print_key() {
  local package
  {
    for package in "${source_packages[@]}"; do
      echo "$package $(source_version "$package")"
    done
    echo "emscripten $(dpkg-query -W -f='${Version}' emscripten)"
    cat "${BASH_SOURCE[0]}"
  } | sha256sum | cut -c1-16
}

if [ "${1:-}" = "--key" ]; then
  print_key
  exit 0
fi
if [ "$#" -ne 1 ]; then
  echo "usage: $0 --key | DEST" >&2
  exit 2
fi

dest=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/kreiswellen-web-deps.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$dest"
dest=$(cd "$dest" && pwd)

# Unpacks a source package with Debian's patches applied; prints its folder.
unpack() {
  local package=$1
  (cd "$work" && apt-get source --download-only -qq "$package" >/dev/null 2>&1) || {
    echo "Cannot fetch the Debian source package $package (are deb-src entries configured?)" >&2
    return 1
  }
  local dsc
  dsc=$(ls "$work/${package}_"*.dsc)
  dpkg-source --no-check -x "$dsc" "$work/$package" >/dev/null
  echo "$work/$package"
}

timed() {
  local name=$1
  shift
  local start=$SECONDS
  "$@"
  echo "  $name: $((SECONDS - start)) s"
}

# Plain C without the processor's assembly: wasm is no processor GMP knows.
build_gmp() {
  local src
  src=$(unpack gmp)
  # Debian's source leaves out the manual; the build must not ask for it.
  sed -i 's/ doc$//' "$src/Makefile.in"
  sed -i 's| doc/Makefile||' "$src/configure"
  (cd "$src" && emconfigure ./configure -q --host=none --disable-assembly --enable-static --disable-shared \
    --prefix="$dest" CC_FOR_BUILD=gcc >/dev/null && emmake make -s -j"$jobs" >/dev/null &&
    emmake make -s install >/dev/null)
}

build_mpfr() {
  local src
  src=$(unpack mpfr4)
  (cd "$src" && emconfigure ./configure -q --host=none --enable-static --disable-shared \
    --prefix="$dest" --with-gmp="$dest" >/dev/null && emmake make -s -j"$jobs" >/dev/null &&
    emmake make -s install >/dev/null)
}

timed GMP build_gmp
timed MPFR build_mpfr
