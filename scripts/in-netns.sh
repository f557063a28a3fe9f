#!/usr/bin/env bash
# Runs a command in a network namespace of its own that has only the loopback interface (brought
# up first), so that nothing it does can reach the machine's own network.
# Usage: scripts/in-netns.sh COMMAND [ARGS...]
# When no namespace can be made (not root, no user namespaces), it prints why and exits 77, which
# ctest counts as skipped; under CI=true that is a failure (exit 1) instead.
set -euo pipefail

if [[ $# -lt 1 ]]; then
    echo "usage: $0 COMMAND [ARGS...]" >&2
    exit 2
fi

# A root user gets a plain network namespace; anyone else may still get one inside a user
# namespace of their own, where they are root.
unshare_cmd=()
if unshare --net true 2>/dev/null; then
    unshare_cmd=(unshare --net)
elif unshare --user --map-root-user --net true 2>/dev/null; then
    unshare_cmd=(unshare --user --map-root-user --net)
else
    echo "SKIPPED: cannot create a network namespace (run as root): $*" >&2
    if [[ "${CI:-}" == "true" ]]; then
        exit 1
    fi
    exit 77
fi

exec "${unshare_cmd[@]}" sh -c 'ip link set lo up && exec "$@"' sh "$@"
