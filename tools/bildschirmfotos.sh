#!/usr/bin/env bash
# Makes the README's screenshots: plays Faunadrom under a virtual X server and photographs its
# windows. Re-run it after changing what the windows show: bash tools/bildschirmfotos.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/pakete.sh
installiere_fehlende "${BAUPAKETE[@]}" xvfb xauth xdotool imagemagick

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DFAUNADROM_TESTS=OFF
cmake --build build/release
mkdir -p doc/bilder

if [ -z "${FAUNADROM_IM_XVFB:-}" ]; then
    FAUNADROM_IM_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0"
fi

build/release/app/faunadrom &
programm=$!
trap 'kill $programm 2>/dev/null || true' EXIT
warte() { sleep "${1:-0.5}"; }
warte 2
haupt=$(xdotool search --sync --name "Expertensystem Faunadrom")
foto() { import -window "$1" "doc/bilder/$2.png"; }
# With no window manager the keyboard goes to the window under the pointer.
xdotool mousemove --window "$haupt" 300 340 click 1
# Places inside the main window, which opens centred on the 1024 x 768 screen.
klicke() { xdotool mousemove --window "$haupt" "$1" "$2" click "${3:-1}"; warte 0.3; }
ja() { klicke 258 85; xdotool key Return; warte; }
nein() { klicke 306 85; xdotool key Return; warte; }
tippe() { xdotool key ctrl+a; xdotool type --delay 20 "$1"; }
raten() { klicke 93 12; }
lerne() { tippe "$1"; xdotool key Tab; tippe "$2"; xdotool key Return; warte; }

foto "$haupt" hauptfenster-start

# The starter knowledge, opened as a user would.
xdotool key alt+d; warte; xdotool key f; warte 1
tippe "$(pwd)/build/release/daten/tiere.dat"; warte
xdotool key Escape; xdotool key Return; warte 1 # Escape closes the name completion

raten; ja
foto "$haupt" hauptfenster-frage

# A small furry pet that is not in the starter knowledge.
nein; nein; ja; nein; nein; nein; nein; nein
tippe "Chinchilla"; xdotool key Tab; tippe "Hat es ein sehr dichtes, weiches Fell"
warte
foto "$haupt" hauptfenster-lernen
xdotool key Return; warte

# A small tree, so that the picture stays readable.
xdotool key alt+d; warte; xdotool key n; warte
raten; nein; lerne "Hund" "Bellt es"
raten; nein; nein; lerne "Forelle" "Lebt es im Wasser"
raten; nein; ja; nein; lerne "Frosch" "Kann es quaken"
raten; ja; nein; lerne "Dackel" "Hat es kurze Beine"
xdotool mousemove --window "$haupt" 45 149 click --repeat 2 --delay 80 1; warte 1
foto "$(xdotool search --sync --name "^Wissenstruktur$")" wissenstruktur
echo "Screenshots in doc/bilder"
