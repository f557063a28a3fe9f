#!/usr/bin/env bash
# Makes the help's screenshots from the real program: in a lab network with two simulated
# devices (the npm peer, tests/peer/device.js, with the sites in scripts/help-screenshots/), under
# Xvfb, the program built with the scene driver (ui/drivers/SceneHook.h) brings its window into each
# scene in each language and saves it as <scene>-<language>.png, the names the help looks up.
#
# Usage: scripts/help-screenshots.sh [options]
#   --program PATH      bacnet-delver-smoke to use (default: build it in --build)
#   --build DIR         where to build it (default: build/help-screenshots)
#   --jobs N            build jobs at once (default: the number of processors)
#   --output DIR        where the pictures go (default: assets/Corvane_Assets.bundle/HelpScreenshots)
#   --scenes "A B"      scenes of scripts/help-screenshots/ (default: "overview graph")
#   --languages "A B"   language codes (default: "en nl de fr es")
#   --timeout SECONDS   longest one scene may take, start to exit (default: the scene's own time
#                       plus 60 s)
# Needs root (network namespaces), Xvfb, xauth, Node.js and the peer's packages
# (scripts/peer-setup.sh). Exit 0 when every picture was made, 77 when it cannot run here (a
# failure under CI=true), 1 when a scene failed, 2 on bad arguments.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
scenes_dir="$root/scripts/help-screenshots"

program=""
build="$root/build/help-screenshots"
output="$root/assets/Corvane_Assets.bundle/HelpScreenshots"
scenes="overview graph"
languages="en nl de fr es"
scene_timeout=""
jobs=$(nproc)

usage() {
    sed -n '7,15p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}
while [[ $# -gt 0 ]]; do
    case "$1" in
        --program) program=$(realpath "${2:?--program needs a path}"); shift 2 ;;
        --build) build=$(realpath -m "${2:?--build needs a folder}"); shift 2 ;;
        --output) output=$(realpath -m "${2:?--output needs a folder}"); shift 2 ;;
        --scenes) scenes=${2:?--scenes needs names}; shift 2 ;;
        --languages) languages=${2:?--languages needs codes}; shift 2 ;;
        --timeout) scene_timeout=${2:?--timeout needs seconds}; shift 2 ;;
        --jobs) jobs=${2:?--jobs needs a number}; shift 2 ;;
        -h | --help) usage ;;
        *) echo "help-screenshots: unknown option $1" >&2; usage ;;
    esac
done
for scene in $scenes; do
    [[ -f "$scenes_dir/$scene.json" ]] || { echo "help-screenshots: no scene $scene" >&2; exit 2; }
done
for code in $languages; do
    [[ "$code" =~ ^(en|nl|de|fr|es)$ ]] || { echo "help-screenshots: no language $code" >&2; exit 2; }
done
[[ -z "$scene_timeout" || "$scene_timeout" =~ ^[1-9][0-9]*$ ]] ||
    { echo "help-screenshots: --timeout needs whole seconds" >&2; exit 2; }

# shellcheck source=scripts/xvfb-lab-checks.sh
source "$root/scripts/xvfb-lab-checks.sh"

if [[ -z "${DELVER_LAB:-}" ]]; then
    require_xvfb_lab
    if [[ -z "$program" ]]; then
        echo "help-screenshots: building bacnet-delver-smoke in $build" >&2
        cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDELVER_TESTS=ON \
            -DDELVER_SANITIZE=OFF >/dev/null
        cmake --build "$build" --target bacnet-delver-smoke --parallel "$jobs" >/dev/null
        program="$build/ui/bacnet-delver-smoke"
    fi
    [[ -x "$program" ]] || { echo "help-screenshots: no program at $program" >&2; exit 2; }
    mkdir -p "$output"
    # Again, inside a lab of its own: the program in member "app", the devices in the others.
    exec "$root/scripts/netns-lab.sh" run --members "app office ahu" "$0" --program "$program" \
        --output "$output" --scenes "$scenes" --languages "$languages" \
        ${scene_timeout:+--timeout "$scene_timeout"}
