#!/usr/bin/env bash
# One help screenshot end to end: scripts/help-screenshots.sh makes the "overview" scene in German
# with the given program, then scene-image-check checks the picture's size and that it is not
# blank. The English fallback and the other languages are the script's own business; one language
# other than English shows that the driver's language check lets the right one through.
#
# Usage: tests/ui/scene-run/scene.sh PROGRAM IMAGE_CHECK
# Exit 0 on success, 77 when it cannot run here (a failure under CI=true), 1 on failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
program=$(realpath "${1:?usage: scene.sh PROGRAM IMAGE_CHECK}")
check=$(realpath "${2:?usage: scene.sh PROGRAM IMAGE_CHECK}")

output=$(mktemp -d /tmp/delver-scene.XXXXXX)
trap 'rm -rf "$output"' EXIT
status=0
"$root/scripts/help-screenshots.sh" --program "$program" --output "$output" --scenes overview \
    --languages de || status=$?
[[ $status -eq 77 ]] && exit 77
[[ $status -eq 0 ]] || { echo "FAILED: the screenshot script ended with status $status" >&2; exit 1; }
[[ -f "$output/overview-de.png" ]] || { echo "FAILED: no overview-de.png" >&2; exit 1; }
[[ $(find "$output" -name '*.png' | wc -l) -eq 1 ]] ||
    { echo "FAILED: pictures other than the one asked for" >&2; exit 1; }
"$check" "$output/overview-de.png" 1280 800 || { echo "FAILED: the picture" >&2; exit 1; }
