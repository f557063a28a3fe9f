#!/usr/bin/env bash
# Installs what is missing (Debian packages, the simulated device's npm packages), then builds and
# runs every test:
#   1. the normal build and its ctest run,
#   2. a second build under AddressSanitizer and UndefinedBehaviorSanitizer and its ctest run,
#   3. every libFuzzer target, first over its kept regression inputs, then for a short bounded run.
# FUZZ_SECONDS sets the length of each fuzz run (default 20).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
"$root/scripts/deps.sh" test
"$root/scripts/peer-setup.sh"

step() { printf '\n=== %s ===\n' "$*"; }

step "normal build"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build" -j "$jobs"
step "normal tests"
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"

step "sanitizer build (ASan + UBSan)"
cmake -S "$root" -B "$root/build-sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDELVER_SANITIZE=ON -DDELVER_BENCH=OFF
cmake --build "$root/build-sanitize" -j "$jobs"
step "sanitizer tests"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$root/build-sanitize" --output-on-failure -j "$jobs"

step "fuzz build (clang, libFuzzer + ASan + UBSan)"
CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DDELVER_FUZZ=ON -DDELVER_SANITIZE=ON
cmake --build "$root/build-fuzz" -j "$jobs"
step "fuzz runs"
"$root/scripts/fuzz.sh" "$root/build-fuzz" "${FUZZ_SECONDS:-20}"
