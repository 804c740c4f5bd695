#!/usr/bin/env bash
# Builds Faunadrom with its tests and runs them all headless.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/pakete.sh
installiere_fehlende "${BAUPAKETE[@]}" googletest libgtest-dev
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFAUNADROM_TESTS=ON
cmake --build build/test
ctest --test-dir build/test --output-on-failure
