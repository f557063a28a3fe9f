/*
 * Parses, formats and converts IPv4 UDP endpoints: text to endpoint, address to dotted text, and
 * endpoint to the 6-byte BACnet/IP MAC form and back. parse splits first on ':' and then on '.',
 * and reads each octet by hand, so signs, inner blanks and extra digits fail. The port text goes
 * to BACnetPort::parse. The numeric address and the MAC bytes both keep the first octet at the
 * top.
 */
#include "protocol/IPEndpoint.h"

#include <vector>

#include "protocol/BACnetPort.h"
#include "protocol/TextTrimming.h"

namespace delver {
namespace {

// Pieces between separators, empty ones kept: "a::b" → "a", "", "b".
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    while (true) {
        const auto at = text.find(separator);
        // substr(0, npos) takes the rest, so the last piece is pushed before the loop ends, and an
        // empty text yields one empty piece.
        pieces.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return pieces;
        text.remove_prefix(at + 1);
    }
}

std::optional<std::uint8_t> octet(std::string_view piece) {
    // Longer pieces are refused before the loop, so value stays at or below 999 and cannot
    // overflow. "256" reads as 256 and is then refused.
    if (piece.empty() || piece.size() > 3)
        return std::nullopt;
    unsigned value = 0;
    for (char c : piece) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value > 255)
        return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

}  // namespace

std::optional<IPEndpoint> IPEndpoint::parse(std::string_view text, std::uint16_t defaultPort) {
    const auto parts = split(trimBlanksAndTabs(text), ':');
    if (parts.size() > 2)
        return std::nullopt;
    const auto octetTexts = split(parts[0], '.');
    if (octetTexts.size() != 4)
        return std::nullopt;
    std::uint32_t address = 0;
    for (auto piece : octetTexts) {
        const auto value = octet(piece);
        if (!value)
            return std::nullopt;
        address = (address << 8) | *value;
    }
    std::uint16_t port = defaultPort;
    if (parts.size() == 2) {
        const auto parsed = BACnetPort::parse(parts[1]);
        if (!parsed)
            return std::nullopt;
        port = *parsed;
    }
    return IPEndpoint{address, port};
}

std::string IPEndpoint::addressText(std::uint32_t address) {
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        if (shift != 24)
            text += '.';
        text += std::to_string((address >> shift) & 0xFF);
    }
    return text;
}

std::string IPEndpoint::description() const {
    std::string text = addressText(address);
    if (port != BACnetPort::standard) {
        text += ':';
        text += std::to_string(port);
    }
    return text;
}

std::array<std::uint8_t, 6> IPEndpoint::macBytes() const {
    return {static_cast<std::uint8_t>(address >> 24), static_cast<std::uint8_t>(address >> 16),
            static_cast<std::uint8_t>(address >> 8),  static_cast<std::uint8_t>(address),
            static_cast<std::uint8_t>(port >> 8),     static_cast<std::uint8_t>(port)};
}

std::optional<IPEndpoint> IPEndpoint::fromMacBytes(ByteView bytes) {
    if (bytes.size() != 6)
        return std::nullopt;
    const std::uint32_t address = (std::uint32_t{bytes[0]} << 24) |
                                  (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
                                  bytes[3];
    // bytes[4] is promoted to int before the shift, so its bits survive until the cast to 16 bits.
    const auto port = static_cast<std::uint16_t>((bytes[4] << 8) | bytes[5]);
    return IPEndpoint{address, port};
}

}  // namespace delver
