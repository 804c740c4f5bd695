#!/usr/bin/env bash
# Builds Faunadrom with its tests and runs them all headless: checks the formatting, runs the
# suite under AddressSanitizer and UndefinedBehaviorSanitizer, the knowledge file reader under
# libFuzzer for a million runs, then builds the plain program (with the benchmarks compiled, not
# run), checks it with clang-tidy, packs and checks the Debian package, and runs the suite. The
# desktop tests start their own X server, window manager and buses, so no display is needed.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/pakete.sh
installiere_fehlende "${BAUPAKETE[@]}" googletest libgtest-dev libbenchmark-dev clang \
    libclang-rt-14-dev clang-format clang-tidy desktop-file-utils dpkg-dev file \
    xvfb openbox xdotool x11-utils dbus at-spi2-core python3 python3-pyatspi imagemagick \
    lintian appstream
export QT_QPA_PLATFORM=offscreen

echo "== Formatting"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

echo "== Tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFAUNADROM_SANITIZE=ON
cmake --build build/asan
ctest --test-dir build/asan --output-on-failure

echo "== Fuzzing the knowledge file reader for ${FAUNADROM_FUZZ_LAEUFE:=1000000} runs"
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DFAUNADROM_FUZZ=ON -DFAUNADROM_TESTS=OFF
cmake --build build/fuzz --target laden_fuzz
mkdir -p build/fuzz/korpus
if ! build/fuzz/tests/fuzz/laden_fuzz -runs="$FAUNADROM_FUZZ_LAEUFE" -max_len=4096 \
    -print_final_stats=1 build/fuzz/korpus tests/fuzz/saat >build/fuzz/fuzz.log 2>&1; then
    tail -n 60 build/fuzz/fuzz.log
    echo "The fuzzer found a failing input; it is in the current folder as crash-*."
    exit 1
fi
grep -E '^(Done|stat::number_of_executed_units)' build/fuzz/fuzz.log

echo "== Build"
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFAUNADROM_TESTS=ON \
    -DFAUNADROM_BENCH=ON
cmake --build build/test

echo "== clang-tidy"
run-clang-tidy -quiet -p build/test "$(pwd)/(tree|dialog|picture|app|daten)/.*\.cpp$" >build/test/tidy.log 2>&1 ||
    { grep -E 'warning:|error:' build/test/tidy.log; exit 1; }

echo "== Debian package"
(cd build/test && cpack -G DEB)
paket=$(ls build/test/faunadrom_*.deb)
dpkg-deb --info "$paket"
dpkg-deb --contents "$paket"
# Any error or warning fails, and so does any hint of the desktop entry's check.
lintian --fail-on warning,error "$paket"
appstreamcli validate --no-net --strict app/desktop/de.faunadrom.Faunadrom.metainfo.xml
hinweise=$(desktop-file-validate app/desktop/de.faunadrom.Faunadrom.desktop 2>&1)
[ -z "$hinweise" ] || { echo "$hinweise"; exit 1; }

echo "== Tests"
ctest --test-dir build/test --output-on-failure
