// Where device-management passwords sit in datagrams, and their bytes hidden in the log.
#include <gtest/gtest.h>

#include "app/FrameLogLine.h"
#include "app/PasswordBytes.h"

namespace delver {
namespace {

// BVLL original-unicast (81 0A, length), NPDU version 1 expecting a reply (01 04), then `apdu`.
Bytes unicast(const Bytes& apdu) {
    const std::size_t length = 6 + apdu.size();
    Bytes datagram{
        0x81, 0x0A, static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length),
        0x01, 0x04};
    datagram.insert(datagram.end(), apdu.begin(), apdu.end());
    return datagram;
}

// Confirmed request, unsegmented: 00, max segments and APDU 05, invoke id 1, the service.
Bytes confirmed(std::uint8_t service, const Bytes& data) {
    Bytes apdu{0x00, 0x05, 0x01, service};
    apdu.insert(apdu.end(), data.begin(), data.end());
    return apdu;
}

// [0] 5 minutes, [1] disable, [2] "Geheim1" in character set 0.
const Bytes dccWithPassword{0x09, 0x05, 0x19, 0x01, 0x2D, 0x08, 0x00,
                            0x47, 0x65, 0x68, 0x65, 0x69, 0x6D, 0x31};

TEST(PasswordBytesTest, ThePasswordContentOfBothServicesIsFound) {
    struct Case {
        const char* name;
        Bytes datagram;
        std::vector<ByteRange> expected;
    };
    const std::vector<Case> cases{
        // 10 header bytes, 4 of mode and duration, the tag 2D 08, then 8 content bytes.
        {"communication control", unicast(confirmed(17, dccWithPassword)), {{16, 8}}},
        // [0] warmstart, [1] one blank: 1A 00 20.
        {"restart", unicast(confirmed(20, {0x09, 0x01, 0x1A, 0x00, 0x20})), {{13, 2}}},
        {"no password", unicast(confirmed(17, {0x09, 0x05, 0x19, 0x01})), {}},
        {"restart without password", unicast(confirmed(20, {0x09, 0x00})), {}},
        // An empty password still has its character-set byte.
        {"empty password", unicast(confirmed(20, {0x09, 0x00, 0x19, 0x00})), {{13, 1}}},
        // The same tag in another service is not a password.
        {"read property",
         unicast(confirmed(12, {0x0C, 0x00, 0x00, 0x00, 0x01, 0x2A, 0x00, 0x55})),
         {}},
        // Two password fields: both hidden.
        {"two passwords",
         unicast(confirmed(20, {0x09, 0x01, 0x1A, 0x00, 0x41, 0x1A, 0x00, 0x42})),
         {{13, 2}, {16, 2}}},
        {"simple ack", unicast({0x20, 0x01, 0x11}), {}},
        {"not BACnet/IP", Bytes{0x01, 0x02, 0x03}, {}},
        {"empty", Bytes{}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(passwordByteRanges(c.datagram), c.expected) << c.name;
    }
}

TEST(PasswordBytesTest, AddressedAndForwardedFramesAreMeasuredFromTheirOwnHeaders) {
    // NPDU with a destination: 01 24, network 5, one address byte 07, hop count FF.
    Bytes routed{0x81, 0x0A, 0x00, 0x00, 0x01, 0x24, 0x00, 0x05, 0x01, 0x07, 0xFF};
    const Bytes apdu = confirmed(20, {0x09, 0x01, 0x1A, 0x00, 0x20});
    routed.insert(routed.end(), apdu.begin(), apdu.end());
    routed[3] = static_cast<std::uint8_t>(routed.size());
    EXPECT_EQ(passwordByteRanges(routed), (std::vector<ByteRange>{{18, 2}}));

    // Forwarded-NPDU: 81 04, length, the original source (6 bytes), then the NPDU.
    Bytes forwarded{0x81, 0x04, 0x00, 0x00, 0x7F, 0x00, 0x00, 0x01, 0xBA, 0xC0, 0x01, 0x04};
    forwarded.insert(forwarded.end(), apdu.begin(), apdu.end());
    forwarded[3] = static_cast<std::uint8_t>(forwarded.size());
    EXPECT_EQ(passwordByteRanges(forwarded), (std::vector<ByteRange>{{19, 2}}));

    // Bytes past the frame's length are not part of it.
    Bytes trailing = unicast(confirmed(20, {0x09, 0x01, 0x1A, 0x00, 0x20}));
    trailing.insert(trailing.end(), {0xAA, 0xBB});
    EXPECT_EQ(passwordByteRanges(trailing), (std::vector<ByteRange>{{13, 2}}));
}

TEST(PasswordBytesTest, WhatCannotBeTakenApartIsHiddenToTheEnd) {
    // The password claims 8 bytes and has 3: from its tag to the end.
    const Bytes cut =
        unicast(confirmed(17, {0x09, 0x05, 0x19, 0x01, 0x2D, 0x08, 0x00, 0x47, 0x65}));
    const auto ranges = passwordByteRanges(cut);
    for (std::size_t index = 0; index < cut.size(); ++index) {
        EXPECT_EQ(isInside(ranges, index), index >= 14) << index;
    }

    // A segmented request: every byte of its service data.
    Bytes segmented{0x81, 0x0A, 0x00, 0x00, 0x01, 0x04, 0x0C, 0x05, 0x01, 0x00, 0x04, 0x11};
    segmented.insert(segmented.end(), dccWithPassword.begin(), dccWithPassword.end());
    segmented[3] = static_cast<std::uint8_t>(segmented.size());
    EXPECT_EQ(passwordByteRanges(segmented),
              (std::vector<ByteRange>{{12, dccWithPassword.size()}}));
}

TEST(PasswordBytesTest, TheRawBytesLineShowsStarsForThePassword) {
    const LogLine line = rawBytesLine(unicast(confirmed(17, dccWithPassword)), false);
    ASSERT_EQ(line.size(), 1U);
    EXPECT_EQ(line[0].text,
              "  81 0A 00 18 01 04 00 05 01 11 09 05 19 01 2D 08 ** ** ** ** ** ** ** **");
    // Other frames keep every byte.
    const LogLine plain = rawBytesLine(unicast(confirmed(17, {0x19, 0x00})), false);
    EXPECT_EQ(plain[0].text, "  81 0A 00 0C 01 04 00 05 01 11 19 00");
}

}  // namespace
}  // namespace delver
