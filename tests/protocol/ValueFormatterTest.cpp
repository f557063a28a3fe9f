/*
 * Tests ValueFormatter's texts: plain text for every value kind, shortest round-trip digits for
 * floats and doubles, names chosen by property and object type, lists joined with commas, and text
 * cut to a byte limit. floatText is checked both alone and through ValueFormatter::text, and the
 * two must give the same digits. Cut text is compared with OneLineText::cutToBytes applied to the
 * whole text, and huge values are checked to give only the start of their text followed by an
 * ellipsis.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "protocol/FloatText.h"
#include "protocol/OneLineText.h"
#include "protocol/ValueFormatter.h"

namespace delver {
namespace {

// Infinities for the cases that print as "∞" and "-∞".
constexpr float floatInf = std::numeric_limits<float>::infinity();
constexpr double doubleInf = std::numeric_limits<double>::infinity();

// A value and the plain text it must give.
struct TextCase {
    BACnetValue value;
    std::string text;
};

// Dates add 1900 to the year, and an unspecified field (255) prints as stars. Time hundredths are
// printed with two digits (7 gives ".07"), and 255 drops them. A context value prints its tag in
// brackets before its hex bytes, even when there are none, and a constructed value prints its
// contents in braces.
TEST(ValueFormatterTest, PlainTextOfEveryKind) {
    using V = BACnetValue;
    const std::vector<TextCase> cases{
        {V::boolean(true), "true"},
        {V::boolean(false), "false"},
        {V::unsignedInteger(0), "0"},
        {V::unsignedInteger(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615"},
        {V::signedInteger(-42), "-42"},
        {V::signedInteger(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
        {V::enumerated(4294967295u), "4294967295"},
        {V::real(21.0f), "21"},
        {V::real(21.5f), "21.5"},
        {V::doubleReal(2.5), "2.5"},
        {V::real(std::nanf("")), "NaN"},
        {V::doubleReal(-std::nan("")), "NaN"},
        {V::real(floatInf), "∞"},
        {V::real(-floatInf), "-∞"},
        {V::doubleReal(-doubleInf), "-∞"},
        {V::octetString({0x0A, 0xFF}), "0A FF"},
        {V::octetString({}), ""},
        {V::characterString("Zone 1 °C"), "Zone 1 °C"},
        {V::characterString(""), ""},
        {V::bitString({{true, false, false, true}}), "1001"},
        {V::bitString({}), ""},
        // 2024 is 124 years after 1900; weekday 4 (Thursday) is not shown.
        {V::date({124, 3, 7, 4}), "2024-03-07"},
        {V::date({255, 255, 255, 255}), "****-**-**"},
        {V::date({0, 12, 255, 255}), "1900-12-**"},
        {V::time({8, 30, 0, 0}), "08:30:00"},
        {V::time({23, 59, 59, 50}), "23:59:59.50"},
        {V::time({12, 0, 0, 7}), "12:00:00.07"},
        {V::time({12, 0, 0, 255}), "12:00:00"},
        {V::time({255, 255, 255, 255}), "**:**:**"},
        {V::objectID({ObjectType::analogInput, 3}), "analog-input 3"},
        {V::objectID({ObjectType(130), 1}), "proprietary-130 1"},
        {V::objectID({ObjectType::device, 4194303}), "device 4194303"},
        {V::context(3, {0x01, 0x02}), "[3] 01 02"},
        {V::context(0, {}), "[0] "},
        {V::constructed(0, {V::unsignedInteger(1), V::characterString("on")}), "{1, on}"},
        {V::constructed(2, {}), "{}"},
        {V::constructed(1, {V::constructed(2, {V::real(1.5f)}), V::null()}), "{{1.5}, null}"},
        {V::null(), "null"},
    };
    // SCOPED_TRACE adds the expected text to any failure inside the loop.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ValueFormatter::text(c.value), c.text);
    }
}

// A float and the exact text expected for it.
struct FloatCase {
    float value;
    std::string text;
};

// Shortest digits that read back as the same float; never the digits of the float widened to a
// double (0.3f is 0.300000011920928955078125 exactly).
TEST(ValueFormatterTest, RealTextIsTheFloatsOwnShortestDigits) {
    // The cases place where the format changes: 0.0001 is plain but 1e-5 uses an exponent with at
    // least two digits, and 16777216 is plain but 16777218 is not. -0 keeps its sign.
    const std::vector<FloatCase> cases{
        {0.1f, "0.1"},
        {0.3f, "0.3"},
        {1.1f, "1.1"},
        {72.5f, "72.5"},
        {100.0f, "100"},
        {-0.0f, "-0"},
        {0.0f, "0"},
        {-1234.5f, "-1234.5"},
        {100000.0f, "100000"},
        {123456.7f, "123456.7"},
        {0.0001f, "0.0001"},
        {0.00012345f, "0.00012345"},
        {1e-5f, "1e-05"},
        {1e-45f, "1e-45"},  // the smallest denormal
        {std::numeric_limits<float>::min(), "1.1754944e-38"},
        {16777216.0f, "16777216"},  // 2^24, the last integer before the gaps
        {16777218.0f, "1.6777218e+07"},
        {3.4028235e38f, "3.4028235e+38"},  // the largest float
        {-3.4028235e38f, "-3.4028235e+38"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // floatText and the formatter's real text must agree for every case.
        EXPECT_EQ(floatText(c.value), c.text);
        EXPECT_EQ(ValueFormatter::text(BACnetValue::real(c.value)), c.text);
    }
}

struct DoubleCase {
    double value;
    std::string text;
};

// A double takes the shortest digits of its own value. 0.3f widened to a double prints all the
// digits of the float's exact value, unlike the "0.3" the real kind gives.
TEST(ValueFormatterTest, DoubleTextIsShortestRoundTrip) {
    const std::vector<DoubleCase> cases{
        {0.1, "0.1"},
        {2.5, "2.5"},
        {100.0, "100"},
        {-0.0, "-0"},
        {static_cast<double>(0.3f), "0.30000001192092896"},
        {1e-5, "1e-05"},
        {9007199254740992.0, "9007199254740992"},  // 2^53
        {9007199254740994.0, "9.007199254740994e+15"},
        {1e16, "1e+16"},
        {5e-324, "5e-324"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ValueFormatter::text(BACnetValue::doubleReal(c.value)), c.text);
    }
}

// Every plain text reads back as exactly the same float.
TEST(ValueFormatterTest, RealTextReadsBack) {
    const std::vector<float> values{0.1f,        1.0f / 3.0f, 2.0f / 3.0f, 1e-40f,     7e-10f,
                                    123456.789f, 8388607.5f,  1e10f,       6.02214e23f};
    for (float value : values) {
        const std::string text = floatText(value);
        SCOPED_TRACE(text);
        float back = 0;
        // read.ptr at the end of the text means from_chars used every character.
        const auto read = std::from_chars(text.data(), text.data() + text.size(), back);
        EXPECT_EQ(read.ptr, text.data() + text.size());
        EXPECT_EQ(back, value);
        EXPECT_EQ(text.find(".0e"), std::string::npos);
        EXPECT_FALSE(text.size() > 2 && text.substr(text.size() - 2) == ".0");
    }
}

struct PropertyCase {
    BACnetValue value;
    PropertyID property;
    ObjectType type;
    std::string text;
};

TEST(ValueFormatterTest, PropertyTextNamesByPropertyAndObjectType) {
    using V = BACnetValue;
    // Wraps a plain bool vector into a bit-string value for the status-flag cases.
    const auto bits = [](std::vector<bool> b) { return V::bitString({std::move(b)}); };
    // Property 35 is built from its raw number and used to show that a bit string of another
    // property keeps its digits.
    const PropertyID eventEnable{35};
    const PropertyID outOfService = PropertyID::outOfService;
    // The same number can give different texts: 1 is "active" for a binary object's present value
    // but "1" for a multi-state one. Status flags name only bits 0 to 3, and none set gives "–".
    // Enumerations without a name fall back to the property's name and the number, as in
    // "event-state-9". Object type 1032 is named "device" like 8, while 200 gives
    // "proprietary-200".
    const std::vector<PropertyCase> cases{
        // Binary objects' states as words, for the present value and the values around it.
        {V::enumerated(1), PropertyID::presentValue, ObjectType::binaryOutput, "active"},
        {V::enumerated(0), PropertyID::presentValue, ObjectType::binaryInput, "inactive"},
        {V::enumerated(2), PropertyID::presentValue, ObjectType::binaryOutput, "2"},
        {V::enumerated(1), PropertyID::relinquishDefault, ObjectType::binaryValue, "active"},
        {V::enumerated(0), PropertyID::priorityArray, ObjectType::binaryValue, "inactive"},
        {V::enumerated(1), PropertyID::presentValue, ObjectType::multiStateValue, "1"},
        {V::enumerated(1), PropertyID::presentValue, ObjectType::analogValue, "1"},
        {V::unsignedInteger(1), PropertyID::presentValue, ObjectType::binaryValue, "1"},
        // Status flags by name, bits 0 to 3 only.
        {bits({false, false, false, false}), PropertyID::statusFlags, ObjectType::analogInput, "–"},
        {bits({}), PropertyID::statusFlags, ObjectType::analogInput, "–"},
        {bits({true, false, true, false}), PropertyID::statusFlags, ObjectType::analogInput,
         "in-alarm, overridden"},
        {bits({true, true, true, true, true, true}), PropertyID::statusFlags, ObjectType::device,
         "in-alarm, fault, overridden, out-of-service"},
        {bits({false, false, false, false, true}), PropertyID::statusFlags, ObjectType::device,
         "–"},
        {bits({false, true}), PropertyID::statusFlags, ObjectType::analogInput, "fault"},
        {bits({true, true, false}), eventEnable, ObjectType::analogInput, "110"},
        // Enumerations named by the property.
        {V::enumerated(2), PropertyID::eventState, ObjectType::analogInput, "offnormal"},
        {V::enumerated(9), PropertyID::eventState, ObjectType::analogInput, "event-state-9"},
        {V::enumerated(8), PropertyID::objectType, ObjectType::device, "device"},
        {V::enumerated(1024 + 8), PropertyID::objectType, ObjectType::device, "device"},
        {V::enumerated(200), PropertyID::objectType, ObjectType::device, "proprietary-200"},
        {V::enumerated(0), PropertyID::polarity, ObjectType::binaryOutput, "normal"},
        {V::enumerated(1), PropertyID::polarity, ObjectType::binaryOutput, "reverse"},
        {V::enumerated(2), PropertyID::polarity, ObjectType::binaryOutput, "2"},
        {V::enumerated(0), PropertyID::reliability, ObjectType::analogInput, "no-fault-detected"},
        {V::enumerated(12), PropertyID::reliability, ObjectType::analogInput,
         "communication-failure"},
        {V::enumerated(3), PropertyID::segmentationSupported, ObjectType::device,
         "no-segmentation"},
        {V::enumerated(0), PropertyID::systemStatus, ObjectType::device, "operational"},
        {V::enumerated(62), PropertyID::units, ObjectType::analogInput, "degrees-celsius"},
        {V::enumerated(105), PropertyID::units, ObjectType::analogInput, "units-105"},
        // Only enumerated values are named; other kinds and properties keep the plain text.
        {V::unsignedInteger(62), PropertyID::units, ObjectType::analogInput, "62"},
        {V::enumerated(62), outOfService, ObjectType::analogInput, "62"},
        {V::real(21.5f), PropertyID::presentValue, ObjectType::analogInput, "21.5"},
        {V::boolean(false), outOfService, ObjectType::binaryValue, "false"},
        // Lists carry the property to their elements.
        {V::constructed(0, {V::null(), V::enumerated(1), V::enumerated(0)}),
         PropertyID::priorityArray, ObjectType::binaryOutput, "{null, active, inactive}"},
        {V::constructed(0, {bits({false, true, false, false})}), PropertyID::statusFlags,
         ObjectType::analogInput, "{fault}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The object type matters as well as the property, so both are passed with each value.
        EXPECT_EQ(ValueFormatter::propertyText(c.value, c.property, c.type), c.text);
    }
}

// An empty list gives empty text, items are joined with ", ", and each item gets the
// property-aware text, so 1 and 0 become active and inactive.
TEST(ValueFormatterTest, ListTextJoinsPropertyTexts) {
    using V = BACnetValue;
    EXPECT_EQ(ValueFormatter::listText({}, PropertyID::presentValue, ObjectType::binaryValue), "");
    EXPECT_EQ(ValueFormatter::listText({V::enumerated(1), V::enumerated(0)},
                                       PropertyID::presentValue, ObjectType::binaryValue),
              "active, inactive");
    EXPECT_EQ(ValueFormatter::listText({V::real(1.5f), V::characterString("x")},
                                       PropertyID::description, ObjectType::analogValue),
              "1.5, x");
    EXPECT_EQ(ValueFormatter::listText(
                  {V::objectID({ObjectType::device, 7}), V::objectID({ObjectType::analogInput, 1})},
                  PropertyID::objectList, ObjectType::device),
              "device 7, analog-input 1");
}

// A text kept to a number of bytes is the whole text cut there, whatever the kind of value.
TEST(ValueFormatterTest, ListTextKeptToBytesIsTheWholeTextCut) {
    using V = BACnetValue;
    // Eleven bits, so the text crosses the eight-bit octet boundary.
    BitString bits;
    bits.bits = {true, false, true, true, false, false, true, false, true, true, true};
    // The lists include multibyte UTF-8 characters, a combining mark, paired symbols and CR LF, so
    // many cut points fall inside a character or a nested value.
    const std::vector<std::vector<V>> lists{
        {V::bitString(bits)},
        {V::octetString({0x01, 0xAB, 0xFF, 0x00, 0x10, 0x7E})},
        {V::characterString(
            "Supply air \xC3\xA9t\xC3\xA9 e\xCC\x81 \xF0\x9F\x87\xB3\xF0\x9F\x87\xB1")},
        {V::enumerated(1), V::enumerated(0), V::enumerated(1), V::enumerated(7)},
        {V::constructed(3, {V::real(21.5f), V::constructed(0, {V::null(), V::boolean(true)}),
                            V::characterString("\r\n\xC3\xA9")}),
         V::context(2, {0xDE, 0xAD}), V::objectID({ObjectType::device, 7})},
    };
    for (std::size_t list = 0; list < lists.size(); ++list) {
        const std::string whole = ValueFormatter::listText(lists[list], PropertyID::presentValue,
                                                           ObjectType::binaryValue);
        // Every limit from 0 to one past the whole text's length is tried, so a limit above the
        // text's size is covered too.
        for (std::size_t limit = 0; limit <= whole.size() + 1; ++limit) {
            SCOPED_TRACE(whole + " cut at " + std::to_string(limit));
            EXPECT_EQ(ValueFormatter::listText(lists[list], PropertyID::presentValue,
                                               ObjectType::binaryValue, limit),
                      OneLineText::cutToBytes(whole, limit));
        }
    }
}

// Four megabytes of bits are thirty-two million characters; only the kept ones are written.
TEST(ValueFormatterTest, HugeValuesKeptToBytesGiveTheirStart) {
    using V = BACnetValue;
    // 64 KiB of text is kept out of the 32 million digits the bit string would give.
    constexpr std::size_t fourMegabytes = 4 * 1024 * 1024;
    constexpr std::size_t kept = 64 * 1024;
    const std::string ellipsis = "\xE2\x80\xA6";
    BitString bits;
    // 8 × 4 MiB = 33,554,432 bits, all 0 except bit 1, so the text starts "01".
    bits.bits.assign(8 * fourMegabytes, false);
    bits.bits[1] = true;
    // The kept digits are exactly the limit, 65536 bytes, and the three-byte ellipsis follows
    // them.
    EXPECT_EQ(ValueFormatter::listText({V::bitString(bits)}, PropertyID::presentValue,
                                       ObjectType(39), kept),
              "01" + std::string(kept - 2, '0') + ellipsis);
    // With a limit of 8, "A5 A5 A5" is the first eight bytes of the hex text, then the ellipsis.
    EXPECT_EQ(ValueFormatter::listText({V::octetString(Bytes(fourMegabytes, 0xA5))},
                                       PropertyID::presentValue, ObjectType(47), 8),
              "A5 A5 A5" + ellipsis);
    // A hundred thousand values: a cut at 9 bytes ends inside the third "12", so cuts can fall
    // inside an item.
    const std::vector<V> many(100000, V::unsignedInteger(12));
    EXPECT_EQ(ValueFormatter::listText(many, PropertyID::presentValue, ObjectType(48), 9),
              "12, 12, 1" + ellipsis);
}

}  // namespace
}  // namespace delver
