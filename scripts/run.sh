#!/usr/bin/env bash
# Installs what is missing, builds BACnet Delver and starts it (arguments go to the program).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" build
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDELVER_TESTS=OFF -DDELVER_BENCH=OFF
cmake --build "$root/build" --target bacnet-delver
exec "$root/build/ui/bacnet-delver" "$@"
