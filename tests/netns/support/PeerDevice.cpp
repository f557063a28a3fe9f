/*
 * Launches the Node.js simulated device inside a lab member's namespace and waits for it to report
 * readiness. unavailableReason checks beforehand that node and the device's packages are present.
 * commandLine turns PeerOptions into an ip netns exec command line. The constructor records the
 * endpoint where the device listens.
 */
#include "tests/netns/support/PeerDevice.h"

#include <unistd.h>

#include <sstream>
#include <stdexcept>

namespace delver::netns {

namespace {

// DELVER_SOURCE_DIR comes from the build as a compile-time definition.
const std::string peerDirectory = std::string(DELVER_SOURCE_DIR) + "/tests/peer";

bool onPath(const std::string& program) {
    // An unset PATH is searched as empty, and empty entries are skipped, so node counts as absent.
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        if (!folder.empty() && access((folder + "/" + program).c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> commandLine(const Lab& lab, const PeerOptions& options) {
    auto argv = lab.execIn(options.member);
    const std::vector<std::string> device{
        "node",
        peerDirectory + "/device.js",
        "--instance",
        std::to_string(options.instance),
        "--port",
        std::to_string(options.port),
        "--broadcast",
        IPEndpoint::addressText(Lab::broadcast),
        "--analog-inputs",
        std::to_string(options.analogInputs),
        "--analog-values",
        std::to_string(options.analogValues),
        "--binary-values",
        std::to_string(options.binaryValues),
    };
    // extraArguments go last, after the fixed options.
    argv.insert(argv.end(), device.begin(), device.end());
    argv.insert(argv.end(), options.extraArguments.begin(), options.extraArguments.end());
    return argv;
}

}  // namespace

std::optional<std::string> PeerDevice::unavailableReason() {
    if (!onPath("node")) {
        return std::string("Node.js (node) is not installed; the peer device needs it");
    }
    if (access((peerDirectory + "/node_modules/@bacnet-js/client/package.json").c_str(), R_OK) !=
        0) {
        return std::string("the peer device's packages are missing: run scripts/peer-setup.sh");
    }
    return std::nullopt;
}

// An unknown options.member makes Lab::member throw std::out_of_range; the endpoint pairs that
// member's lab address with options.port.
PeerDevice::PeerDevice(const Lab& lab, const PeerOptions& options)
    : endpoint_{lab.member(options.member).address, options.port},
      instance_(options.instance),
      process_(commandLine(lab, options)) {
    // The first line of output must contain "ready":true within 15 seconds (stretched by the
    // watchdog); otherwise the device is stopped and the error quotes whatever line came.
    const auto line = process_.readLine(std::chrono::seconds(15));
    if (!line || line->find("\"ready\":true") == std::string::npos) {
        process_.stop();
        throw std::runtime_error("the peer device did not start" +
                                 (line ? ": " + *line : std::string()));
    }
}

}  // namespace delver::netns
