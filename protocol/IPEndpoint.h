#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/Bytes.h"
#include "protocol/Hashing.h"

namespace delver {

// An IPv4 UDP endpoint. The address has the first octet in its most significant byte.
struct IPEndpoint {
    std::uint32_t address = 0;
    std::uint16_t port = 0;

    // 127.0.0.1, the machine's own loopback address.
    static constexpr std::uint32_t loopbackAddress = 0x7F000001;

    // "a.b.c.d" or "a.b.c.d:port" (the port as `BACnetPort::parse` reads it); blanks and tabs
    // around it are ignored. Each octet has 1 to 3 digits; nothing for anything else.
    static std::optional<IPEndpoint> parse(std::string_view text, std::uint16_t defaultPort);

    // Dotted quad, most significant octet first: 0xC0A8010A → "192.168.1.10".
    static std::string addressText(std::uint32_t address);

    // The address text, with ":" and the port unless the port is 47808.
    std::string description() const;

    // The 6-byte BACnet/IP form: address, then port, both big-endian.
    std::array<std::uint8_t, 6> macBytes() const;
    // From exactly 6 bytes of that form; nothing for any other length.
    static std::optional<IPEndpoint> fromMacBytes(ByteView bytes);

    friend bool operator==(const IPEndpoint&, const IPEndpoint&) = default;
};

}  // namespace delver

template <>
struct std::hash<delver::IPEndpoint> {
    std::size_t operator()(const delver::IPEndpoint& e) const noexcept {
        std::size_t seed = 0;
        delver::hashCombine(seed, e.address);
        delver::hashCombine(seed, e.port);
        return seed;
    }
};
