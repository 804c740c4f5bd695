#!/usr/bin/env bash
# Builds Faunadrom and starts it; arguments go to the program, e.g. a knowledge file:
#   bash tools/start.sh build/release/daten/tiere.dat
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/pakete.sh
installiere_fehlende "${BAUPAKETE[@]}"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DFAUNADROM_TESTS=OFF
cmake --build build/release
exec build/release/app/faunadrom "$@"
