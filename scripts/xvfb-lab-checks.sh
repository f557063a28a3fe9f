# Sourced by the scripts that run the program under Xvfb beside the npm peer in a lab namespace
# (tests/ui/smoke/smoke.sh, scripts/help-screenshots.sh); needs $root, the repository.

# Ends the script as skipped (77), or as failed under CI=true, where nothing may be skipped.
skip() {
    echo "SKIPPED: $*" >&2
    [[ "${CI:-}" == "true" ]] && exit 1
    exit 77
}

# Skips unless Xvfb, xauth, Node.js and the peer's packages are here.
require_xvfb_lab() {
    command -v Xvfb >/dev/null || skip "Xvfb is missing (scripts/deps.sh test installs it)"
    command -v xauth >/dev/null || skip "xauth is missing (scripts/deps.sh test installs it)"
    command -v node >/dev/null || skip "Node.js is missing"
    [[ -d "$root/tests/peer/node_modules/@bacnet-js" ]] ||
        skip "the peer's packages are missing (scripts/peer-setup.sh)"
}
