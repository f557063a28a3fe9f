#!/usr/bin/env bash
# Installs what is missing (Debian packages, the simulated device's npm packages), then builds and
# runs every test, in phases:
#   deps        scripts/deps.sh test and scripts/peer-setup.sh
#   format      scripts/format-check.sh: every C++ file laid out as .clang-format says
#   build       one build of everything (libraries, tests, benchmarks) under AddressSanitizer and
#               UndefinedBehaviorSanitizer, in build-sanitize/
#   tests       every ctest suite of that build side by side (ctest -j), the socket suites in
#               network namespaces of their own; each benchmark runs once, briefly, as a test
#   fuzz build  the libFuzzer targets with clang, in build-fuzz/
#   fuzz        scripts/fuzz.sh: kept inputs replayed, then fuzz runs sharing FUZZ_BUDGET seconds
#               (default 240; FUZZ_SECONDS sets each run's length instead)
# A failed phase does not stop the later ones (a failed build skips its tests). At the end: the
# time of each phase, then one closing line "N passed, N failed".
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

names=()
times=()
results=()
failures=0

# Runs a phase, records its time and its outcome.
phase() {
    local name=$1 start status
    shift
    printf '\n=== %s ===\n' "$name"
    start=$(date +%s)
    "$@"
    status=$?
    names+=("$name")
    times+=($(($(date +%s) - start)))
    if [[ $status -eq 0 ]]; then
        results+=(ok)
    else
        results+=(FAILED)
        failures=$((failures + 1))
    fi
    return $status
}

skip() {
    names+=("$1")
    times+=(0)
    results+=("skipped ($2)")
}

deps() {
    "$root/scripts/deps.sh" test && "$root/scripts/peer-setup.sh"
}

build_sanitize() {
    # Line tables only (-g1): the sanitizers' reports still name file and line, for a sixth less
    # compile time than full debug information. Compressed (-gz): the folder must fit on a small
    # CI disk.
    cmake -S "$root" -B "$root/build-sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_CXX_FLAGS_DEBUG="-g1 -gz" -DDELVER_SANITIZE=ON -DDELVER_TESTS=ON -DDELVER_BENCH=ON &&
        cmake --build "$root/build-sanitize" -j "$jobs"
}

run_tests() {
    # The socket suites are the longest single tests: ctest starts them first (COST).
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        ctest --test-dir "$root/build-sanitize" --output-on-failure -j "$jobs" 2>&1 |
        tee "$logs/ctest.log"
    return "${PIPESTATUS[0]}"
}

build_fuzz() {
    CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DDELVER_FUZZ=ON -DDELVER_SANITIZE=ON &&
        cmake --build "$root/build-fuzz" -j "$jobs"
}

run_fuzz() {
    "$root/scripts/fuzz.sh" "$root/build-fuzz" ${FUZZ_SECONDS:+"$FUZZ_SECONDS"} 2>&1 |
        tee "$logs/fuzz.log"
    return "${PIPESTATUS[0]}"
}

total_start=$(date +%s)
phase deps deps
phase format "$root/scripts/format-check.sh"
if phase build build_sanitize; then
    phase tests run_tests
else
    skip tests "build failed"
fi
if phase "fuzz build" build_fuzz; then
    phase fuzz run_fuzz
else
    skip fuzz "build failed"
fi
total=$(($(date +%s) - total_start))

# Tests and fuzz targets that passed and failed, from ctest's and fuzz.sh's summary lines.
passed=0
failed=0
if summary=$(grep -E '[0-9]+ tests failed out of [0-9]+' "$logs/ctest.log" 2>/dev/null); then
    out_of=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$summary")
    not_ok=$(sed -E 's/.* ([0-9]+) tests failed.*/\1/' <<<"$summary")
    passed=$((passed + out_of - not_ok))
    failed=$((failed + not_ok))
fi
if summary=$(grep -E '^fuzz: [0-9]+ passed, [0-9]+ failed' "$logs/fuzz.log" 2>/dev/null); then
    passed=$((passed + $(sed -E 's/^fuzz: ([0-9]+) passed.*/\1/' <<<"$summary")))
    failed=$((failed + $(sed -E 's/.* ([0-9]+) failed.*/\1/' <<<"$summary")))
fi
# A phase that failed without a failing test (a build, a missing package) counts as one failure.
if [[ $failures -gt 0 && $failed -eq 0 ]]; then
    failed=$failures
fi

printf '\n=== time of each phase (%s processors) ===\n' "$jobs"
for i in "${!names[@]}"; do
    printf '%-12s %5d s  %s\n' "${names[$i]}" "${times[$i]}" "${results[$i]}"
done
printf '%-12s %5d s  (%d min %d s)\n' total "$total" $((total / 60)) $((total % 60))
echo "$passed passed, $failed failed"
[[ $failures -eq 0 ]]
