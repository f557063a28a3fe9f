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

drifted=()
while IFS= read -r -d '' file; do
    if ! "$format" --dry-run --Werror "$file" >/dev/null 2>&1; then
        drifted+=("$file")
    fi
done < <(git ls-files -z -- '*.cpp' '*.h')

if [[ ${#drifted[@]} -gt 0 ]]; then
    echo "Not formatted (run clang-format -i on them):"
    printf '  %s\n' "${drifted[@]}"
    exit 1
fi
echo "format-check: every C++ file is formatted"
