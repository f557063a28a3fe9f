#!/usr/bin/env bash
# Checks that every tracked C++ file is laid out as .clang-format says; lists the ones that are not.
# Usage: scripts/format-check.sh   (exit status 1 when a file needs clang-format -i)
set -euo pipefail

cd "$(dirname "$0")/.."
format=${CLANG_FORMAT:-clang-format}
if ! command -v "$format" >/dev/null 2>&1; then
    echo "format-check: $format not found (scripts/deps.sh test installs it)" >&2
    exit 2
fi

# One clang-format per file, as many at once as there are processors: checked one after another,
# the 800 files took a minute and a half of CI's time.
export format
drifted=$(git ls-files -z -- '*.cpp' '*.h' |
    xargs -0 -r -n 1 -P "$(nproc)" sh -c \
        '"$format" --dry-run --Werror "$1" >/dev/null 2>&1 || printf "%s\n" "$1"' check |
    sort)

if [[ -n $drifted ]]; then
    echo "Not formatted (run clang-format -i on them):"
    printf '  %s\n' $drifted
    exit 1
fi
echo "format-check: every C++ file is formatted"
