#!/usr/bin/env bash
# Runs a command in a mount namespace of its own with a small, empty tmpfs mounted for it, whose
# path is in DELVER_SMALL_DISK: for tests of what a full disk does to saving. Nobody outside the
# namespace sees the mount, and it goes when the command ends.
# Usage: scripts/with-small-disk.sh COMMAND [ARGS...]   (DELVER_SMALL_DISK_SIZE, default 256k)
# When no namespace can be made (not root, no user namespaces), it prints why and exits 77, which
# ctest counts as skipped; under CI=true that is a failure (exit 1) instead.
set -euo pipefail

if [[ $# -lt 1 ]]; then
    echo "usage: $0 COMMAND [ARGS...]" >&2
    exit 2
fi

unshare_cmd=()
if unshare --mount --propagation private true 2>/dev/null; then
    unshare_cmd=(unshare --mount --propagation private)
elif unshare --user --map-root-user --mount --propagation private true 2>/dev/null; then
    unshare_cmd=(unshare --user --map-root-user --mount --propagation private)
else
    echo "SKIPPED: cannot create a mount namespace (run as root): $*" >&2
    if [[ "${CI:-}" == "true" ]]; then
        exit 1
    fi
    exit 77
fi

size=${DELVER_SMALL_DISK_SIZE:-256k}
exec "${unshare_cmd[@]}" bash -c '
    set -eu
    disk=$(mktemp -d "${TMPDIR:-/tmp}/delver-small-disk.XXXXXX")
    trap "umount \"\$disk\" 2>/dev/null || true; rmdir \"\$disk\"" EXIT
    mount -t tmpfs -o "size=$0,mode=0700" tmpfs "$disk"
    DELVER_SMALL_DISK="$disk" "$@"
' "$size" "$@"
