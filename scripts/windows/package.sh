#!/usr/bin/env bash
# Packs the Windows programs of a cross build into
# BUILD/kreiswellen-<version>-windows-x86_64.zip, a folder that runs wherever
# it is unpacked: the two programs, the DLLs they load (found by following
# their imports through the library folder and the compiler's run-time), the
# Qt plugins for the screen, images and the native look, Qt's German
# texts, the handbook when there is one, and LIESMICH.txt.
#
#   scripts/windows/package.sh BUILD     (KREISWELLEN_WINDOWS_DEPS set)
set -euo pipefail
cd "$(dirname "$0")/../.."

build=$1
deps=${KREISWELLEN_WINDOWS_DEPS:?the folder of the Windows libraries}
version=$(sed -n 's/^project(kreiswellen VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=kreiswellen-$version-windows-x86_64
dll_dirs=("$deps/bin" /usr/lib/gcc/x86_64-w64-mingw32/12-posix /usr/x86_64-w64-mingw32/lib)

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
folder=$stage/$name
mkdir -p "$folder"

cp "$build/ui/kreiswellen.exe" "$build/cli/kreiswellen-cli.exe" "$folder/"
# Printing needs no plugin of its own: Qt 6 builds it into Qt6PrintSupport.
plugins=(platforms/qwindows.dll styles/qwindowsvistastyle.dll)
for plugin in "$deps"/plugins/imageformats/*.dll; do plugins+=("imageformats/$(basename "$plugin")"); done
for plugin in "${plugins[@]}"; do
  mkdir -p "$folder/plugins/$(dirname "$plugin")"
  cp "$deps/plugins/$plugin" "$folder/plugins/$plugin"
done

# The DLLs every program and plugin imports, and theirs in turn; what none of
# the folders holds belongs to Windows itself.
imports() { x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p'; }
pending=("$folder"/*.exe $(find "$folder/plugins" -name '*.dll'))
while [ "${#pending[@]}" -gt 0 ]; do
  file=${pending[0]}
  pending=("${pending[@]:1}")
  for dll in $(imports "$file"); do
    [ -e "$folder/$dll" ] && continue
    for dir in "${dll_dirs[@]}"; do
      if [ -e "$dir/$dll" ]; then
        cp "$dir/$dll" "$folder/"
        pending+=("$folder/$dll")
        break
      fi
    done
  done
done

# Qt takes its plugins and translations from beside the programs.
printf '[Paths]\nPrefix = .\nPlugins = plugins\nTranslations = translations\n' > "$folder/qt.conf"
mkdir -p "$folder/translations"
cp /usr/share/qt6/translations/qtbase_de.qm "$folder/translations/"
if [ -d docs/handbuch ]; then
  cp -r docs/handbuch "$folder/handbuch"
fi
# The sample measurements the handbook's worksheets use.
mkdir -p "$folder/beispiele"
cp packaging/samples/*.csv "$folder/beispiele/"
cp scripts/windows/LIESMICH.txt "$folder/"
# Windows' editor and the teachers' eyes expect CRLF in a text file.
sed -i 's/$/\r/' "$folder/LIESMICH.txt"

rm -f "$build/$name.zip"
(cd "$stage" && zip -q -r -X "$name.zip" "$name")
mv "$stage/$name.zip" "$build/"
echo "$build/$name.zip"
