#!/usr/bin/env bash
# Installs what is missing, builds BACnet Delver and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" build
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDELVER_TESTS=OFF -DDELVER_BENCH=OFF
cmake --build "$root/build"
app="$root/build/ui/bacnet-delver"
if [[ -x "$app" ]]; then
    exec "$app" "$@"
fi
echo "Built the libraries. The application window comes in a later step of development."
