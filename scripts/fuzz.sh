#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build: its kept regression inputs once, then a bounded run.
# Usage: scripts/fuzz.sh <build-dir> <seconds>
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1
seconds=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run_one() {
    local exe=$1 name=${1##*/fuzz_}
    local regressions="$root/fuzz/regressions/$name" corpus="$work/$name"
    mkdir -p "$corpus"
    if compgen -G "$regressions/*" >/dev/null; then
        "$exe" -runs=0 "$regressions"/* >"$work/$name.regress.log" 2>&1 ||
            { cat "$work/$name.regress.log"; echo "FAIL fuzz_$name (regression input)"; return 1; }
    fi
    local seeds=()
    [[ -d "$root/fuzz/corpus/$name" ]] && seeds=("$root/fuzz/corpus/$name")
    # Wire-form tokens for the targets that have a dictionary in fuzz/dictionaries/.
    local dict=()
    [[ -f "$root/fuzz/dictionaries/$name.dict" ]] && dict=("-dict=$root/fuzz/dictionaries/$name.dict")
    if "$exe" "${dict[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 \
        -detect_leaks=1 -artifact_prefix="$work/$name-" "$corpus" "${seeds[@]}" >"$work/$name.log" 2>&1; then
        echo "ok   fuzz_$name ($(grep -o 'Done [0-9]* runs.*' "$work/$name.log" | head -1))"
    else
        tail -n 40 "$work/$name.log"
        echo "FAIL fuzz_$name: crash input kept in $root/fuzz/failures/"
        mkdir -p "$root/fuzz/failures"
        cp "$work/$name"-* "$root/fuzz/failures/" 2>/dev/null || true
        return 1
    fi
}
export -f run_one
export root work seconds

targets=$(find "$build/fuzz" -maxdepth 1 -type f -name 'fuzz_*' -perm -u+x | sort)
[[ -n "$targets" ]] || { echo "no fuzz targets built"; exit 1; }
count=$(wc -w <<<"$targets")
failed=0
printf '%s\n' $targets | xargs -P "$(nproc)" -I{} bash -c 'run_one {}' || failed=1
if [[ $failed -eq 0 ]]; then
    echo "fuzz: $count passed, 0 failed"
else
    echo "fuzz: some targets failed"
fi
exit $failed
