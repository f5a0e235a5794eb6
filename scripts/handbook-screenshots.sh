#!/usr/bin/env bash
# Takes the handbook's pictures from the real program: starts the built window
# on a virtual display, works it with the mouse and the keyboard as a reader of
# the handbook would, and saves what it shows into docs/handbuch/bilder/. Run it
# again whenever the window changes, and commit the pictures.
#
#   scripts/handbook-screenshots.sh [PROGRAM]   (default build/release/ui/kreiswellen)
#
# Needs xvfb, xdotool and imagemagick (import, convert); without a display of
# its own it starts itself again under xvfb-run. No window manager runs, so
# each window shows its client area at its stored place, as in the README.
set -euo pipefail
cd "$(dirname "$0")/.."

program=$(realpath "${1:-build/release/ui/kreiswellen}")
out=docs/handbuch/bilder

if [ -z "${KREISWELLEN_SCREENSHOT_DISPLAY:-}" ]; then
  exec env KREISWELLEN_SCREENSHOT_DISPLAY=1 xvfb-run --auto-servernum \
    --server-args='-screen 0 2400x1100x24 -dpi 96' "$0" "$program"
fi

mkdir -p "$out"
export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8
export XDG_RUNTIME_DIR
XDG_RUNTIME_DIR=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$XDG_RUNTIME_DIR"' EXIT

# Lets the window finish what the last input started (a computation, a repaint).
settle() { sleep "${1:-1}"; }

# The first visible window whose title matches; gives up after 20 seconds.
window_named() {
  local id
  id=$(timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -n 1) || true
  if [ -z "$id" ]; then
    echo "No window named \"$1\" appeared." >&2
    exit 1
  fi
  echo "$id"
}

shoot() {  # shoot WINDOW NAME
  import -window "$1" "$out/$2.png"
  echo "$out/$2.png"
}

# A part of the whole screen: menus and message boxes are windows of their own.
shoot_screen() {  # shoot_screen NAME WIDTHxHEIGHT+X+Y
  import -window root -crop "$2" +repage "$out/$1.png"
  echo "$out/$1.png"
}

at() {  # at WINDOW X Y: the pointer to client coordinates of the window
  xdotool mousemove --window "$1" "$2" "$3"
}

click() {  # click WINDOW X Y [BUTTON]
  at "$1" "$2" "$3"
  xdotool click "${4:-1}"
}

keys() { xdotool key --delay 40 "$@"; }

# Replaces the text of the input field whose left edge is at client x, y = 620.
type_into() {  # type_into WINDOW X TEXT
  click "$1" "$(($2 + 20))" 620
  keys ctrl+a
  xdotool type --delay 30 "$3"
}

inputs() {  # inputs WINDOW N LAMBDA D DIST STEP, then "Rechne und zeichne!"
  local w=$1
  type_into "$w" 48 "$2"
  type_into "$w" 208 "$3"
  type_into "$w" 384 "$4"
  type_into "$w" 600 "$5"
  type_into "$w" 816 "$6"
  click "$w" 240 664
  settle 2
}

# The window's left edge on the screen, for the crops of whole-screen shots.
origin() { xdotool getwindowgeometry "$1" | sed -n 's/ *Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p'; }

"$program" &
main=$(window_named 'Interferenzen von Kreiswellen')
xdotool windowfocus --sync "$main"
settle 2
shoot "$main" fenster-start

# The stored inputs: the grating of 4 sources.
click "$main" 240 664
settle 2
shoot "$main" gitter

# The plot's context menu, opened over the curve.
click "$main" 300 300 3
settle
read -r left top < <(origin "$main")
shoot_screen kontextmenue "480x462+$((left + 290))+$((top + 290))"
keys Escape
settle

# Lesson 1: two sources far from the screen; the marker on one maximum, the
# cursor moved to the next one.
inputs "$main" 2 0,5 100 5 0,1
click "$main" 80 300
keys shift+Right
settle
shoot "$main" zwei-quellen
keys ctrl+2
settle 2
shoot "$main" interferenzhyperbeln

# Lesson 2: the grating's principal maxima sharpen with the number of sources.
inputs "$main" 2 0,25 100 1 0,125
keys ctrl+f
inputs "$main" 4 0,25 100 1 0,125
keys ctrl+f
inputs "$main" 8 0,25 100 1 0,125
keys ctrl+g
settle
at "$main" 700 40
shoot "$main" gitter-schaerfer
keys ctrl+g ctrl+shift+f
settle

# Lesson 3: the slit with the envelope's minima marked; its maxima table.
keys ctrl+3
settle 2
keys ctrl+g
settle
shoot "$main" spalt-minima
keys ctrl+t
table=$(window_named 'Maxima-Tabelle')
settle
shoot "$table" maxima-tabelle
click "$table" 503 497
settle
xdotool windowfocus --sync "$main"
keys ctrl+g
settle

# The Wellenfeld window: the slit's phasors in the first minimum of the
# envelope (point 75 of the plot), then the mean amplitude of two sources.
keys ctrl+shift+w
field=$(window_named '^Wellenfeld$')
xdotool windowmove --sync "$field" 1300 0
settle 3
xdotool windowfocus --sync "$main"
at "$main" $((80 + 75)) 400
settle 2
shoot "$field" zeiger-spalt-minimum
keys ctrl+2
settle 4
shoot "$field" wellenfeld
xdotool windowclose "$field" 2>/dev/null || xdotool windowunmap "$field"
settle

# The decimal separator: the stored "0,25" under a locale with a point.
kill %1
wait %1 2>/dev/null || true
LANG=C.UTF-8 LC_ALL=C.UTF-8 "$program" &
main=$(window_named 'Interferenzen von Kreiswellen')
xdotool windowfocus --sync "$main"
settle 2
click "$main" 240 664
settle 2
box=$(xdotool search --sync --onlyvisible --name '^Kreiswellen$' | head -n 1)
shoot "$box" fehler-trennzeichen