fi

work=$(mktemp -d /tmp/delver-screenshots.XXXXXX)
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "help-screenshots: FAILED: $*" >&2
    exit 1
}

# The two devices, each in its own member of the lab.
start_device() {
    local namespace=$1 instance=$2 site=$3 name=$4
    ip netns exec "$namespace" node "$root/tests/peer/device.js" --instance "$instance" \
        --objects "$scenes_dir/$site" --broadcast "$DELVER_LAB_BROADCAST" \
        >"$work/$name.out" 2>"$work/$name.err" &
    pids+=($!)
    local pid=$!
    for _ in $(seq 1 300); do
        grep -q '"ready":true' "$work/$name.out" 2>/dev/null && return 0
        kill -0 "$pid" 2>/dev/null || fail "the device $name did not start: $(cat "$work/$name.err")"
        sleep 0.1
    done
    fail "the device $name did not become ready"
}
start_device "$DELVER_LAB_OFFICE_NS" 3003 office.json office
start_device "$DELVER_LAB_AHU_NS" 1101 air-handling.json ahu

# A private X server on a free display, with a cookie of its own, larger than any scene.
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
export XAUTHORITY="$work/xauthority"
touch "$XAUTHORITY"
exec 3>"$work/display"
Xvfb -displayfd 3 -nolisten tcp -auth "$XAUTHORITY" -screen 0 1920x1200x24 2>"$work/xvfb.err" &
pids+=($!)
exec 3>&-
for _ in $(seq 1 100); do
    [[ -s "$work/display" ]] && break
    sleep 0.1
done
[[ -s "$work/display" ]] || fail "Xvfb did not start: $(cat "$work/xvfb.err")"
export DISPLAY=":$(head -n1 "$work/display")"
xauth -q add "$DISPLAY" . "$cookie"

made=0
for scene in $scenes; do
    for code in $languages; do
        picture="$output/$scene-$code.png"
        description="$work/$scene-$code.json"
        sed -e "s|@OUTPUT@|$work/$scene-$code.png|" -e "s|@LANGUAGE@|$code|" \
            "$scenes_dir/$scene.json" >"$description"
        limit=$scene_timeout
        if [[ -z "$limit" ]]; then
            limit=$(sed -n 's/.*"timeoutMs": *\([0-9]*\).*/\1/p' "$description")
            limit=$(((${limit:-60000} + 999) / 1000 + 60))
        fi
        # A settings home of its own per scene: nothing one scene chose carries into the next.
        home="$work/config-$scene-$code"
        mkdir -p "$home"
        echo "help-screenshots: $scene in $code (at most ${limit} s)" >&2
        status=0
        env QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$home" XDG_RUNTIME_DIR="$work" \
            LANGUAGE="$code" LC_ALL=C.UTF-8 \
            LSAN_OPTIONS="suppressions=$root/tests/ui/smoke/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
            DELVER_SCENE="$description" \
            timeout "$limit" "$program" >"$work/$scene-$code.log" 2>&1 || status=$?
        if [[ $status -ne 0 ]]; then
            tail -n 20 "$work/$scene-$code.log" | sed 's/^/  program: /' >&2
            case $status in
                124) fail "$scene in $code took longer than $limit s" ;;
                2) fail "$scene in $code: the scene was refused (see above)" ;;
                3) fail "$scene in $code: the window did not reach the scene in time (see above)" ;;
                *) fail "$scene in $code: the program ended with status $status" ;;
            esac
        fi
        [[ -s "$work/$scene-$code.png" ]] || fail "$scene in $code: no picture was written"
        mv "$work/$scene-$code.png" "$picture"
        made=$((made + 1))
    done
done
echo "help-screenshots: made $made pictures in $output"
