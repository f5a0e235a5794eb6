# Shared by ./run and ./test: make a fresh Debian 12 machine ready to build
# kreiswellen, then configure and build the release preset. Sourced, not run.

kreiswellen_packages=(
  g++ cmake ninja-build   # compiler and build
  libgtest-dev googletest # unit tests
  libbenchmark-dev        # benchmarks
  python3-numpy           # the NumPy curve the step is timed beside (bench/numpy_side_by_side.sh)
  libsleef-dev            # vectorised sines and cosines for the wave field picture
  libmpfr-dev             # correctly rounded sine and cosine where the fast path cannot decide
  libeigen3-dev           # least squares of the fit to a measured profile (headers only, also for Windows)
  qt6-base-dev            # window, images, clipboard, printing; uic, moc, QtTest, offscreen platform
  qt6-svg-dev             # worksheet figures as SVG drawings
  poppler-utils           # pdftotext: the tests read the worksheet PDF's text
  qt6-translations-l10n   # Qt's own dialogs and shortcut names in German
  fonts-liberation2       # metric-compatible stand-in for Arial
  locales                 # the German UTF-8 locale: window tests, German file error reasons
  libc-l10n               # glibc's German messages (why a file cannot be saved)
  xvfb xauth              # a virtual X server: the input fields' primary selection
  librsvg2-bin            # the icon's PNG sizes, rendered from its SVG
  dpkg-dev                # the Debian package's library dependencies (dpkg-shlibdeps)
)

# The aarch64 build (scripts/test-aarch64.sh): Debian's cross compiler, the
# emulator that runs its tests, and the arm64 libraries it links, from the
# multiarch packages.
kreiswellen_aarch64_packages=(
  g++-aarch64-linux-gnu qemu-user
  libc6:arm64 libstdc++6:arm64 libmpfr-dev:arm64 libgtest-dev:arm64 libsleef-dev:arm64 qt6-base-dev:arm64
  qt6-svg-dev:arm64
)

# Builds and test runs use every core this process may use (nproc honours an
# affinity mask such as taskset's): the presets cannot ask the machine, and a
# build folder made with make runs one job at a time without it.
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs those of the given packages, or else of the list above, that are missing.
install_missing_packages() {
  local missing=()
  local package
  local wanted=("$@")
  [ "${#wanted[@]}" -gt 0 ] || wanted=("${kreiswellen_packages[@]}")
  for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  if [ "${#missing[@]}" -gt 0 ]; then
    echo "Installing missing packages: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
  fi
}

# The arm64 packages need the architecture added to dpkg first.
install_aarch64_packages() {
  if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    as_root dpkg --add-architecture arm64
    as_root apt-get update -qq
  fi
  install_missing_packages "${kreiswellen_aarch64_packages[@]}"
}

# Adds deb-src entries beside Debian's own when apt has none, so that
# `apt-get source` finds the sources of the libraries the Windows and the web
# builds compile themselves.
ensure_deb_src_entries() {
  if grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then return; fi
  echo "Adding deb-src entries for Debian's source packages"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources
  else
    sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list
  fi | as_root tee /etc/apt/sources.list.d/kreiswellen-deb-src.sources >/dev/null
  as_root apt-get -o DPkg::Lock::Timeout=900 update -qq
}

ensure_german_locale() {
  if locale -a 2>/dev/null | grep -qiE '^de_DE\.utf-?8$'; then return; fi
  echo "Generating the de_DE.UTF-8 locale"
  as_root sed -i 's/^# *\(de_DE\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
  as_root locale-gen >/dev/null
}

# Configures a preset, ARGS going to cmake. The presets name Ninja; a build
# folder made earlier with another generator keeps it, as cmake refuses to
# change the generator of a folder.
configure_preset() {
  local preset=$1
  shift
  local generator=()
  local cache=build/$preset/CMakeCache.txt
  if [ -f "$cache" ]; then
    local used
    used=$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$cache")
    [ -n "$used" ] && generator=(-G "$used")
  fi
  cmake --preset "$preset" "${generator[@]}" "$@"
}

# Builds the given targets of the release preset, or everything when none are named.
build_release() {
  configure_preset release >/dev/null
  if [ "$#" -gt 0 ]; then
    cmake --build --preset release --target "$@"
  else
    cmake --build --preset release
  fi
}

# Builds the asan preset (AddressSanitizer and UBSan, see CMakePresets.json)
# and runs the whole suite in it. Any report of either ends its test with a
# failure: UBSan is built not to recover, and AddressSanitizer stops at its
# first error and, at exit, at a leak.
test_sanitized() {
  configure_preset asan >/dev/null
  cmake --build --preset asan
  ctest --preset asan --output-on-failure "$@"
}

# Builds the tsan preset (ThreadSanitizer) and runs the suites that compute
# on threads without widgets (label `threads`: the curve, the field and white
# light, the parallel loop, the saves, the worker's handoff). Any report ends
# its test with a failure. ThreadSanitizer maps its shadow memory at fixed
# addresses, which a kernel randomising mappings widely may already have
# given away: the tests run without address randomisation.
test_threads() {
  configure_preset tsan >/dev/null
  cmake --build --preset tsan
  setarch "$(uname -m)" --addr-no-randomize ctest --preset tsan --output-on-failure "$@"
}
