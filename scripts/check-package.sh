#!/usr/bin/env bash
# Builds the Debian package and checks it as a school's software centre and a
# Debian archive would: its contents, the AppStream data, the desktop entry,
# lintian; then, as root, installs it with apt-get, runs both programs from
# the PATH and removes it again, expecting none of its files to be left.
# Non-zero on any failure. CI runs it after the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
install_missing_packages
install_missing_packages lintian desktop-file-utils appstream libxml2-utils
build_release package

deb=(build/release/kreiswellen_*_amd64.deb)
if [ "${#deb[@]}" -ne 1 ] || [ ! -f "${deb[0]}" ]; then
  echo "Expected one package build/release/kreiswellen_<version>_amd64.deb, found: ${deb[*]}" >&2
  exit 1
fi
deb=$(realpath "${deb[0]}")
echo "Checking $deb"

failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

contents=$(mktemp -d)
trap 'rm -rf "$contents"' EXIT
dpkg-deb -x "$deb" "$contents"

app_id=org.example.kreiswellen.Kreiswellen
for path in usr/bin/kreiswellen usr/bin/kreiswellen-cli \
    usr/share/applications/$app_id.desktop usr/share/metainfo/$app_id.metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/kreiswellen.svg usr/share/mime/packages/kreiswellen-aufbau.xml \
    usr/share/man/de/man1/kreiswellen.1.gz usr/share/man/de/man1/kreiswellen-cli.1.gz \
    usr/share/kreiswellen/handbuch/index.html usr/share/kreiswellen/handbuch/messung.html \
    usr/share/kreiswellen/beispiele/doppelspalt-messung.csv usr/share/kreiswellen/beispiele/gitter-maxima.csv \
    usr/share/doc/kreiswellen/copyright; do
  [ -f "$contents/$path" ] || fail "the package lacks /$path"
done
for size in 16 22 24 32 48 64 128 256 512; do
  icon=$contents/usr/share/icons/hicolor/${size}x${size}/apps/kreiswellen.png
  if [ ! -f "$icon" ]; then
    fail "the package lacks the ${size}x${size} icon"
  elif ! file "$icon" | grep -q "PNG image data, $size x $size"; then
    fail "the ${size}x${size} icon is $(file -b "$icon")"
  fi
done
# Every picture the handbook shows is in the package.
while read -r picture; do
  [ -f "$contents/usr/share/kreiswellen/handbuch/$picture" ] || fail "the handbook's picture $picture is missing"
done < <(grep -o 'src="[^"]*"' "$contents/usr/share/kreiswellen/handbuch/index.html" | sed 's/src="\(.*\)"/\1/')

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libc6 fonts-liberation2; do
  [[ $depends == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done

appstreamcli validate --no-net "$contents/usr/share/metainfo/$app_id.metainfo.xml" || fail "appstreamcli validate"
desktop-file-validate "$contents/usr/share/applications/$app_id.desktop" || fail "desktop-file-validate"
# A double click on a lesson file opens it: the entry takes a file and names
# the type, whose definition gives the suffix.
grep -qx 'Exec=kreiswellen %f' "$contents/usr/share/applications/$app_id.desktop" || fail "the desktop entry takes no file"
grep -qx 'MimeType=application/x-kreiswellen-aufbau;' "$contents/usr/share/applications/$app_id.desktop" ||
  fail "the desktop entry names no type of lesson files"
xmllint --noout "$contents/usr/share/mime/packages/kreiswellen-aufbau.xml" || fail "the MIME type is not well-formed XML"
grep -q 'pattern="\*.kwaufbau"' "$contents/usr/share/mime/packages/kreiswellen-aufbau.xml" ||
  fail "the MIME type has no *.kwaufbau"
lintian --fail-on error "$deb" || fail "lintian reports an error"

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing the package with apt-get"
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y -qq "$deb" >/dev/null
  (
    failures=0
    cd /
    export PATH=/usr/bin:/bin
    [ "$(command -v kreiswellen)" = /usr/bin/kreiswellen ] || fail "kreiswellen is not on the PATH"
    expected=$'Graphikhöhe: 3,98668081396752\nGraphikbreite: 80'
    actual=$(kreiswellen-cli -d , 4 0,25 100 1 0,125) || true
    [ "$actual" = "$expected" ] || fail "kreiswellen-cli from the PATH printed: $actual"
    # The window starts and keeps running until it is ended.
    runtime=$(mktemp -d)
    chmod 700 "$runtime"
    QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$runtime kreiswellen &
    window=$!
    sleep 3
    if kill -0 "$window" 2>/dev/null; then
      kill "$window"
      wait "$window" 2>/dev/null || true
    else
      fail "the installed window ended by itself"
    fi
    rm -rf "$runtime"
    exit "$failures"
  ) || failures=$((failures + $?))


  echo "Removing the package with apt-get"
  files=$(dpkg -L kreiswellen)
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 remove -y -qq kreiswellen >/dev/null
  if dpkg-query -W -f='${Status}' kreiswellen 2>/dev/null | grep -qv 'not-installed'; then
    fail "dpkg still knows kreiswellen: $(dpkg-query -W -f='${Status}' kreiswellen)"
  fi
  while read -r path; do
    if [ -f "$path" ] || [ -L "$path" ]; then fail "$path is left after removal"; fi
    if [ -d "$path" ] && [[ $path == *kreiswellen* ]]; then fail "the folder $path is left after removal"; fi
  done <<<"$files"
else
  echo "Not root: installing and removing the package are left out"
fi

if [ "$failures" -gt 0 ]; then
  echo "Package checks: $failures failed" >&2
  exit 1
fi
echo "Package checks passed"
