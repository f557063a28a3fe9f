#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build: first its kept regression inputs (fuzz/regressions/<name>/)
# and seeds (fuzz/corpus/<name>/) once each, then a bounded fuzz run, as many targets side by side
# as there are processors.
# Usage: scripts/fuzz.sh <build-dir> [seconds]
#   seconds: the length of each target's fuzz run. Without it (or FUZZ_SECONDS), the runs share a
#   budget of FUZZ_BUDGET seconds of wall-clock time (default 240): the targets run in rounds of
#   as many as there are processors, each run lasting budget / rounds less 3 s of start and
#   replay, at least 10 s.
# Fails when a regression folder has no target of its name in the build, so kept inputs can never
# be skipped silently.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?usage: scripts/fuzz.sh <build-dir> [seconds]}
jobs=$(nproc)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

targets=$(find "$build/fuzz" -maxdepth 1 -type f -name 'fuzz_*' -perm -u+x 2>/dev/null | sort)
[[ -n "$targets" ]] || { echo "FAIL: no fuzz targets built in $build/fuzz"; exit 1; }
count=$(wc -w <<<"$targets")

orphans=()
for folder in "$root"/fuzz/regressions/*/; do
    name=$(basename "$folder")
    [[ -x "$build/fuzz/fuzz_$name" ]] || orphans+=("$name")
done
if [[ ${#orphans[@]} -gt 0 ]]; then
    echo "FAIL: fuzz/regressions/ keeps inputs for targets that were not built: ${orphans[*]}"
    echo "      (a target was renamed or dropped: move or remove its kept inputs)"
    exit 1
fi

seconds=${2:-${FUZZ_SECONDS:-}}
if [[ -z "$seconds" ]]; then
    budget=${FUZZ_BUDGET:-240}
    rounds=$(((count + jobs - 1) / jobs))
    seconds=$((budget / rounds - 3))
    ((seconds >= 10)) || seconds=10
fi
echo "fuzz: $count targets, $seconds s each, $jobs side by side"

run_one() {
    local exe=$1 name=${1##*/fuzz_}
    local regressions="$root/fuzz/regressions/$name" seeds="$root/fuzz/corpus/$name"
    local corpus="$work/$name" kept=()
    mkdir -p "$corpus"
    compgen -G "$regressions/*" >/dev/null && kept+=("$regressions"/*)
    compgen -G "$seeds/*" >/dev/null && kept+=("$seeds"/*)
    if [[ ${#kept[@]} -eq 0 ]]; then
        echo "FAIL fuzz_$name: no regression inputs or seeds to replay (add fuzz/regressions/$name/)"
        return 1
    fi
    if ! "$exe" -runs=0 -rss_limit_mb=2048 -malloc_limit_mb=512 "${kept[@]}" \
        >"$work/$name.regress.log" 2>&1; then
        tail -n 40 "$work/$name.regress.log"
        echo "FAIL fuzz_$name: a kept input fails again"
        return 1
    fi
    local seed_dirs=()
    [[ -d "$seeds" ]] && seed_dirs=("$seeds")
    # Wire-form tokens for the targets that have a dictionary in fuzz/dictionaries/.
    local dict=()
    [[ -f "$root/fuzz/dictionaries/$name.dict" ]] && dict=("-dict=$root/fuzz/dictionaries/$name.dict")
    if "$exe" "${dict[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 \
        -detect_leaks=1 -artifact_prefix="$work/$name-" "$corpus" "${seed_dirs[@]}" \
        >"$work/$name.log" 2>&1; then
        echo "ok   fuzz_$name (${#kept[@]} kept inputs; $(grep -o 'Done [0-9]* runs.*' "$work/$name.log" | head -1))"
    else
        tail -n 40 "$work/$name.log"
        echo "FAIL fuzz_$name: crash input kept in $root/fuzz/failures/ (mend it, then move it to fuzz/regressions/$name/)"
        mkdir -p "$root/fuzz/failures"
        cp "$work/$name"-* "$root/fuzz/failures/" 2>/dev/null || true
        return 1
    fi
}
export -f run_one
export root work seconds

printf '%s\n' $targets | xargs -P "$jobs" -I{} bash -c 'run_one {}' >"$work/results" || true
cat "$work/results"
passed=$(grep -c '^ok ' "$work/results" || true)
failed=$((count - passed))
echo "fuzz: $passed passed, $failed failed"
[[ $failed -eq 0 ]]
