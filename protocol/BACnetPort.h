#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace delver {

// The UDP port of BACnet/IP and the short names BAC0 to BACF of its sixteen usual ports.
namespace BACnetPort {

inline constexpr std::uint16_t standard = 0xBAC0;  // 47808

// The ports 0xBAC0 to 0xBACF, each with a short name.
struct PortRange {
    std::uint16_t first;
    std::uint16_t last;

    constexpr bool contains(std::uint16_t port) const { return port >= first && port <= last; }
};
inline constexpr PortRange range{0xBAC0, 0xBACF};

// A typed port: "BAC0" to "BACF", "0x" and hexadecimal digits, or decimal digits; blanks and
// tabs around it are ignored, letters may be of either case. Port 0 is never accepted.
std::optional<std::uint16_t> parse(std::string_view text);

// The other form of a typed port: the number for a short name ("BAC0" → "47808"), the short
// name for a number in `range` ("47809" or "0xBAC1" → "BAC1"); nothing otherwise.
std::optional<std::string> alternateText(std::string_view text);

// "BAC0" to "BACF" for a port in `range`, else nothing.
std::optional<std::string> name(std::uint16_t port);

}  // namespace BACnetPort
}  // namespace delver
