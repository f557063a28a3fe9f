/*
 * Feeds hand-written BACnet/IP datagrams to IncomingDatagram::parse and checks what it keeps: the
 * source endpoint, the optional source network and the APDU. The first test wraps one I-Am APDU in
 * each BVLC function that carries an NPDU; the second lists inputs that must yield no result at
 * all.
 */
#include <gtest/gtest.h>

#include "engine/IncomingDatagram.h"
#include "tests/protocol/HexBytes.h"

namespace delver {
namespace {

using test::hex;
using test::operator+;

// The endpoint the socket reported; only a Forwarded-NPDU should replace it in the result.
const IPEndpoint sender{0xC0A80105, 47808};

// I-Am of device 1234: object id (device, 1234), max APDU 1476, segmented-both, vendor 7.
const Bytes iAmAPDU = hex("10 00  C4 02 00 04 D2  22 05 C4  91 00  21 07");

// Every case must yield an unconfirmed request of service 0 whose data is the I-Am after its
// two-octet header.
TEST(IncomingDatagramTest, TakesUpTheFourNPDUFunctions) {
    struct Case {
        const char* name;
        Bytes bytes;
        IPEndpoint source;
        std::optional<NetworkAddress> sourceNetwork;
    };
    // The BVLC length counts the whole datagram: 0x14 is 20, four BVLC octets, two NPDU octets and
    // the fourteen of the I-Am; forwarding adds six (0x1A) and a source network adds four (0x18).
    const Case cases[] = {
        {"broadcast", hex("81 0B 00 14  01 00") + iAmAPDU, sender, std::nullopt},
        {"unicast", hex("81 0A 00 14  01 00") + iAmAPDU, sender, std::nullopt},
        {"distribute", hex("81 09 00 14  01 00") + iAmAPDU, sender, std::nullopt},
        // Forwarded-NPDU: the original source 192.168.1.10:47808 follows the header.
        {"forwarded", hex("81 04 00 1A  C0 A8 01 0A BA C0  01 00") + iAmAPDU,
         IPEndpoint{0xC0A8010A, 47808}, std::nullopt},
        // NPDU control 0x08: source present, SNET 5, SLEN 1, SADR 11.
        {"routed", hex("81 0B 00 18  01 08 00 05 01 11") + iAmAPDU, sender,
         NetworkAddress{5, {0x11}}},
    };
    for (const auto& c : cases) {
        // The same socket endpoint goes in every time, so any other source must come from the
        // datagram itself.
        const auto parsed = IncomingDatagram::parse(c.bytes, sender);
        ASSERT_TRUE(parsed) << c.name;
        EXPECT_EQ(parsed->source, c.source) << c.name;
        EXPECT_EQ(parsed->sourceNetwork, c.sourceNetwork) << c.name;
        // as gives nullptr for any other APDU kind, which the assertion turns into a failure for
        // that case.
        const auto* request = parsed->apdu.as<APDU::UnconfirmedRequest>();
        ASSERT_NE(request, nullptr) << c.name;
        EXPECT_EQ(request->service, 0) << c.name;
        EXPECT_EQ(request->data, hex("C4 02 00 04 D2 22 05 C4 91 00 21 07")) << c.name;
    }
}

TEST(IncomingDatagramTest, DropsWhatCarriesNoAPDUForUs) {
    // Each input breaks one rule: wrong BVLC type or function, a length field of 0x40 beyond nine
    // octets, a network-layer message, NPDU version 2, no APDU, an unknown PDU type, or a
    // simple-ACK missing its service octet.
    const std::pair<const char*, Bytes> cases[] = {
        {"empty", Bytes{}},
        {"BVLC result", hex("81 00 00 06 00 00")},
        {"register foreign device", hex("81 05 00 06 00 3C")},
        {"not BACnet/IP", hex("82 0A 00 08 01 00 20 01")},
        {"cut header", hex("81 0A 00")},
        {"length beyond the bytes", hex("81 0A 00 40 01 00 20 01 0C")},
        // Who-Is-Router-To-Network: control 0x80, message type 0.
        {"network message", hex("81 0A 00 07 01 80 00")},
        {"NPDU version 2", hex("81 0A 00 09 02 00 20 01 0C")},
        {"no APDU", hex("81 0A 00 06 01 00")},
        {"PDU type 15", hex("81 0A 00 09 01 00 F0 01 0C")},
        {"cut simple-ACK", hex("81 0A 00 08 01 00 20 01")},
    };
    // parse must return an empty result rather than throw for each of them.
    for (const auto& [name, bytes] : cases) {
        EXPECT_FALSE(IncomingDatagram::parse(bytes, sender)) << name;
    }
}

}  // namespace
}  // namespace delver
