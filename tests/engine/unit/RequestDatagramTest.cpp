#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/RequestDatagram.h"
#include "protocol/COVSubscription.h"
#include "protocol/ServiceCodecEvents.h"
#include "protocol/ServiceCodecProperty.h"
#include "protocol/ServiceCodecPropertyMultiple.h"
#include "protocol/ServiceCodecTrend.h"
#include "tests/protocol/HexBytes.h"

// Each typed request written straight into its datagram comes out as the standard lays it out,
// octet for octet: BVLL, NPDU, APDU header, service data.
namespace delver {
namespace {

using test::hex;

const DeviceAddress local{IPEndpoint{0xC0A8010A, 47808}, std::nullopt};
const DeviceAddress routed{IPEndpoint{0xC0A8010A, 47808}, NetworkAddress{5, {0x11}}};
const DeviceAddress routedSix{IPEndpoint{0xC0A8010A, 47808},
                              NetworkAddress{7, {0xC0, 0xA8, 0x02, 0x14, 0xBA, 0xC0}}};

// BACnet/IPv6: [2001:db8::1]:47808, the longest MAC met in practice.
const DeviceAddress routedIPv6{
    IPEndpoint{0xC0A8010A, 47808},
    NetworkAddress{9,
                   {0x20, 0x01, 0x0D, 0xB8, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                    0x00, 0x00, 0x01, 0xBA, 0xC0}}};
// One octet longer than that.
const DeviceAddress routedNineteen{
    IPEndpoint{0xC0A8010A, 47808},
    NetworkAddress{9,
                   {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D,
                    0x0E, 0x0F, 0x10, 0x11, 0x12, 0x13}}};

const ObjectID analogInput1{ObjectType::analogInput, 1};

TEST(RequestDatagramTest, TypedRequestsWrittenInPlace) {
    struct Case {
        std::string name;
        DeviceAddress device;
        ConfirmedService service;
        std::function<void(BACnetEncoder&)> write;
        Bytes expected;
    };
    const WriteRequest write{ObjectID{ObjectType::analogOutput, 1},
                             {PropertyID::presentValue, std::nullopt},
                             {BACnetValue::real(0.0f)},
                             8};
    const COVSubscription subscription{1, analogInput1, false, 300};
    const std::vector<ReadAccessSpec> accesses{
        {analogInput1,
         {{PropertyID::presentValue, std::nullopt}, {PropertyID::objectName, std::nullopt}}}};
    const Case cases[] = {
        // BVLL unicast, length 17 | NPDU v1, expecting reply | confirmed request, segmented
        // response accepted, more than 64 segments, 1476 octets | invoke 0x2A | ReadProperty (12)
        // | [0] analog-input 1, [1] present-value (85).
        {"read property", local, ConfirmedService::readProperty,
         [](BACnetEncoder& e) {
             ServiceCodec::encodeReadProperty(e, analogInput1,
                                              {PropertyID::presentValue, std::nullopt});
         },
         hex("81 0A 00 11  01 04  02 75 2A 0C  0C 00 00 00 01 19 55")},
        // NPDU 0x24: destination DNET 5, DLEN 1, DADR 11, hop count 255 | [0] device 260001
        // (8 << 22 | 0x3F7A1), [1] object-list (76), [2] index 300 in two octets.
        {"read property, routed, with index", routed, ConfirmedService::readProperty,
         [](BACnetEncoder& e) {
             ServiceCodec::encodeReadProperty(e, ObjectID{ObjectType::device, 260001},
                                              {PropertyID::objectList, 300u});
         },
         hex("81 0A 00 19  01 24 00 05 01 11 FF  02 75 2A 0C  0C 02 03 F7 A1 19 4C 2A 01 2C")},
        // ReadPropertyMultiple (14) | [0] analog-input 1, [1] { [0] 85, [0] object-name 77 }.
        {"read property multiple", local, ConfirmedService::readPropertyMultiple,
         [&](BACnetEncoder& e) { ServiceCodec::encodeReadPropertyMultiple(e, accesses); },
         hex("81 0A 00 15  01 04  02 75 2A 0E  0C 00 00 00 01 1E 09 55 09 4D 1F")},
        // WriteProperty (15) | [0] analog-output 1, [1] 85, [3] { real 0.0 }, [4] priority 8.
        {"write property", local, ConfirmedService::writeProperty,
         [&](BACnetEncoder& e) { ServiceCodec::encodeWriteProperty(e, write); },
         hex("81 0A 00 1A  01 04  02 75 2A 0F  0C 00 40 00 01 19 55 3E 44 00 00 00 00 3F 49 08")},
        // ReadRange (26) | [0] trend-log 1 (20 << 22 | 1), [1] log-buffer (131), [3] by
        // position { unsigned 1, signed 10 }.
        {"read range", routed, ConfirmedService::readRange,
         [](BACnetEncoder& e) {
             ServiceCodec::encodeReadRange(e, ObjectID{ObjectType::trendLog, 1},
                                           PropertyID::logBuffer, 1, 10);
         },
         hex("81 0A 00 1C  01 24 00 05 01 11 FF  02 75 2A 1A  0C 05 00 00 01 19 83 3E 21 01 31 0A "
             "3F")},
        // GetEventInformation (29), first page: no service data.
        {"get event information", local, ConfirmedService::getEventInformation,
         [](BACnetEncoder& e) { ServiceCodec::encodeGetEventInformation(e, std::nullopt); },
         hex("81 0A 00 0A  01 04  02 75 2A 1D")},
        // The next page: [0] the last object received, analog-input 3.
        {"get event information, next page", local, ConfirmedService::getEventInformation,
         [](BACnetEncoder& e) {
             ServiceCodec::encodeGetEventInformation(e, ObjectID{ObjectType::analogInput, 3});
         },
         hex("81 0A 00 0F  01 04  02 75 2A 1D  0C 00 00 00 03")},
        // SubscribeCOV (5) | [0] process 1, [1] analog-input 1, [2] unconfirmed (false),
        // [3] lifetime 300.
        {"subscribe COV", local, ConfirmedService::subscribeCOV,
         [&](BACnetEncoder& e) { subscription.encode(e); },
         hex("81 0A 00 16  01 04  02 75 2A 05  09 01 1C 00 00 00 01 29 00 3A 01 2C")},
    };
    for (const auto& c : cases) {
        auto request = RequestDatagram::write(c.device, c.service, c.write);
        request.setInvokeID(0x2A);
        EXPECT_EQ(request.bytes, c.expected) << c.name;
        EXPECT_EQ(request.device, c.device) << c.name;
    }
}

// Every request the engine sends, whichever the service and however its datagram is written, has
// the same APDU header: 02 (confirmed request, unsegmented, segmented answer accepted), 75 (more
// than 64 segments, 1476 octets), the invoke id, the service choice.
TEST(RequestDatagramTest, EveryServiceGoesOutUnderOneHeader) {
    const std::pair<ConfirmedService, Bytes> cases[] = {
        {ConfirmedService::subscribeCOV, hex("81 0A 00 0A  01 04  02 75 2A 05")},
        {ConfirmedService::readProperty, hex("81 0A 00 0A  01 04  02 75 2A 0C")},
        {ConfirmedService::readPropertyMultiple, hex("81 0A 00 0A  01 04  02 75 2A 0E")},
        {ConfirmedService::writeProperty, hex("81 0A 00 0A  01 04  02 75 2A 0F")},
        {ConfirmedService::deviceCommunicationControl, hex("81 0A 00 0A  01 04  02 75 2A 11")},
        {ConfirmedService::reinitializeDevice, hex("81 0A 00 0A  01 04  02 75 2A 14")},
        {ConfirmedService::readRange, hex("81 0A 00 0A  01 04  02 75 2A 1A")},
        {ConfirmedService::getEventInformation, hex("81 0A 00 0A  01 04  02 75 2A 1D")},
    };
    for (const auto& [service, expected] : cases) {
        auto copied = RequestDatagram::of(local, service, {});
        auto written = RequestDatagram::write(local, service, [](BACnetEncoder&) {});
        auto writtenShort = RequestDatagram::writeShort<1>(
            local, service, [](std::span<std::uint8_t, 1>) { return std::size_t{0}; });
        for (auto* request : {&copied, &written, &writtenShort}) {
            request->setInvokeID(0x2A);
            EXPECT_EQ(request->bytes, expected) << int{rawValue(service)};
        }
    }
}

// The invoke id lies after the BVLL, the NPDU (with or without its destination), the PDU type and
// max-response octets; setting it changes that octet alone, as each send of a request may.
TEST(RequestDatagramTest, InvokeIDIsSetInPlace) {
    const Bytes data = hex("0C 00 00 00 01 19 55");
    const std::pair<DeviceAddress, std::size_t> cases[] = {{local, 8}, {routed, 13}};
    for (const auto& [device, at] : cases) {
        auto request = RequestDatagram::of(device, ConfirmedService::readProperty, data);
        EXPECT_EQ(request.invokeIDAt, at);
        EXPECT_EQ(request.bytes[at], 0);
        const Bytes before = request.bytes;
        request.setInvokeID(0xFF);
        Bytes expected = before;
        expected[at] = 0xFF;
        EXPECT_EQ(request.bytes, expected);
    }
}

// A request whose service data has a known bound, written into a buffer sized once for headers
// and data, comes out as the same request written through the encoder: the data's own length,
// whatever the NPDU's.
TEST(RequestDatagramTest, ShortRequestsWrittenInPlace) {
    struct Case {
        std::string name;
        DeviceAddress device;
        ObjectID object;
        PropertyReference reference;
        Bytes expected;
    };
    const Case cases[] = {
        {"local",
         local,
         analogInput1,
         {PropertyID::presentValue, std::nullopt},
         hex("81 0A 00 11  01 04  02 75 2A 0C  0C 00 00 00 01 19 55")},
        {"routed, with index",
         routed,
         ObjectID{ObjectType::device, 260001},
         {PropertyID::objectList, 300u},
         hex("81 0A 00 19  01 24 00 05 01 11 FF  02 75 2A 0C  0C 02 03 F7 A1 19 4C 2A 01 2C")},
        // DNET 7, DLEN 6, DADR 192.168.2.20:47808.
        {"routed to a six-octet MAC",
         routedSix,
         analogInput1,
         {PropertyID::presentValue, std::nullopt},
         hex("81 0A 00 1B  01 24 00 07 06 C0 A8 02 14 BA C0 FF  02 75 2A 0C  0C 00 00 00 01 19 "
             "55")},
        // DNET 9, DLEN 18 (0x12), DADR [2001:db8::1]:47808; 39 octets in all.
        {"routed to an eighteen-octet MAC",
         routedIPv6,
         analogInput1,
         {PropertyID::presentValue, std::nullopt},
         hex("81 0A 00 27  01 24 00 09 12 20 01 0D B8 00 00 00 00 00 00 00 00 00 00 00 01 BA C0 FF "
             " 02 75 2A 0C  0C 00 00 00 01 19 55")},
        // DLEN 19 (0x13); 40 octets in all.
        {"routed to a nineteen-octet MAC",
         routedNineteen,
         analogInput1,
         {PropertyID::presentValue, std::nullopt},
         hex("81 0A 00 28  01 24 00 09 13 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11 12 13 "
             "FF  02 75 2A 0C  0C 00 00 00 01 19 55")},
    };
    for (const auto& c : cases) {
        auto request = RequestDatagram::writeShort<ServiceCodec::maxReadPropertySize>(
            c.device, ConfirmedService::readProperty, [&](auto data) {
                return ServiceCodec::encodeReadProperty(c.object, c.reference, data);
            });
        request.setInvokeID(0x2A);
        EXPECT_EQ(request.bytes, c.expected) << c.name;
        EXPECT_EQ(request.device, c.device) << c.name;
    }
}

// Service data encoded before, longer than a short request's, after a long NPDU; a MAC the NPDU
// cannot carry is refused.
TEST(RequestDatagramTest, EncodedDataCopiedIn) {
    const Bytes data = hex("0C 00 00 00 01 1E 09 55 09 4D 09 75 09 6F 09 1C 09 67 1F");
    auto request = RequestDatagram::of(routedSix, ConfirmedService::readPropertyMultiple, data);
    EXPECT_EQ(request.invokeIDAt, 18u);
    EXPECT_EQ(request.bytes, hex("81 0A 00 27  01 24 00 07 06 C0 A8 02 14 BA C0 FF  02 75 00 0E  "
                                 "0C 00 00 00 01 1E 09 55 09 4D 09 75 09 6F 09 1C 09 67 1F"));

    const DeviceAddress tooLong{IPEndpoint{0xC0A8010A, 47808}, NetworkAddress{7, Bytes(256, 0)}};
    EXPECT_THROW(RequestDatagram::of(tooLong, ConfirmedService::readProperty, data),
                 std::length_error);
}

}  // namespace
}  // namespace delver
