#!/usr/bin/env bash
# A small isolated IPv4 network for broadcast tests: one network namespace per member, each with an
# interface "lab0" on 198.18.0.0/24 (broadcast 198.18.0.255), all joined by veth pairs to a bridge
# that lives in a namespace of its own. Nothing is created in the machine's own network namespace.
#
# Usage:
#   scripts/netns-lab.sh up LAB [MEMBER...]    make lab LAB (again, if it exists); members default
#                                               to "a b peer" and get 198.18.0.1, .2, .3, ...
#   scripts/netns-lab.sh down LAB              remove every namespace of lab LAB
#   scripts/netns-lab.sh exec LAB MEMBER COMMAND [ARGS...]
#                                               run a command in a member's namespace
#   scripts/netns-lab.sh run [--members "a b peer"] COMMAND [ARGS...]
#       make a lab with a name of its own, run COMMAND in the first member's namespace with the lab
#       described in the environment, remove the lab afterwards and exit with COMMAND's status:
#         DELVER_LAB            the lab's name
#         DELVER_LAB_MEMBERS    the members, blank-separated, the first being where COMMAND runs
#         DELVER_LAB_SELF       that first member
#         DELVER_LAB_BROADCAST  198.18.0.255
#         DELVER_LAB_NETNS      the path of the named namespaces (/var/run/netns)
#         DELVER_LAB_<M>_NS, DELVER_LAB_<M>_ADDRESS   each member's namespace and address, <M> being
#                                                     the member's name in upper case
# Namespaces are named delver-LAB-MEMBER and delver-LAB-bridge, so labs of parallel runs never meet.
# When namespaces cannot be made (not root), "run" prints why and exits 77 (ctest: skipped); under
# CI=true that is a failure (exit 1).
set -euo pipefail

readonly subnet_prefix=198.18.0
readonly broadcast=198.18.0.255
readonly default_members=(a b peer)

die() {
    echo "netns-lab: $*" >&2
    exit 2
}

check_name() {
    [[ "$1" =~ ^[a-z0-9]{1,24}$ ]] || die "bad name '$1' (lower-case letters and digits, at most 24)"
}

namespaces_of() {
    ip netns list 2>/dev/null | awk '{print $1}' | grep -E "^delver-$1-" || true
}

lab_down() {
    local lab=$1 ns
    check_name "$lab"
    for ns in $(namespaces_of "$lab"); do
        ip netns del "$ns" 2>/dev/null || true
    done
}

lab_up() {
    local lab=$1
    shift
    local members=("$@")
    [[ ${#members[@]} -gt 0 ]] || members=("${default_members[@]}")
    [[ ${#members[@]} -le 250 ]] || die "at most 250 members"
    check_name "$lab"
    lab_down "$lab"

    local bridge_ns="delver-$lab-bridge"
    ip netns add "$bridge_ns"
    ip -n "$bridge_ns" link set lo up
    ip -n "$bridge_ns" link add br0 type bridge
    ip -n "$bridge_ns" link set br0 up

    local index=0 member ns
    for member in "${members[@]}"; do
        check_name "$member"
        [[ "$member" != bridge ]] || die "'bridge' is not a member name"
        index=$((index + 1))
        ns="delver-$lab-$member"
        ip netns add "$ns"
        # No IPv6 chatter on the lab: captures then show only what the tests send.
        ip netns exec "$ns" sysctl -q -w net.ipv6.conf.all.disable_ipv6=1 \
            net.ipv6.conf.default.disable_ipv6=1 >/dev/null
        ip -n "$ns" link set lo up
        ip -n "$bridge_ns" link add "p$index" type veth peer name lab0 netns "$ns"
        ip -n "$bridge_ns" link set "p$index" master br0 up
        ip -n "$ns" addr add "$subnet_prefix.$index/24" broadcast "$broadcast" dev lab0
        ip -n "$ns" link set lab0 up
    done
}

env_name() {
    echo "$1" | tr '[:lower:]' '[:upper:]'
}

# Removes the labs of earlier "run"s whose process is gone (killed before it could clean up).
sweep_stale() {
    local ns pid
    for ns in $(ip netns list 2>/dev/null | awk '{print $1}' | grep -E '^delver-r[0-9]+-' || true); do
        pid=${ns#delver-r}
        pid=${pid%%-*}
        if ! kill -0 "$pid" 2>/dev/null; then
            ip netns del "$ns" 2>/dev/null || true
        fi
    done
}

cannot_make() {
    echo "SKIPPED: cannot create network namespaces for the lab (run as root): $*" >&2
    if [[ "${CI:-}" == "true" ]]; then
        exit 1
    fi
    exit 77
}

lab_run() {
    local members=("${default_members[@]}")
    if [[ "${1:-}" == "--members" ]]; then
        read -r -a members <<<"${2:?--members needs a list}"
        shift 2
    fi
    [[ "${1:-}" != "--" ]] || shift
    [[ $# -ge 1 ]] || die "run needs a command"

    if [[ $(id -u) -ne 0 ]] || ! ip netns list >/dev/null 2>&1; then
        cannot_make "$@"
    fi
    sweep_stale

    run_lab="r$$"
    trap 'lab_down "$run_lab"' EXIT
    trap 'exit 143' TERM
    trap 'exit 130' INT
    local lab=$run_lab
    if ! lab_up "$lab" "${members[@]}"; then
        cannot_make "$@"
    fi

    export DELVER_LAB="$lab"
    export DELVER_LAB_MEMBERS="${members[*]}"
    export DELVER_LAB_SELF="${members[0]}"
    export DELVER_LAB_BROADCAST="$broadcast"
    export DELVER_LAB_NETNS=/var/run/netns
    local index=0 member
    for member in "${members[@]}"; do
        index=$((index + 1))
        export "DELVER_LAB_$(env_name "$member")_NS=delver-$lab-$member"
        export "DELVER_LAB_$(env_name "$member")_ADDRESS=$subnet_prefix.$index"
    done

    local status=0
    ip netns exec "delver-$lab-${members[0]}" "$@" || status=$?
    return "$status"
}

case "${1:-}" in
    up)
        shift
        [[ $# -ge 1 ]] || die "up needs a lab name"
        lab_up "$@"
        ;;
    down)
        [[ $# -eq 2 ]] || die "down needs a lab name"
        lab_down "$2"
        ;;
    exec)
        [[ $# -ge 4 ]] || die "exec needs a lab, a member and a command"
        check_name "$2"
        check_name "$3"
        ns="delver-$2-$3"
        shift 3
        exec ip netns exec "$ns" "$@"
        ;;
    run)
        shift
        lab_run "$@"
        ;;
    *)
        sed -n '2,/^set -euo/p' "$0" | sed '$d' | sed 's/^# \{0,1\}//' >&2
        exit 2
        ;;
esac
