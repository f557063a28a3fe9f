#include "tests/engine/support/ExtraInterfaces.h"

#include <cstdlib>
#include <thread>
#include <vector>

namespace delver::test {

ExtraInterfaces::ExtraInterfaces() {
    const std::vector<std::string> commands = {
        "ip link add dlv0 type veth peer name dlv1",
        "ip addr add 198.18.0.1/25 broadcast 198.18.0.127 dev dlv0",
        "ip addr add 198.18.0.129/25 broadcast 198.18.0.255 dev dlv1",
        "ip link set dlv0 up",
        "ip link set dlv1 up",
    };
    for (const auto& command : commands) {
        if (std::system((command + " 2>&1").c_str()) != 0) {
            problem_ = "cannot run: " + command;
            std::system("ip link del dlv0 2>/dev/null");
            return;
        }
    }
    // The addresses are usable once duplicate address detection has nothing to do (IPv4 has
    // none); the veth carrier takes a moment to come up.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

ExtraInterfaces::~ExtraInterfaces() {
    if (!problem_) {
        std::system("ip link del dlv0 2>/dev/null");
    }
}

}  // namespace delver::test
