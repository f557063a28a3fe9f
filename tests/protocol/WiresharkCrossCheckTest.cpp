// Datagrams built by our encoders, handed to Wireshark's BACnet dissector through a capture
// file: an independent reading of what we put on the wire. Needs tshark; reads files only.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "protocol/APDU.h"
#include "protocol/BACnetEncoder.h"
#include "protocol/BVLL.h"
#include "protocol/NPDU.h"
#include "protocol/ObjectID.h"
#include "protocol/ServiceChoice.h"
#include "tests/protocol/WiresharkCapture.h"

namespace delver {
namespace {

Bytes frame(const APDU& apdu, std::optional<NetworkAddress> destination, bool expectingReply,
            BVLL::Function function) {
    // The APDU is encoded first and becomes the NPDU payload, whose bytes become the BVLL payload,
    // so each case runs all three encoders in wire order. Destination and expectingReply reach the
    // NPDU control octet, which the expectations read back as control_dest and control_expect.
    return BVLL(function, NPDU(apdu.encode(), std::move(destination), expectingReply).encode())
        .encode();
}

// Two context-tagged items, tag 0 the object and tag 1 the property. The dissector reads them as
// objectType, instance_number and property_identifier. The segmented ComplexACK also reuses them
// as a few bytes of service data.
Bytes readPropertyData(ObjectID object, std::uint32_t property) {
    BACnetEncoder encoder;
    encoder.appendContextObjectID(0, object);
    encoder.appendContextUnsigned(1, property);
    return std::move(encoder).bytes();
}

using Expectation = test::DissectorExpectation;

// Each expectation is a case name, one datagram, and pairs of a dissector field and the exact text
// tshark must print for it. The datagrams are built fresh on every call.
std::vector<Expectation> expectations() {
    const auto unicast = BVLL::Function::originalUnicastNPDU;
    // A Who-Is with empty service data; the dissector must report it as unconfirmed service 8.
    const auto whoIs = APDU::UnconfirmedRequest{rawValue(UnconfirmedService::whoIs), {}};
    // The same raw service choice serves three APDUs below, and each of them expects
    // confirmed_service "12".
    const auto readProperty = rawValue(ConfirmedService::readProperty);
    // analog-input 3, present-value (85)
    const APDU readRequest =
        APDU::ConfirmedRequest{7,
                               readProperty,
                               readPropertyData({ObjectType::analogInput, 3}, 85),
                               std::nullopt,
                               true,
                               APDU::defaultMaxResponse};
    // device 1234, object-name (77), to MAC 0A on network 5
    const APDU routedRequest =
        APDU::ConfirmedRequest{9,
                               readProperty,
                               readPropertyData({ObjectType::device, 1234}, 77),
                               std::nullopt,
                               true,
                               APDU::defaultMaxResponse};
    // the first segment of a longer answer, more to follow: a few bytes of service data
    const APDU segmentedAck = APDU::ComplexACK{5, rawValue(ConfirmedService::readPropertyMultiple),
                                               readPropertyData({ObjectType::analogValue, 2}, 85),
                                               APDU::Segment{0, 4, true}};
    // The last two fields come back as bacapp.error_class and bacapp.error_code, so their order in
    // APDU::Error must match the wire order.
    const APDU error = APDU::Error{1, readProperty, 2, 32};  // property, unknown-property

    // The who-is goes to the global broadcast address, so its NPDU carries a destination:
    // control_dest 1, dnet 65535 with dlen 0, and hop count 255. The routed read adds dnet 5 with
    // a one-octet address, shown as dadr_mstp 10. The unicast cases without a destination expect
    // control_dest 0. The forwarded who-is is built straight from BVLL so it can carry an origin
    // endpoint. The dissector must print that packed address and port as the given dotted address
    // and 47809.
    return {
        {"who-is",
         frame(whoIs, NetworkAddress::globalBroadcast, false,
               BVLL::Function::originalBroadcastNPDU),
         {{"bvlc.function", "0x0b"},
          {"bacnet.control_dest", "1"},
          {"bacnet.dnet", "65535"},
          {"bacnet.dlen", "0"},
          {"bacnet.hopc", "255"},
          {"bacapp.type", "1"},
          {"bacapp.unconfirmed_service", "8"}}},
        {"read property",
         frame(readRequest, std::nullopt, true, unicast),
         {{"bvlc.function", "0x0a"},
          {"bacnet.control_expect", "1"},
          {"bacnet.control_dest", "0"},
          {"bacapp.type", "0"},
          {"bacapp.SA", "1"},
          {"bacapp.response_segments", "7"},
          {"bacapp.max_adpu_size", "5"},
          {"bacapp.invoke_id", "7"},
          {"bacapp.confirmed_service", "12"},
          {"bacapp.objectType", "0"},
          {"bacapp.instance_number", "3"},
          {"bacapp.property_identifier", "85"}}},
        {"routed read property",
         frame(routedRequest, NetworkAddress{5, {0x0A}}, true, unicast),
         {{"bvlc.function", "0x0a"},
          {"bacnet.control_dest", "1"},
          {"bacnet.control_expect", "1"},
          {"bacnet.dnet", "5"},
          {"bacnet.dlen", "1"},
          {"bacnet.dadr_mstp", "10"},
          {"bacnet.hopc", "255"},
          {"bacapp.type", "0"},
          {"bacapp.invoke_id", "9"},
          {"bacapp.confirmed_service", "12"},
          {"bacapp.objectType", "8"},
          {"bacapp.instance_number", "1234"},
          {"bacapp.property_identifier", "77"}}},
        {"segmented complex ack",
         frame(segmentedAck, std::nullopt, false, unicast),
         {{"bacapp.type", "3"},
          {"bacapp.segmented_request", "1"},
          {"bacapp.more_segments", "1"},
          {"bacapp.invoke_id", "5"},
          {"bacapp.sequence_number", "0"},
          {"bacapp.window_size", "4"},
          {"bacapp.confirmed_service", "14"}}},
        {"error",
         frame(error, std::nullopt, false, unicast),
         {{"bacapp.type", "5"},
          {"bacapp.invoke_id", "1"},
          {"bacapp.confirmed_service", "12"},
          {"bacapp.error_class", "2"},
          {"bacapp.error_code", "32"}}},
        {"forwarded who-is",
         BVLL(BVLL::Function::forwardedNPDU,
              NPDU(APDU(whoIs).encode(), std::nullopt, false).encode(),
              IPEndpoint{0xC612000A, 47809})
             .encode(),
         {{"bvlc.function", "0x04"},
          {"bvlc.fwd_ip", "198.18.0.10"},
          {"bvlc.fwd_port", "47809"},
          {"bacapp.type", "1"},
          {"bacapp.unconfirmed_service", "8"}}},
        {"negative segment ack",
         frame(APDU::SegmentACK{9, 4, 2, true, false}, std::nullopt, false, unicast),
         {{"bacapp.type", "4"},
          {"bacapp.NAK", "1"},
          {"bacapp.SRV", "0"},
          {"bacapp.invoke_id", "9"},
          {"bacapp.sequence_number", "4"},
          {"bacapp.window_size", "2"}}},
        {"reject",
         frame(APDU::Reject{9, 9}, std::nullopt, false, unicast),
         {{"bacapp.type", "6"}, {"bacapp.invoke_id", "9"}, {"bacapp.reject_reason", "9"}}},
        {"abort",
         frame(APDU::Abort{9, 4, true}, std::nullopt, false, unicast),
         {{"bacapp.type", "7"},
          {"bacapp.SRV", "1"},
          {"bacapp.invoke_id", "9"},
          {"bacapp.abort_reason", "4"}}},
    };
}

// All behaviour, including tshark access and expectDissected, comes from test::WiresharkFixture;
// this class only names the suite.
class WiresharkCrossCheckTest : public test::WiresharkFixture {};

TEST_F(WiresharkCrossCheckTest, DissectorReadsOurFramesAsIntended) {
    // A single test checks every case, so one failing field does not stop the other frames being
    // checked, as far as expectDissected reports per field.
    expectDissected(expectations());
}

}  // namespace
}  // namespace delver
