// The decoders that read a service's fields straight from the bytes fail as a decoder that reads
// the whole value list first: a fault of the tagged data itself is reported as that fault, the
// first one in the bytes, and a list that decodes but has the wrong shape is malformed.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "protocol/BACnetDecoder.h"
#include "protocol/COVNotification.h"
#include "protocol/DecodingError.h"
#include "protocol/ServiceCodecProperty.h"
#include "protocol/ServiceCodecPropertyMultiple.h"
#include "tests/protocol/HexBytes.h"

namespace delver {
namespace {

using namespace test;
using Failure = BACnetDecodingError::Kind;

struct DecoderCase {
    const char* name;
    std::function<void(ByteView)> decode;
    Bytes message;
};

std::optional<Failure> failureOf(const std::function<void(ByteView)>& decode, const Bytes& bytes) {
    try {
        decode(bytes);
    } catch (const BACnetDecodingError& error) {
        return error.kind();
    }
    return std::nullopt;
}

void expectSameFault(const DecoderCase& c, const Bytes& bytes, const std::string& what) {
    SCOPED_TRACE(std::string(c.name) + ", " + what);
    const auto asValues = failureOf([](ByteView b) { BACnetDecoder::values(b); }, bytes);
    const auto asService = failureOf(c.decode, bytes);
    if (asValues) {
        EXPECT_EQ(asService, asValues);
    } else if (asService) {
        EXPECT_EQ(*asService, Failure::malformed);
    }
}

std::vector<DecoderCase> decoders() {
    return {
        // [0] AI 1, [1] priority-array, [2] index 3
        {"ReadProperty", [](ByteView b) { ServiceCodec::decodeReadProperty(b); },
         hex("0C 00 00 00 01 19 57 29 03")},
        // [0] AI 1, [1] present-value, open [3], real 21.5, close [3]
        {"ReadProperty-ACK", [](ByteView b) { ServiceCodec::decodeReadPropertyAck(b); },
         hex("0C 00 00 00 01 19 55 3E 44 41 AC 00 00 3F")},
        // as the acknowledgement on AV 3 with 42.0, then [4] priority 8
        {"WriteProperty", [](ByteView b) { ServiceCodec::decodeWriteProperty(b); },
         hex("0C 00 80 00 03 19 55 3E 44 42 28 00 00 3F 49 08")},
        // AI 1: present-value and status-flags; BV 2: object-name
        {"ReadPropertyMultiple", [](ByteView b) { ServiceCodec::decodeReadPropertyMultiple(b); },
         hex("0C 00 00 00 01 1E 09 55 09 6F 1F 0C 01 40 00 02 1E 09 4D 1F")},
        // [0] process 1, [1] device 1, [2] AI 1, [3] 0 s, open [4]: present-value 21.5 at
        // priority 8, status-flags at index 1: 0000, close [4]
        {"COV notification", [](ByteView b) { COVNotification::decode(b); },
         hex("09 01 1C 02 00 00 01 2C 00 00 00 01 39 00 4E 09 55 2E 44 41 AC 00 00 2F 39 08 09 6F "
             "19 01 2E 82 04 00 2F 4F")},
        // AI 1: present-value 21.5, status-flags refused; AI 2: object-name "AB" at index 1
        {"ReadPropertyMultiple-ACK",
         [](ByteView b) { ServiceCodec::decodeReadPropertyMultipleAck(b); },
         hex("0C 00 00 00 01 1E 29 55 4E 44 41 AC 00 00 4F 29 6F 5E 91 02 91 20 5F 1F"
             "0C 00 00 00 02 1E 29 4D 39 01 4E 73 00 41 42 4F 1F")},
    };
}

TEST(ServiceDecoderFaultTest, EveryByteReplacedGivesTheFaultOfTheValueList) {
    // bytes that make headers of every kind: application, context, opening, closing, extended
    // numbers and lengths, and values that cannot decode
    const std::uint8_t replacements[] = {0x00, 0x0E, 0x0F, 0x1E, 0x1F, 0x21, 0x25, 0x3F,
                                         0x4E, 0x4F, 0x5E, 0x70, 0x91, 0xD1, 0xF9, 0xFF};
    for (const auto& c : decoders()) {
        ASSERT_EQ(failureOf(c.decode, c.message), std::nullopt) << c.name;
        for (std::size_t at = 0; at < c.message.size(); ++at) {
            for (const std::uint8_t replacement : replacements) {
                Bytes changed = c.message;
                changed[at] = replacement;
                expectSameFault(c, changed,
                                "byte " + std::to_string(at) + " = " + std::to_string(replacement));
            }
        }
    }
}

TEST(ServiceDecoderFaultTest, AFaultLaterInTheBytesOutranksAWrongShapeBeforeIt) {
    for (const auto& c : decoders()) {
        // the first field replaced by an application null (a wrong shape), and the value list
        // cut inside a real (a fault of the tagged data) at the end
        Bytes wrongShape = hex("00") + c.message + hex("44 41");
        EXPECT_EQ(failureOf(c.decode, wrongShape), Failure::truncated) << c.name;
        // the same with a closing tag that belongs nowhere
        EXPECT_EQ(failureOf(c.decode, hex("00") + c.message + hex("3F")), Failure::malformed)
            << c.name;
        // values after the fields are checked even when they are of no use
        for (const auto& tail : {hex("21"), hex("3E 21 01"), hex("75 05 00")}) {
            expectSameFault(c, c.message + tail, "cut tail");
            EXPECT_EQ(failureOf(c.decode, c.message + tail), Failure::truncated) << c.name;
        }
    }
}

}  // namespace
}  // namespace delver
