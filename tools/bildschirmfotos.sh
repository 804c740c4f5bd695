#!/usr/bin/env bash
# Makes the README's screenshots: builds Faunadrom, plays it on a private desktop and photographs
# its windows. Re-run it after changing what the windows show: bash tools/bildschirmfotos.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/pakete.sh
installiere_fehlende "${BAUPAKETE[@]}" xvfb openbox xdotool x11-utils dbus at-spi2-core \
    python3 python3-pyatspi imagemagick

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DFAUNADROM_TESTS=OFF
cmake --build build/release
/usr/bin/python3 tools/bildschirmfotos.py build/release/app/faunadrom \
    build/release/daten/tiere.dat doc/bilder
