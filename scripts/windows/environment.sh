# The host side of the Windows build, shared by scripts/build-windows.sh and
# CI. Sourced after scripts/setup.sh, not run.

windows_host_packages=(
  g++-mingw-w64-x86-64-posix # the cross compiler; its posix thread model has std::jthread
  wine64 wine                # runs the Windows test programs
  qt6-base-dev-tools         # moc, rcc and uic for the cross-built Qt
  ninja-build                # builds qtbase
  dpkg-dev                   # unpacks Debian's source packages
  make m4                    # GMP's and MPFR's build
  zip                        # the package
)

windows_cache=${KREISWELLEN_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kreiswellen-windows}

# Installs the missing host packages, and the deb-src entries that `apt-get
# source` needs for the libraries' sources.
windows_install_host_packages() {
  local missing=() package
  for package in "${windows_host_packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  ensure_deb_src_entries
  if [ "${#missing[@]}" -gt 0 ]; then
    as_root apt-get -o DPkg::Lock::Timeout=900 update -qq
    echo "Installing missing packages: ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y -qq "${missing[@]}"
  fi
}

# Sets KREISWELLEN_WINDOWS_DEPS to the library folder of the current key,
# building it first when it is missing or incomplete. The libraries are built
# in place (their installed files name their folder) and the folder counts only
# once its build has finished and left the file "complete" in it. A lock keeps
# two builds apart; folders of other keys are removed.
windows_prepare_dependencies() {
  local key
  key=$(scripts/windows/dependencies.sh --key)
  export KREISWELLEN_WINDOWS_DEPS=$windows_cache/deps-$key
  mkdir -p "$windows_cache"
  exec {windows_lock}>"$windows_cache/lock"
  flock "$windows_lock"
  if [ ! -f "$KREISWELLEN_WINDOWS_DEPS/complete" ]; then
    local stale
    for stale in "$windows_cache"/deps-*; do
      [ -d "$stale" ] && rm -rf "$stale"
    done
    local start=$SECONDS
    scripts/windows/dependencies.sh "$KREISWELLEN_WINDOWS_DEPS"
    touch "$KREISWELLEN_WINDOWS_DEPS/complete"
    echo "Windows libraries built in $((SECONDS - start)) s"
  fi
  flock -u "$windows_lock"
  exec {windows_lock}>&-
  echo "Windows libraries: $KREISWELLEN_WINDOWS_DEPS"
}

# Starts the Wine server of the build's prefix (made on first use) and Wine's
# own service processes for the suites, and stops them when the calling script
# ends. The first program a Wine server runs starts those services, and they
# inherit its output: under ctest that is the pipe ctest reads to its end, so
# a test that happened to come first waited out its time limit after it had
# passed. Started here, with their output elsewhere, they hold no test's pipe,
# and no test waits for a server to start.
windows_start_wine_server() {
  local prefix=${KREISWELLEN_WINE_PREFIX:-$PWD/build/windows/wine}
  local server=wineserver
  [ -x /usr/lib/wine/wineserver ] && server=/usr/lib/wine/wineserver
  mkdir -p "$prefix"
  WINEPREFIX="$prefix" "$server" -p
  # shellcheck disable=SC2064 # the prefix and server as they are now
  trap "WINEPREFIX='$prefix' '$server' -k || true" EXIT
  cmake/wine-run.sh "$prefix" "" cmd /c exit </dev/null >/dev/null 2>&1
}
