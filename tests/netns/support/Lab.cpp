/*
 * Reads the lab description from the environment. DELVER_LAB names the lab, and DELVER_LAB_MEMBERS
 * lists members separated by whitespace. Each member needs its own _NS and _ADDRESS variables; any
 * missing or unparsable value means no lab at all.
 */
#include "tests/netns/support/Lab.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace delver::netns {

namespace {

std::optional<std::string> variable(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    // An empty value counts as unset.
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string(value);
}

std::string upper(std::string text) {
    // The cast to unsigned char keeps toupper defined for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

std::optional<std::uint32_t> parseDotted(const std::string& text) {
    in_addr address{};
    if (inet_pton(AF_INET, text.c_str(), &address) != 1) {
        return std::nullopt;
    }
    return ntohl(address.s_addr);
}

std::optional<Lab> Lab::fromEnvironment() {
    const auto name = variable("DELVER_LAB");
    const auto memberList = variable("DELVER_LAB_MEMBERS");
    if (!name || !memberList) {
        return std::nullopt;
    }
    Lab lab;
    lab.name_ = *name;
    std::istringstream words(*memberList);
    std::string member;
    while (words >> member) {
        // For example, member "peer" reads DELVER_LAB_PEER_NS and DELVER_LAB_PEER_ADDRESS.
        const auto netns = variable("DELVER_LAB_" + upper(member) + "_NS");
        const auto addressText = variable("DELVER_LAB_" + upper(member) + "_ADDRESS");
        const auto address = addressText ? parseDotted(*addressText) : std::nullopt;
        if (!netns || !address) {
            return std::nullopt;
        }
        // Members keep the listed order, so the first name listed becomes self().
        lab.members_.push_back(LabMember{member, *netns, *address});
    }
    // A member list of only whitespace yields no members and therefore no lab.
    if (lab.members_.empty()) {
        return std::nullopt;
    }
    return lab;
}

const LabMember& Lab::member(const std::string& name) const {
    for (const auto& entry : members_) {
        // With duplicate names, the first one listed wins.
        if (entry.name == name) {
            return entry;
        }
    }
    throw std::out_of_range("no lab member " + name);
}

std::vector<std::string> Lab::execIn(const std::string& name) const {
    // Only a prefix: the caller appends the program and its arguments, which ip netns exec then
    // runs in that member's namespace.
    return {"ip", "netns", "exec", member(name).netns};
}

}  // namespace delver::netns
