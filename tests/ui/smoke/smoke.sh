#!/usr/bin/env bash
# Smoke test of the real program: in a lab network with the npm peer device, under Xvfb, the
# program presses Start, waits until the peer's name shows in its window, saves the window as a
# PNG and quits; the test then checks the exit status, the report and the picture.
#
# Usage: tests/ui/smoke/smoke.sh PROGRAM [OUTPUT_FOLDER]
#   PROGRAM is bacnet-delver-smoke (the program built with the smoke driver). The window picture
#   and the report stay in OUTPUT_FOLDER (default: a temporary folder, removed afterwards).
# Exit 0 on success, 77 when it cannot run here (no root, Xvfb, xauth or peer packages; a failure
# under CI=true), 1 on failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
program=$(realpath "${1:?usage: smoke.sh PROGRAM [OUTPUT_FOLDER]}")

# shellcheck source=scripts/xvfb-lab-checks.sh
source "$root/scripts/xvfb-lab-checks.sh"

if [[ -z "${DELVER_LAB:-}" ]]; then
    require_xvfb_lab
    # Again, inside a lab of its own: the program in member "app", the peer in member "peer".
    exec "$root/scripts/netns-lab.sh" run --members "app peer" "$0" "$@"
fi

work=$(mktemp -d /tmp/delver-smoke.XXXXXX)
output=${2:-$work/output}
mkdir -p "$output"
peer_pid=""
xvfb_pid=""
cleanup() {
    [[ -n "$peer_pid" ]] && kill "$peer_pid" 2>/dev/null && wait "$peer_pid" 2>/dev/null
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAILED: $*" >&2
    [[ -f "$output/report.txt" ]] && sed 's/^/  report: /' "$output/report.txt" >&2
    [[ -f "$work/program.log" ]] && tail -n 30 "$work/program.log" | sed 's/^/  program: /' >&2
    exit 1
}

# The peer device, in its own member of the lab.
device_name="Smoke Peer 4711"
ip netns exec "$DELVER_LAB_PEER_NS" node "$root/tests/peer/device.js" --instance 4711 \
    --name "$device_name" --broadcast "$DELVER_LAB_BROADCAST" >"$work/peer.out" 2>"$work/peer.err" &
peer_pid=$!
for _ in $(seq 1 300); do
    grep -q '"ready":true' "$work/peer.out" 2>/dev/null && break
    kill -0 "$peer_pid" 2>/dev/null || fail "the peer device did not start: $(cat "$work/peer.err")"
    sleep 0.1
done
grep -q '"ready":true' "$work/peer.out" || fail "the peer device did not become ready"

# A private X server on a free display, with a cookie of its own.
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
export XAUTHORITY="$work/xauthority"
touch "$XAUTHORITY"
exec 3>"$work/display"
Xvfb -displayfd 3 -nolisten tcp -auth "$XAUTHORITY" -screen 0 1600x1000x24 2>"$work/xvfb.err" &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 1 100); do
    [[ -s "$work/display" ]] && break
    sleep 0.1
done
[[ -s "$work/display" ]] || fail "Xvfb did not start: $(cat "$work/xvfb.err")"
export DISPLAY=":$(head -n1 "$work/display")"
xauth -q add "$DISPLAY" . "$cookie"

mkdir -p "$work/config"
status=0
# Under the sanitizer build, leaks of the desktop's own libraries are not the program's.
env QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work" \
    LSAN_OPTIONS="suppressions=$root/tests/ui/smoke/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
    DELVER_SMOKE_DIR="$output" DELVER_SMOKE_DEVICE="$device_name" \
    DELVER_SMOKE_TIMEOUT_MS="${DELVER_SMOKE_TIMEOUT_MS:-90000}" \
    timeout 300 "$program" >"$work/program.log" 2>&1 || status=$?

[[ $status -eq 0 ]] || fail "the program ended with status $status"
[[ -f "$output/report.txt" ]] || fail "no report"
grep -qx "found=yes" "$output/report.txt" || fail "the device's name never showed"
grep -qx "running=yes" "$output/report.txt" || fail "the model was not running"
[[ -s "$output/window.png" ]] || fail "no window picture"
colours=$(sed -n 's/^colours=//p' "$output/report.txt")
[[ "${colours:-0}" -ge 16 ]] || fail "the window looks blank ($colours colours)"
read -r width height < <(sed -n 's/^size=\([0-9]*\)x\([0-9]*\)$/\1 \2/p' "$output/report.txt")
[[ "${width:-0}" -ge 1100 && "${height:-0}" -ge 560 ]] || fail "the window is ${width}x${height}"
echo "smoke: the window showed \"$device_name\" ($colours colours, ${width}x${height}); exit 0"
