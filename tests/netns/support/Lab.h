#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace delver::netns {

// One namespace of the lab network and its address on it (host order).
struct LabMember {
    std::string name;
    std::string netns;
    std::uint32_t address = 0;
};

// The lab network this process was started in by scripts/netns-lab.sh run, read from the
// DELVER_LAB_* variables that script sets.
class Lab {
  public:
    static constexpr std::uint32_t broadcast = 0xC61200FF;  // 198.18.0.255

    // Nothing when this process was not started in a lab.
    static std::optional<Lab> fromEnvironment();

    const std::string& name() const { return name_; }
    const std::vector<LabMember>& members() const { return members_; }
    // The member whose namespace this process runs in.
    const LabMember& self() const { return members_.front(); }
    // Throws std::out_of_range for a name that is not a member.
    const LabMember& member(const std::string& name) const;

    // The start of a command line that runs a program in a member's namespace.
    std::vector<std::string> execIn(const std::string& member) const;

  private:
    std::string name_;
    std::vector<LabMember> members_;
};

// Parses a dotted IPv4 address into host order; nothing for anything else.
std::optional<std::uint32_t> parseDotted(const std::string& text);

}  // namespace delver::netns
