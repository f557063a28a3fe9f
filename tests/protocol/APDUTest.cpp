#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "protocol/APDU.h"
#include "protocol/DecodingError.h"

namespace delver {
namespace {

using Outcome = std::variant<APDU, BACnetDecodingError::Kind>;

Outcome decodeOrError(const Bytes& bytes) {
    try {
        return APDU::decode(bytes);
    } catch (const BACnetDecodingError& e) {
        return e.kind();
    }
}

constexpr auto truncated = BACnetDecodingError::Kind::truncated;
constexpr auto malformed = BACnetDecodingError::Kind::malformed;

// ReadProperty data: context 0 object id analog-input 1 (0C 00000001), context 1 property
// present-value (19 55).
const Bytes readPropertyData{0x0C, 0x00, 0x00, 0x00, 0x01, 0x19, 0x55};

struct WireCase {
    const char* name;
    APDU apdu;
    Bytes bytes;
};

// Both directions: each record encodes to its bytes and the bytes decode to the record.
const std::vector<WireCase>& wireCases() {
    static const std::vector<WireCase> cases{
        // 02: Confirmed-Request with SA; 75: >64 segments, 1476 bytes; invoke 07; service 0C
        {"read property request",
         APDU::ConfirmedRequest{
             7, 12, {0x0C, 0x02, 0x00, 0x00, 0x01, 0x19, 0x4D}, std::nullopt, true, 0x75},
         {0x02, 0x75, 0x07, 0x0C, 0x0C, 0x02, 0x00, 0x00, 0x01, 0x19, 0x4D}},
        // 0E: SEG, MOR, SA; then invoke 07, sequence 03, window 04, service 0C
        {"segmented request",
         APDU::ConfirmedRequest{7,
                                12,
                                {0x0C, 0x02, 0x00, 0x00, 0x01, 0x19, 0x4D},
                                APDU::Segment{3, 4, true},
                                true,
                                0x75},
         {0x0E, 0x75, 0x07, 0x03, 0x04, 0x0C, 0x0C, 0x02, 0x00, 0x00, 0x01, 0x19, 0x4D}},
        // 08: SEG only (last segment, no segmented answer accepted); max-response 05
        {"last request segment",
         APDU::ConfirmedRequest{0xFF, 15, {}, APDU::Segment{0, 1, false}, false, 0x05},
         {0x08, 0x05, 0xFF, 0x00, 0x01, 0x0F}},
        {"request without SA",
         APDU::ConfirmedRequest{1, 0x7F, {}, std::nullopt, false, 0x00},
         {0x00, 0x00, 0x01, 0x7F}},
        // 10: Unconfirmed-Request, 08 Who-Is without limits
        {"who-is", APDU::UnconfirmedRequest{8, {}}, {0x10, 0x08}},
        // 10 00: I-Am with the device object id 02000001 (device 1)
        {"i-am",
         APDU::UnconfirmedRequest{0, {0xC4, 0x02, 0x00, 0x00, 0x01}},
         {0x10, 0x00, 0xC4, 0x02, 0x00, 0x00, 0x01}},
        {"simple ack", APDU::SimpleACK{9, 1}, {0x20, 0x09, 0x01}},
        {"complex ack",
         APDU::ComplexACK{5, 12, {0x0C, 0x02, 0x00, 0x00, 0x01}, std::nullopt},
         {0x30, 0x05, 0x0C, 0x0C, 0x02, 0x00, 0x00, 0x01}},
        // 3C: SEG and MOR; invoke 05, sequence 00, window 04, service 0E, no data
        {"segmented complex ack",
         APDU::ComplexACK{5, 14, {}, APDU::Segment{0, 4, true}},
         {0x3C, 0x05, 0x00, 0x04, 0x0E}},
        // 38: SEG without MOR, the final segment
        {"final complex ack segment",
         APDU::ComplexACK{5, 14, {0x3F}, APDU::Segment{7, 4, false}},
         {0x38, 0x05, 0x07, 0x04, 0x0E, 0x3F}},
        // 42: NAK from the client; invoke 09, sequence 04, actual window 02
        {"negative segment ack", APDU::SegmentACK{9, 4, 2, true, false}, {0x42, 0x09, 0x04, 0x02}},
        {"server segment ack", APDU::SegmentACK{9, 4, 2, false, true}, {0x41, 0x09, 0x04, 0x02}},
        {"negative server segment ack",
         APDU::SegmentACK{0, 255, 127, true, true},
         {0x43, 0x00, 0xFF, 0x7F}},
        // 50: Error; invoke 01, service 0C; enumerated 91 02 (property), 91 20 (unknown-property)
        {"error", APDU::Error{1, 12, 2, 32}, {0x50, 0x01, 0x0C, 0x91, 0x02, 0x91, 0x20}},
        // class 300 = 01 2C in two bytes (92), code 70000 = 01 11 70 in three (93)
        {"error with wide numbers",
         APDU::Error{1, 12, 300, 70000},
         {0x50, 0x01, 0x0C, 0x92, 0x01, 0x2C, 0x93, 0x01, 0x11, 0x70}},
        {"error with zeros", APDU::Error{0, 0, 0, 0}, {0x50, 0x00, 0x00, 0x91, 0x00, 0x91, 0x00}},
        {"reject", APDU::Reject{9, 9}, {0x60, 0x09, 0x09}},
        {"server abort", APDU::Abort{9, 4, true}, {0x71, 0x09, 0x04}},
        {"client abort", APDU::Abort{9, 4, false}, {0x70, 0x09, 0x04}},
    };
    return cases;
}

TEST(APDUTest, Encode) {
    for (const auto& c : wireCases()) {
        EXPECT_EQ(c.apdu.encode(), c.bytes) << c.name;
    }
}

// Written after what a buffer already holds (a datagram's headers), each PDU adds its bytes and
// leaves those before it alone.
TEST(APDUTest, AppendsAfterWhatIsThere) {
    const Bytes before{0x81, 0x0A, 0x00, 0x00, 0x01, 0x04};
    for (const auto& c : wireCases()) {
        Bytes out = before;
        c.apdu.appendTo(out);
        Bytes expected = before;
        expected.insert(expected.end(), c.bytes.begin(), c.bytes.end());
        EXPECT_EQ(out, expected) << c.name;
    }
}

TEST(APDUTest, DecodeWhatEncodes) {
    for (const auto& c : wireCases()) {
        EXPECT_EQ(decodeOrError(c.bytes), Outcome(c.apdu)) << c.name;
    }
}

struct DecodeCase {
    const char* name;
    Bytes bytes;
    Outcome expected;
};

TEST(APDUTest, DecodeEdges) {
    const std::vector<DecodeCase> cases{
        {"nothing", {}, truncated},
        {"PDU type 8", {0x80, 0x00, 0x00}, malformed},
        {"PDU type 15", {0xF0, 0x00, 0x00, 0x00, 0x00, 0x00}, malformed},
        {"request of 3 bytes", {0x02, 0x75, 0x07}, truncated},
        {"segmented request of 5 bytes", {0x0A, 0x75, 0x07, 0x03, 0x04}, truncated},
        // MOR without SEG is not a segment
        {"MOR without SEG",
         {0x06, 0x75, 0x07, 0x0C},
         APDU(APDU::ConfirmedRequest{7, 12, {}, std::nullopt, true, 0x75})},
        {"unconfirmed type only", {0x10}, truncated},
        {"simple ack of 2 bytes", {0x20, 0x05}, truncated},
        {"simple ack with a stray byte", {0x20, 0x05, 0x0F, 0xFF}, APDU(APDU::SimpleACK{5, 15})},
        {"complex ack of 2 bytes", {0x30, 0x05}, truncated},
        {"segmented complex ack without service", {0x38, 0x05, 0x00, 0x04}, truncated},
        {"complex ack MOR without SEG",
         {0x34, 0x05, 0x0C},
         APDU(APDU::ComplexACK{5, 12, {}, std::nullopt})},
        {"segment ack of 3 bytes", {0x40, 0x01, 0x02}, truncated},
        {"segment ack with a stray byte",
         {0x40, 0x01, 0x02, 0x03, 0x04},
         APDU(APDU::SegmentACK{1, 2, 3, false, false})},
        {"error of 2 bytes", {0x50, 0x01}, truncated},
        {"error without values", {0x50, 0x01, 0x0C}, malformed},
        {"error with only a class", {0x50, 0x01, 0x0C, 0x91, 0x02}, malformed},
        // 91 announces one byte that is missing: the value list fails and counts as empty
        {"error with a broken value", {0x50, 0x01, 0x0C, 0x91}, malformed},
        // class and code are there, but a cut-off value after them spoils the whole list
        {"error followed by a broken value",
         {0x50, 0x01, 0x0C, 0x91, 0x02, 0x91, 0x20, 0x92, 0x01},
         malformed},
        // 5E ... 5F: opening and closing context tag 5 around the class and the code
        {"error inside context tag 5",
         {0x50, 0x01, 0x0C, 0x5E, 0x91, 0x02, 0x91, 0x20, 0x5F},
         APDU(APDU::Error{1, 12, 2, 32})},
        // the class nested two deep, the code after the constructed value
        {"error split across nesting",
         {0x50, 0x01, 0x0C, 0x0E, 0x1E, 0x91, 0x05, 0x1F, 0x0F, 0x91, 0x1D},
         APDU(APDU::Error{1, 12, 5, 29})},
        // 21 05: an unsigned is not an enumerated and is passed over
        {"error after an unsigned",
         {0x50, 0x01, 0x0C, 0x21, 0x05, 0x91, 0x02, 0x91, 0x1F},
         APDU(APDU::Error{1, 12, 2, 31})},
        {"error with a third value",
         {0x50, 0x01, 0x0C, 0x91, 0x02, 0x91, 0x20, 0x91, 0x07},
         APDU(APDU::Error{1, 12, 2, 32})},
        {"reject of 2 bytes", {0x60, 0x01}, truncated},
        {"reject with a stray byte", {0x60, 0x01, 0x02, 0x03}, APDU(APDU::Reject{1, 2})},
        {"abort of 2 bytes", {0x71, 0x01}, truncated},
        // flag bits a type does not define are ignored
        {"abort with other flags", {0x7E, 0x01, 0x02}, APDU(APDU::Abort{1, 2, false})},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decodeOrError(c.bytes), c.expected) << c.name;
    }
}

TEST(APDUTest, KindsAndPayloads) {
    const APDU apdu = APDU::ComplexACK{5, 14, {0x01}, APDU::Segment{2, 3, true}};
    EXPECT_EQ(apdu.kind(), APDU::Kind::complexACK);
    EXPECT_EQ(apdu.as<APDU::ConfirmedRequest>(), nullptr);
    const auto* ack = apdu.as<APDU::ComplexACK>();
    ASSERT_NE(ack, nullptr);
    EXPECT_EQ(ack->segment, (APDU::Segment{2, 3, true}));
    EXPECT_NE(APDU(APDU::Reject{1, 2}), APDU(APDU::Abort{1, 2, false}));
    EXPECT_NE(APDU(APDU::SimpleACK{1, 2}), APDU(APDU::SimpleACK{1, 3}));
    EXPECT_NE((APDU::Segment{2, 3, true}), (APDU::Segment{2, 3, false}));
    // what this program sends by default: 02 75, invoke id, service
    EXPECT_EQ(APDU(APDU::ConfirmedRequest{.invokeID = 3,
                                          .service = 12,
                                          .data = {},
                                          .segment = std::nullopt,
                                          .segmentedResponseAccepted = true,
                                          .maxResponse = APDU::defaultMaxResponse})
                  .encode(),
              (Bytes{0x02, 0x75, 0x03, 0x0C}));
}

TEST(APDUTest, MaxLengthOfCode) {
    const std::vector<std::pair<std::uint8_t, std::size_t>> cases{
        {0x00, 50},   {0x01, 128},  {0x02, 206},  {0x03, 480},  {0x04, 1024},
        {0x05, 1476}, {0x06, 1476}, {0x0F, 1476}, {0x75, 1476}, {0x73, 480},
    };
    for (const auto& [code, length] : cases) {
        EXPECT_EQ(APDU::maxLength(code), length) << int(code);
    }
}

}  // namespace
}  // namespace delver
