#!/usr/bin/env bash
# The one list of Debian packages the project needs; installs whichever are missing.
# Usage: scripts/deps.sh [build|test]   (test also brings the test, sanitizer, fuzz and peer tools)
set -euo pipefail

build_packages=(
    build-essential cmake ninja-build pkg-config
    libutf8proc-dev libasio-dev
    qt6-base-dev qt6-svg-dev libqt6svg6 libgl-dev libqcustomplot-dev
    qt6-translations-l10n
)
test_packages=(
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    clang libclang-rt-14-dev clang-format
    tshark iproute2 util-linux xvfb xauth openssl
    # The windows' layout tests run with the system's fonts, where Noto Sans Mono is the
    # monospaced font, and again with DejaVu alone (tests/ui/support/dejavu-only).
    fonts-dejavu-core fonts-noto-mono
)
# Node.js with npm runs the independent BACnet peer of the network tests. A machine may carry its
# own Node.js build (which bundles npm and conflicts with Debian's npm): only add Debian's when
# no npm is on the PATH.
node_packages=(nodejs npm)

packages=("${build_packages[@]}")
if [[ "${1:-build}" == "test" ]]; then
    packages+=("${test_packages[@]}")
    command -v npm >/dev/null 2>&1 || packages+=("${node_packages[@]}")
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
