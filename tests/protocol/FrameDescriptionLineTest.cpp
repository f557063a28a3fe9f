// The log line stays one line: device texts cannot break or forge it, read values are cut at
// 120 characters without parting a character or an escape, and no datagram, however broken,
// makes the description fail.
#include <gtest/gtest.h>

#include <random>

#include "protocol/CharacterSet.h"
#include "tests/protocol/FrameDescriptionCases.h"

namespace delver {
namespace {

using test::hex;
using test::operator+;
using test::repeated;
using Kind = FrameDescription::Kind;

const std::string ellipsis = "\u2026";
const std::string objectNameOfAI1 = "ReadProperty #1 ack AI 1 object-name = ";

// A ReadProperty-ACK from AI 1 for object-name with a character string of `textLength` bytes
// (character set byte included, 0x7F at most) that the caller appends, then the closing tag.
// 81 0A LL LL; 01 00; 30 01 0C: ComplexACK #1 ReadProperty; 0C 00 00 00 01: [0] AI 1; 19 4D:
// [1] object-name; 3E: open [3]; 75 NN: character string of NN bytes.
Bytes objectNameAck(std::uint8_t textLength, const Bytes& text) {
    const std::uint8_t total =
        static_cast<std::uint8_t>(4 + 2 + 3 + 5 + 2 + 1 + 2 + textLength + 1);
    return Bytes{0x81, 0x0A, 0x00, total} + hex("01 00 30 01 0C 0C 00 00 00 01 19 4D 3E 75") +
           Bytes{textLength} + text + hex("3F");
}

TEST(FrameDescriptionLineTest, ReadValueIsCutAt120Characters) {
    test::expectDescriptions({
        // 79: 121 bytes, 00 UTF-8, 120 x: shown whole
        {"120 characters", objectNameAck(0x79, hex("00") + repeated(120, 'x')), Kind::response,
         objectNameOfAI1 + std::string(120, 'x')},
        {"121 characters", objectNameAck(0x7A, hex("00") + repeated(121, 'x')), Kind::response,
         objectNameOfAI1 + std::string(120, 'x') + ellipsis},
        // 119 x, é (C3 A9), y: the two-byte character is the 120th and stays whole
        {"two-byte character at the cut",
         objectNameAck(0x7B, hex("00") + repeated(119, 'x') + hex("C3 A9 79")), Kind::response,
         objectNameOfAI1 + std::string(119, 'x') + "\xC3\xA9" + ellipsis},
        // 119 x, e with combining acute (65 CC 81), y: one character, kept with its accent
        {"combining mark at the cut",
         objectNameAck(0x7C, hex("00") + repeated(119, 'x') + hex("65 CC 81 79")), Kind::response,
         objectNameOfAI1 + std::string(119, 'x') + "e\xCC\x81" + ellipsis},
        // 118 x and ESC: the escape's six characters do not fit and are left out whole
        {"escape at the cut", objectNameAck(0x78, hex("00") + repeated(118, 'x') + hex("1B")),
         Kind::response, objectNameOfAI1 + std::string(118, 'x') + ellipsis},
        // 114 x and ESC: exactly 120 characters shown
        {"escape fits", objectNameAck(0x74, hex("00") + repeated(114, 'x') + hex("1B")),
         Kind::response, objectNameOfAI1 + std::string(114, 'x') + "\\u{1B}"},
    });
}

TEST(FrameDescriptionLineTest, DeviceTextsCannotBreakTheLine) {
    test::expectDescriptions({
        // a, LF, b, ESC, c
        {"line feed and escape", objectNameAck(0x06, hex("00 61 0A 62 1B 63")), Kind::response,
         objectNameOfAI1 + "a\\u{0A}b\\u{1B}c"},
        // x, CR, LF, then what would look like another log line
        {"forged line",
         objectNameAck(0x0B, hex("00 78 0D 0A") + Bytes{'I', '-', 'A', 'm', ' ', '1', '2'}),
         Kind::response, objectNameOfAI1 + "x\\u{0D}\\u{0A}I-Am 12"},
        // NUL, DEL, and U+0085 (next line) in UTF-8
        {"nul del nel", objectNameAck(0x06, hex("00 00 7F C2 85 7A")), Kind::response,
         objectNameOfAI1 + "\\u{00}\\u{7F}\\u{85}z"},
        // U+2028 and U+2029 in UTF-8
        {"separators", objectNameAck(0x07, hex("00 E2 80 A8 E2 80 A9")), Kind::response,
         objectNameOfAI1 + "\\u{2028}\\u{2029}"},
        // a, right-to-left override U+202E, b, first-strong isolate U+2068, c: the rest of the
        // line cannot be shown reversed
        {"bidirectional controls", objectNameAck(0x0A, hex("00 61 E2 80 AE 62 E2 81 A8 63")),
         Kind::response, objectNameOfAI1 + "a\\u{202E}b\\u{2068}c"},
        // 04: UTF-16BE, the right-to-left mark U+200F
        {"utf-16 right-to-left mark", objectNameAck(0x03, hex("04 20 0F")), Kind::response,
         objectNameOfAI1 + "\\u{200F}"},
        // 05: ISO 8859-1, a and 0x85, the next-line control there
        {"latin-1 next line", objectNameAck(0x03, hex("05 61 85")), Kind::response,
         objectNameOfAI1 + "a\\u{85}"},
        // 04: UTF-16BE, a and U+2028
        {"utf-16 separator", objectNameAck(0x05, hex("04 00 61 20 28")), Kind::response,
         objectNameOfAI1 + "a\\u{2028}"},
        // 03: UTF-32BE, U+000A
        {"utf-32 line feed", objectNameAck(0x05, hex("03 00 00 00 0A")), Kind::response,
         objectNameOfAI1 + "\\u{0A}"},
        // a notification's text value is not shortened but escaped: AV 1 description (09 1C)
        // = a LF (73 00 61 0A)
        {"notified text",
         hex("81 0A 00 20 01 00 10 02 09 01 1C 02 00 00 01 2C 00 80 00 01 39 00"
             " 4E 09 1C 2E 73 00 61 0A 2F 4F"),
         Kind::request, "UnconfirmedCOVNotification AV 1 description = a\\u{0A}"},
        // what the user writes is escaped as well: WriteProperty #10 AV 3 description (1C) =
        // "l1" LF "l2" (75 06: character string of 6 bytes, 00 6C 31 0A 6C 32)
        {"written text",
         hex("81 0A 00 1B 01 04 02 75 0A 0F 0C 00 80 00 03 19 1C 3E 75 06 00 6C 31 0A 6C 32 3F"),
         Kind::request, "WriteProperty #10 AV 3 description = l1\\u{0A}l2"},
    });
}

// Every byte string must give one line of valid UTF-8 without controls, whatever it holds.
void expectOneLine(const Bytes& datagram) {
    const auto description = FrameDescription::describe(datagram);
    const auto& text = description.text;
    ASSERT_TRUE(
        isValidUTF8(ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())))
        << text;
    for (unsigned char c : text) {
        ASSERT_FALSE(c < 0x20 || c == 0x7F) << text;
    }
    EXPECT_EQ(text.find("\xC2\x85"), std::string::npos) << text;
    EXPECT_EQ(text.find("\xE2\x80\xA8"), std::string::npos) << text;
    EXPECT_EQ(text.find("\xE2\x80\xA9"), std::string::npos) << text;
    EXPECT_EQ(text.find("\xE2\x80\xAE"), std::string::npos) << text;  // right-to-left override
    EXPECT_EQ(text.find("\xE2\x81\xA7"), std::string::npos) << text;  // right-to-left isolate
}

TEST(FrameDescriptionLineTest, EveryPrefixOfAFrameIsOneLine) {
    const Bytes frames[] = {
        objectNameAck(0x0B, hex("00 78 0D 0A") + Bytes{'I', '-', 'A', 'm', ' ', '1', '2'}),
        hex("81 0A 00 20 01 08 00 05 06 0A 00 00 07 BA C0 30 05 0C 0C 00 00 00 03 19 55 3E 44 41 "
            "AC 00 00 3F"),
        hex("81 0B 00 14 01 00 10 00 C4 02 00 04 D2 22 05 C4 91 03 21 0F"),
        hex("81 0A 00 17 01 04 02 75 0B 11 09 05 19 01 2D 07 00 73 33 63 72 33 74"),
    };
    for (const auto& frame : frames) {
        for (std::size_t length = 0; length <= frame.size(); ++length) {
            // as cut off on the wire, and with the length field telling the truth
            Bytes prefix(frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(length));
            expectOneLine(prefix);
            if (length >= 4) {
                prefix[2] = static_cast<std::uint8_t>(length >> 8);
                prefix[3] = static_cast<std::uint8_t>(length);
                expectOneLine(prefix);
            }
        }
    }
}

TEST(FrameDescriptionLineTest, RandomBytesBehindValidHeadersAreOneLine) {
    std::mt19937 random(20240307);
    std::uniform_int_distribution<int> byte(0, 255);
    // unicast NPDU and ComplexACK / Confirmed-Request / Unconfirmed-Request headers
    const Bytes heads[] = {hex("01 00 30 01 0C"),    hex("01 00 30 01 0E"),
                           hex("01 04 02 75 01 0F"), hex("01 04 02 75 01 11"),
                           hex("01 00 10 00"),       hex("01 00 10 08"),
                           hex("01 00 50 01 0C"),    hex("01 00 30 01 0C 0C 00 00 00 01 19 4D 3E")};
    for (int round = 0; round < 4000; ++round) {
        const Bytes& head = heads[static_cast<std::size_t>(round) % std::size(heads)];
        Bytes tail(static_cast<std::size_t>(byte(random)) % 48);
        for (auto& b : tail) {
            b = static_cast<std::uint8_t>(byte(random));
        }
        const std::size_t total = 4 + head.size() + tail.size();
        expectOneLine(Bytes{0x81, 0x0A, 0x00, static_cast<std::uint8_t>(total)} + head + tail);
    }
}

TEST(FrameDescriptionLineTest, LargestAndDeepestFramesAreDescribed) {
    // 65535 bytes: a ReadProperty-ACK whose value list opens tag 3 over and over
    Bytes deep =
        hex("81 0A FF FF 01 00 30 01 0C 0C 00 00 00 01 19 4D") + repeated(65535 - 16, 0x3E);
    EXPECT_EQ(FrameDescription::describe(deep),
              (FrameDescription{Kind::response, "ReadProperty #1 ack"}));
    // the same size of 1-byte false values: the value text is cut, the line stays short
    Bytes many = hex("81 0A FF FF 01 00 30 01 0C 0C 00 00 00 01 19 4D 3E") +
                 repeated(65535 - 18, 0x10) + hex("3F");
    const auto description = FrameDescription::describe(many);
    EXPECT_EQ(description.kind, Kind::response);
    std::string shown;
    for (int i = 0; i < 17; ++i) {
        shown += "false, ";  // 7 characters each
    }
    EXPECT_EQ(description.text, objectNameOfAI1 + shown + "f" + ellipsis);
    // a length field of 65535 with only a few bytes there
    EXPECT_EQ(FrameDescription::describe(hex("81 0A FF FF 01 00 10 08")),
              (FrameDescription{Kind::problem, "not a valid BACnet/IP message"}));
}

}  // namespace
}  // namespace delver
