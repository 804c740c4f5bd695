#!/usr/bin/env bash
# Builds Faunadrom with its tests and runs them all headless: checks the formatting, runs the
# suite under AddressSanitizer and UndefinedBehaviorSanitizer, the knowledge file reader under
# libFuzzer for a million runs and its reading ahead for 200,000, then builds the plain program
# (with the benchmarks compiled, not run), checks it with clang-tidy, packs and checks the Debian
# package, and runs the suite. The desktop tests start their own X server, window manager and
# buses, so no display is needed.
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

echo "== Fuzzing the knowledge file reader for ${FAUNADROM_FUZZ_LAEUFE:=1000000} runs, its reading" \
    "ahead for ${FAUNADROM_VORLESEN_LAEUFE:=200000}"
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DFAUNADROM_FUZZ=ON -DFAUNADROM_TESTS=OFF
cmake --build build/fuzz --target laden_fuzz vorlesen_fuzz
mkdir -p build/fuzz/korpus build/fuzz/korpus-vorlesen
# name, runs, corpus folders: the first takes what the fuzzer finds.
fuzze() {
    if ! "build/fuzz/tests/fuzz/$1_fuzz" -runs="$2" -max_len=4096 -print_final_stats=1 \
        "${@:3}" >"build/fuzz/$1.log" 2>&1; then
        tail -n 60 "build/fuzz/$1.log"
        echo "The fuzzer found a failing input; it is in the current folder as crash-*."
        exit 1
    fi
    grep -E '^(Done|stat::number_of_executed_units|Read ahead)' "build/fuzz/$1.log"
}
fuzze laden "$FAUNADROM_FUZZ_LAEUFE" build/fuzz/korpus tests/fuzz/saat
# Small inputs are read ahead in small pieces, starting from what the reader's corpus covers;
# every input but an empty one takes that way.
fuzze vorlesen "$FAUNADROM_VORLESEN_LAEUFE" build/fuzz/korpus-vorlesen build/fuzz/korpus \
    tests/fuzz/saat
grep -qE '^Read ahead on a thread of its own: [1-9]' build/fuzz/vorlesen.log ||
    { echo "No input was read ahead."; exit 1; }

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
