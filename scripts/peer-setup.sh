#!/usr/bin/env bash
# Installs the packages of the simulated BACnet device (tests/peer) exactly as package-lock.json
# pins them, from the npm registry; does nothing when they are already in place.
set -euo pipefail
peer=$(cd "$(dirname "$0")/../tests/peer" && pwd)
stamp="$peer/node_modules/.package-lock.json"
if [[ -f "$stamp" && "$stamp" -nt "$peer/package-lock.json" ]]; then
    exit 0
fi
if ! command -v npm >/dev/null; then
    echo "peer-setup: npm is missing (scripts/deps.sh test installs it)" >&2
    exit 1
fi
cd "$peer"
npm ci --no-audit --no-fund --loglevel=error
