#!/usr/bin/env bash
# Builds Faunadrom with its tests and runs them all headless: once under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the knowledge file reader under libFuzzer for a bounded time,
# then the plain build (with the benchmarks compiled, not run).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/pakete.sh
installiere_fehlende "${BAUPAKETE[@]}" googletest libgtest-dev libbenchmark-dev clang libclang-rt-14-dev
export QT_QPA_PLATFORM=offscreen

echo "== Tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFAUNADROM_SANITIZE=ON
cmake --build build/asan
ctest --test-dir build/asan --output-on-failure

echo "== Fuzzing the knowledge file reader for ${FAUNADROM_FUZZ_SEKUNDEN:=60} s"
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DFAUNADROM_FUZZ=ON -DFAUNADROM_TESTS=OFF
cmake --build build/fuzz --target laden_fuzz
mkdir -p build/fuzz/korpus
if ! build/fuzz/tests/fuzz/laden_fuzz -max_total_time="$FAUNADROM_FUZZ_SEKUNDEN" -max_len=4096 \
    -print_final_stats=1 build/fuzz/korpus tests/fuzz/saat >build/fuzz/fuzz.log 2>&1; then
    tail -n 60 build/fuzz/fuzz.log
    echo "The fuzzer found a failing input; it is in the current folder as crash-*."
    exit 1
fi
grep -E '^(Done|stat::number_of_executed_units)' build/fuzz/fuzz.log

echo "== Tests"
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFAUNADROM_TESTS=ON \
    -DFAUNADROM_BENCH=ON
cmake --build build/test
ctest --test-dir build/test --output-on-failure
