/*
 * Tests BVLL framing: decoding raw datagrams into a function byte, a payload and an optional
 * original source, then encoding them back. It also covers writing a header in place and patching
 * its length afterwards, round trips, the 16-bit size limit, the mapping of function codes and
 * equality. Decode cases go through decodeOrError, so a decoded frame and a thrown error kind can
 * be compared as one variant. Each table runs in a loop that attaches the case name to any
 * failure.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <variant>
#include <vector>

#include "protocol/BVLL.h"
#include "protocol/DecodingError.h"

namespace delver {
namespace {

using Outcome = std::variant<BVLL, BACnetDecodingError::Kind>;

// Turns the error path into a value. Only BACnetDecodingError is caught, so any other exception
// still escapes and fails the test.
std::variant<BVLL, BACnetDecodingError::Kind> decodeOrError(const Bytes& bytes) {
    try {
        return BVLL::decode(bytes);
    } catch (const BACnetDecodingError& e) {
        return e.kind();
    }
}

struct DecodeCase {
    const char* name;
    Bytes bytes;
    Outcome expected;
};

constexpr auto truncated = BACnetDecodingError::Kind::truncated;
constexpr auto malformed = BACnetDecodingError::Kind::malformed;

TEST(BVLLTest, Decode) {
    // The length field counts the whole frame, including the 4-byte header. A length under 4 is
    // truncated, and so is a length that runs past the bytes given: FFFF claims 65535 bytes where
    // only 5 exist. Bytes beyond the length are dropped. For the forwarded case, 0x000F = 15 = 4
    // header + 6 source + 5 payload, and port BAC0 is 47808.
    const std::vector<DecodeCase> cases{
        // type 81, Original-Unicast-NPDU 0A, length 0004: header only
        {"unicast, empty payload", {0x81, 0x0A, 0x00, 0x04}, BVLL(0x0A, {})},
        {"length below the header", {0x81, 0x0A, 0x00, 0x03}, truncated},
        {"length 0", {0x81, 0x0A, 0x00, 0x00}, truncated},
        {"length beyond the bytes", {0x81, 0x0A, 0x00, 0x08, 0x01, 0x02}, truncated},
        {"not BACnet/IP", {0x82, 0x0A, 0x00, 0x04}, malformed},
        {"three bytes", {0x81, 0x0A, 0x00}, truncated},
        {"no bytes", {}, truncated},
        // length 6: payload 01 02, the trailing 03 04 is not part of the frame
        {"bytes after the frame",
         {0x81, 0x0A, 0x00, 0x06, 0x01, 0x02, 0x03, 0x04},
         BVLL(0x0A, {0x01, 0x02})},
        // Forwarded-NPDU 04, length 000F, original source C0A8010A:BAC0, then 5 payload bytes
        {"forwarded",
         {0x81, 0x04, 0x00, 0x0F, 0xC0, 0xA8, 0x01, 0x0A, 0xBA, 0xC0, 0x01, 0x02, 0x03, 0x00, 0x00},
         BVLL(0x04, {0x01, 0x02, 0x03, 0x00, 0x00}, IPEndpoint{0xC0A8010A, 47808})},
        {"forwarded, source only",
         {0x81, 0x04, 0x00, 0x0A, 0x0A, 0x00, 0x00, 0x07, 0xBA, 0xC1},
         BVLL(0x04, {}, IPEndpoint{0x0A000007, 47809})},
        // length 0009 leaves only 5 bytes for the 6-byte original source
        {"forwarded, source cut short",
         {0x81, 0x04, 0x00, 0x09, 0xC0, 0xA8, 0x01, 0x0A, 0xBA, 0xC0},
         truncated},
        // BVLC-Result 00 with result code 0000 (successful completion)
        {"result", {0x81, 0x00, 0x00, 0x06, 0x00, 0x00}, BVLL(0x00, {0x00, 0x00})},
        // Register-Foreign-Device 05 with time-to-live 003C
        {"register foreign device", {0x81, 0x05, 0x00, 0x06, 0x00, 0x3C}, BVLL(0x05, {0x00, 0x3C})},
        // an unnamed code keeps its raw byte and its whole payload
        {"unnamed function", {0x81, 0x2A, 0x00, 0x05, 0xEE}, BVLL(0x2A, {0xEE})},
        {"maximum length field", {0x81, 0x0B, 0xFF, 0xFF, 0x01}, truncated},
    };
    for (const auto& c : cases) {
        // Variant equality compares the active alternative first, so a decoded frame never equals
        // an expected error kind.
        EXPECT_EQ(decodeOrError(c.bytes), c.expected) << c.name;
    }
}

struct EncodeCase {
    const char* name;
    BVLL frame;
    Bytes bytes;
};

TEST(BVLLTest, Encode) {
    // encode derives the length field from the parts. For example, broadcast is 4 header + 4
    // payload = 0x0008.
    const std::vector<EncodeCase> cases{
        // 81, Original-Broadcast-NPDU 0B, length 0008, NPDU 01 00 with APDU 10 08 (Who-Is)
        {"broadcast",
         BVLL(BVLL::Function::originalBroadcastNPDU, {0x01, 0x00, 0x10, 0x08}),
         {0x81, 0x0B, 0x00, 0x08, 0x01, 0x00, 0x10, 0x08}},
        {"empty unicast", BVLL(BVLL::Function::originalUnicastNPDU, {}), {0x81, 0x0A, 0x00, 0x04}},
        // length 000B = 4 + 6 + 1
        {"forwarded",
         BVLL(BVLL::Function::forwardedNPDU, {0x01}, IPEndpoint{0xC0A8010A, 47809}),
         {0x81, 0x04, 0x00, 0x0B, 0xC0, 0xA8, 0x01, 0x0A, 0xBA, 0xC1, 0x01}},
        // only a Forwarded-NPDU has room for an original source: a stray one is not written
        {"source on a unicast",
         BVLL(BVLL::Function::originalUnicastNPDU, {0x01, 0x00}, IPEndpoint{0x0A000001, 47808}),
         {0x81, 0x0A, 0x00, 0x06, 0x01, 0x00}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.frame.encode(), c.bytes) << c.name;
    }
}

// A frame written in place: the header with length zero, then its payload, then the length of
// everything from the frame's start; octets before the frame stay as they are.
TEST(BVLLTest, FrameWrittenInPlace) {
    // The leading EE stands for octets already in the buffer. setLength is given the frame's start
    // offset 1, so it writes 9 - 1 = 8.
    Bytes out{0xEE};
    BVLL::appendHeader(out, 0x0B);
    EXPECT_EQ(out, (Bytes{0xEE, 0x81, 0x0B, 0x00, 0x00}));
    out.insert(out.end(), {0x01, 0x00, 0x10, 0x08});
    BVLL::setLength(out, 1);
    EXPECT_EQ(out, (Bytes{0xEE, 0x81, 0x0B, 0x00, 0x08, 0x01, 0x00, 0x10, 0x08}));

    Bytes longest;
    BVLL::appendHeader(longest, 0x0A);
    // Padding the buffer to 0xFFFF bytes makes the frame exactly as long as the field can state.
    // Pushing one more byte makes setLength throw length_error instead of wrapping.
    longest.resize(0xFFFF, 0x00);
    BVLL::setLength(longest, 0);
    EXPECT_EQ(longest[2], 0xFF);
    EXPECT_EQ(longest[3], 0xFF);
    longest.push_back(0x00);
    EXPECT_THROW(BVLL::setLength(longest, 0), std::length_error);
}

TEST(BVLLTest, EncodedFramesDecodeToThemselves) {
    // Each frame must come back unchanged after encode then decode. The last one is 0xFFFF - 4
    // payload + 4 header = 0xFFFF.
    const std::vector<BVLL> frames{
        BVLL(BVLL::Function::forwardedNPDU, {0x01, 0x04, 0x00}, IPEndpoint{0x01020304, 1}),
        BVLL(BVLL::Function::distributeBroadcastToNetwork, {0x01, 0x20}),
        BVLL(0x7F, Bytes(300, 0xAB)),
        BVLL(0x0A, Bytes(0xFFFF - 4, 0x00)),  // the longest frame the length can express
    };
    for (const auto& frame : frames) {
        EXPECT_EQ(BVLL::decode(frame.encode()), frame);
    }
}

TEST(BVLLTest, RefusesFramesItsHeaderCannotDescribe) {
    // 0xFFFF - 3 + 4 = 0x10000, one past the field. The forwarded frame adds 6 source bytes:
    // 0xFFFF - 9 + 4 + 6 = 0x10000. A Forwarded-NPDU without a source throws invalid_argument
    // instead.
    EXPECT_THROW(BVLL(0x0A, Bytes(0xFFFF - 3, 0x00)).encode(), std::length_error);
    EXPECT_THROW(
        BVLL(BVLL::Function::forwardedNPDU, Bytes(0xFFFF - 9, 0x00), IPEndpoint{1, 2}).encode(),
        std::length_error);
    EXPECT_THROW(BVLL(BVLL::Function::forwardedNPDU, {0x01}).encode(), std::invalid_argument);
}

TEST(BVLLTest, FunctionCodes) {
    EXPECT_EQ(BVLL::functionFromRaw(0x00), BVLL::Function::result);
    EXPECT_EQ(BVLL::functionFromRaw(0x04), BVLL::Function::forwardedNPDU);
    EXPECT_EQ(BVLL::functionFromRaw(0x05), BVLL::Function::registerForeignDevice);
    EXPECT_EQ(BVLL::functionFromRaw(0x09), BVLL::Function::distributeBroadcastToNetwork);
    EXPECT_EQ(BVLL::functionFromRaw(0x0A), BVLL::Function::originalUnicastNPDU);
    EXPECT_EQ(BVLL::functionFromRaw(0x0B), BVLL::Function::originalBroadcastNPDU);
    // Raw codes with no named Function give nullopt. carriesNPDU is then checked over all 256
    // bytes, and only 04, 09, 0A and 0B give true.
    for (int raw : {0x01, 0x02, 0x03, 0x06, 0x07, 0x08, 0x0C, 0xFF}) {
        EXPECT_EQ(BVLL::functionFromRaw(static_cast<std::uint8_t>(raw)), std::nullopt) << raw;
    }
    for (int raw = 0; raw <= 0xFF; ++raw) {
        const bool carries = raw == 0x04 || raw == 0x09 || raw == 0x0A || raw == 0x0B;
        EXPECT_EQ(BVLL(static_cast<std::uint8_t>(raw), {}).carriesNPDU(), carries) << raw;
    }
}

TEST(BVLLTest, EqualityLooksAtEveryField) {
    // Each inequality changes a single part: the function, the payload, the source, and finally
    // leaving the source out.
    const BVLL frame(0x04, {0x01}, IPEndpoint{1, 2});
    EXPECT_EQ(frame, BVLL(0x04, {0x01}, IPEndpoint{1, 2}));
    EXPECT_NE(frame, BVLL(0x0A, {0x01}, IPEndpoint{1, 2}));
    EXPECT_NE(frame, BVLL(0x04, {0x02}, IPEndpoint{1, 2}));
    EXPECT_NE(frame, BVLL(0x04, {0x01}, IPEndpoint{1, 3}));
    EXPECT_NE(frame, BVLL(0x04, {0x01}));
}

}  // namespace
}  // namespace delver
