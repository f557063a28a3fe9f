#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <variant>
#include <vector>

#include "protocol/DecodingError.h"
#include "protocol/NPDU.h"

namespace delver {
namespace {

using Outcome = std::variant<NPDU, BACnetDecodingError::Kind>;

Outcome decodeOrError(const Bytes& bytes) {
    try {
        return NPDU::decode(bytes);
    } catch (const BACnetDecodingError& e) {
        return e.kind();
    }
}

constexpr auto truncated = BACnetDecodingError::Kind::truncated;
constexpr auto malformed = BACnetDecodingError::Kind::malformed;

// An NPDU with its defaults, changed by `set`.
NPDU make(const std::function<void(NPDU&)>& set = {}) {
    NPDU npdu;
    if (set)
        set(npdu);
    return npdu;
}

struct DecodeCase {
    const char* name;
    Bytes bytes;
    Outcome expected;
};

TEST(NPDUTest, Decode) {
    const std::vector<DecodeCase> cases{
        {"version only", {0x01}, truncated},
        {"nothing", {}, truncated},
        {"version 2", {0x02, 0x00}, malformed},
        {"version 0", {0x00, 0x00, 0x10, 0x08}, malformed},
        {"all defaults", {0x01, 0x00}, make()},
        // control 20: DNET FFFF, DLEN 0, hop count FF, APDU 10 08 (Who-Is)
        {"global broadcast", {0x01, 0x20, 0xFF, 0xFF, 0x00, 0xFF, 0x10, 0x08}, make([](NPDU& n) {
             n.destination = NetworkAddress{65535, {}};
             n.apdu = {0x10, 0x08};
         })},
        {"destination without hop count", {0x01, 0x20, 0xFF, 0xFF, 0x00}, truncated},
        // DLEN 6 but only C0 A8 follow
        {"destination MAC cut short", {0x01, 0x20, 0x00, 0x05, 0x06, 0xC0, 0xA8}, truncated},
        {"destination without DLEN", {0x01, 0x20, 0x00, 0x05}, truncated},
        {"destination without DNET", {0x01, 0x20, 0x00}, truncated},
        // control 08: SNET 0005, SLEN 1, SADR 11, no hop count; APDU 30 01 0C
        {"source", {0x01, 0x08, 0x00, 0x05, 0x01, 0x11, 0x30, 0x01, 0x0C}, make([](NPDU& n) {
             n.source = NetworkAddress{5, {0x11}};
             n.apdu = {0x30, 0x01, 0x0C};
         })},
        {"source MAC cut short", {0x01, 0x08, 0x00, 0x05, 0x02, 0x11}, truncated},
        // control 80: network message type 12, then its data 34
        {"network message", {0x01, 0x80, 0x12, 0x34}, make([](NPDU& n) {
             n.networkMessageType = 0x12;
             n.apdu = {0x34};
         })},
        {"network message without type", {0x01, 0x80}, truncated},
        // vendor message 80: the vendor id 01 04 stays at the front of the rest
        {"vendor network message", {0x01, 0x80, 0x80, 0x01, 0x04, 0xAA}, make([](NPDU& n) {
             n.networkMessageType = 0x80;
             n.apdu = {0x01, 0x04, 0xAA};
         })},
        // control 2F: destination, source, expecting reply, priority 3; DNET 0007 DLEN 2
        // DADR 0A 1B, SNET 0009 SLEN 6 SADR 0A000001BAC0, hop count 05, then the APDU
        {"routed with everything",
         {0x01, 0x2F, 0x00, 0x07, 0x02, 0x0A, 0x1B, 0x00, 0x09, 0x06, 0x0A,
          0x00, 0x00, 0x01, 0xBA, 0xC0, 0x05, 0x00, 0x05, 0x01, 0x0C},
         make([](NPDU& n) {
             n.expectingReply = true;
             n.priority = 3;
             n.destination = NetworkAddress{7, {0x0A, 0x1B}};
             n.source = NetworkAddress{9, {0x0A, 0x00, 0x00, 0x01, 0xBA, 0xC0}};
             n.hopCount = 5;
             n.apdu = {0x00, 0x05, 0x01, 0x0C};
         })},
        // control 88: a network message (Who-Is-Router-To-Network 00) that came through a router
        {"routed network message", {0x01, 0x88, 0x00, 0x02, 0x01, 0x05, 0x00}, make([](NPDU& n) {
             n.source = NetworkAddress{2, {0x05}};
             n.networkMessageType = 0x00;
         })},
        // bits 6 and 4 are ignored
        {"reserved bits", {0x01, 0x54, 0xAA}, make([](NPDU& n) {
             n.expectingReply = true;
             n.apdu = {0xAA};
         })},
        // DLEN 0 is an empty MAC, not an error; the hop count is taken as it is
        {"remote broadcast, hop count 0", {0x01, 0x21, 0x00, 0x05, 0x00, 0x00}, make([](NPDU& n) {
             n.priority = 1;
             n.destination = NetworkAddress{5, {}};
             n.hopCount = 0;
         })},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decodeOrError(c.bytes), c.expected) << c.name;
    }
}

struct EncodeCase {
    const char* name;
    NPDU npdu;
    Bytes bytes;
};

TEST(NPDUTest, Encode) {
    const std::vector<EncodeCase> cases{
        // 01, control 24 (destination, expecting reply), DNET 0005, DLEN 1, DADR 0A, hop FF
        {"routed request",
         NPDU({0x00, 0x05}, NetworkAddress{5, {0x0A}}, true),
         {0x01, 0x24, 0x00, 0x05, 0x01, 0x0A, 0xFF, 0x00, 0x05}},
        {"local request",
         NPDU({0x00, 0x05, 0x01, 0x0C}, std::nullopt, true),
         {0x01, 0x04, 0x00, 0x05, 0x01, 0x0C}},
        {"global broadcast",
         NPDU({0x10, 0x08}, NetworkAddress::globalBroadcast, false),
         {0x01, 0x20, 0xFF, 0xFF, 0x00, 0xFF, 0x10, 0x08}},
        {"source, message, priority",
         make([](NPDU& n) {
             n.priority = 2;
             n.source = NetworkAddress{0x1234, {0x01, 0x02}};
             n.networkMessageType = 0x12;
             n.apdu = {0x34};
         }),
         {0x01, 0x8A, 0x12, 0x34, 0x02, 0x01, 0x02, 0x12, 0x34}},
        // only the two priority bits are written; no hop count without a destination
        {"priority masked",
         make([](NPDU& n) {
             n.priority = 0xFF;
             n.hopCount = 3;
         }),
         {0x01, 0x03}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.npdu.encode(), c.bytes) << c.name;
    }
}

// The header alone of what the engine sends, after what the buffer holds; the APDU follows it.
TEST(NPDUTest, AppendsTheEngineHeader) {
    struct Case {
        const char* name;
        std::optional<NetworkAddress> destination;
        bool expectingReply;
        Bytes bytes;
    };
    const std::vector<Case> cases{
        {"local request", std::nullopt, true, {0xEE, 0x01, 0x04}},
        // DNET 0005, DLEN 1, DADR 0A, hop FF
        {"routed request",
         NetworkAddress{5, {0x0A}},
         true,
         {0xEE, 0x01, 0x24, 0x00, 0x05, 0x01, 0x0A, 0xFF}},
        {"global broadcast",
         NetworkAddress::globalBroadcast,
         false,
         {0xEE, 0x01, 0x20, 0xFF, 0xFF, 0x00, 0xFF}},
        {"local answer", std::nullopt, false, {0xEE, 0x01, 0x00}},
    };
    for (const auto& c : cases) {
        Bytes out{0xEE};
        NPDU::appendHeader(out, c.destination, c.expectingReply);
        EXPECT_EQ(out, c.bytes) << c.name;
    }
    Bytes out;
    EXPECT_THROW(NPDU::appendHeader(out, NetworkAddress{1, Bytes(256, 0x00)}, true),
                 std::length_error);
}

TEST(NPDUTest, EncodedNPDUsDecodeToThemselves) {
    const std::vector<NPDU> npdus{
        make([](NPDU& n) {
            n.expectingReply = true;
            n.priority = 3;
            n.destination = NetworkAddress{7, Bytes(255, 0x5A)};
            n.source = NetworkAddress{9, {0x01}};
            n.hopCount = 0;
            n.networkMessageType = 0x81;
            n.apdu = {0x00, 0x01};
        }),
        make([](NPDU& n) {
            n.source = NetworkAddress{1, {}};
        }),
        NPDU({}, std::nullopt, false),
    };
    for (const auto& npdu : npdus) {
        EXPECT_EQ(NPDU::decode(npdu.encode()), npdu);
    }
}

TEST(NPDUTest, RefusesMacsLongerThanTheLengthByte) {
    EXPECT_THROW(NPDU({}, NetworkAddress{1, Bytes(256, 0)}, true).encode(), std::length_error);
    EXPECT_THROW(make([](NPDU& n) {
                     n.source = NetworkAddress{1, Bytes(300, 0)};
                 }).encode(),
                 std::length_error);
}

}  // namespace
}  // namespace delver
