/*
 * Tests for ValueFormatter::parse, which reads typed text as a BACnetValue given the value it
 * would replace (or none) and the object type, and for ValueFormatter::booleanWord. Most cases are
 * tables run through check, which compares each result by kind number and formatted text, by
 * presence, and by exact equality. The current value's kind picks what the text must read as.
 * Without one, the cases show the order tried: unsigned, then signed, then real, then a boolean
 * word, and last a character string. The object type only decides whether Active and Inactive
 * words read as enumerated values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "protocol/ValueFormatter.h"

namespace delver {
namespace {

using V = BACnetValue;
using Kind = BACnetValue::Kind;

// Kind number and text, so that a failure shows what came out.
std::string describe(const std::optional<BACnetValue>& value) {
    if (!value) {
        return "nothing";
    }
    // Kind number first, so two values with the same text but different kinds still differ; a null
    // comes out as "14 null", which the NULL test below relies on.
    return std::to_string(static_cast<int>(value->kind())) + " " + ValueFormatter::text(*value);
}

struct ParseCase {
    // The text exactly as the user typed it, before any trimming.
    std::string text;
    // The value being replaced; its kind decides what the text must read as, and nothing lets
    // parse choose a kind.
    std::optional<BACnetValue> current;
    ObjectType type;
    std::optional<BACnetValue> expected;  // nothing: refused
};

// Each case gets its own trace, so a failure names the text and the current value that produced
// it.
void check(const std::vector<ParseCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\" for " + describe(c.current));
        const auto parsed = ValueFormatter::parse(c.text, c.current, c.type);
        // The described forms are compared first because a mismatch then prints both readable
        // values, not just a false.
        EXPECT_EQ(describe(parsed), describe(c.expected));
        EXPECT_EQ(parsed.has_value(), c.expected.has_value());
        if (parsed && c.expected) {
            // Exact equality catches differences that the formatted text could hide.
            EXPECT_TRUE(*parsed == *c.expected);
        }
    }
}

const ObjectType analog = ObjectType::analogValue;
const ObjectType binary = ObjectType::binaryValue;
const std::optional<BACnetValue> none;
// Zero-valued currents of each kind; the cases below use them only to fix the target kind.
const std::optional<BACnetValue> real = V::real(0);
const std::optional<BACnetValue> dbl = V::doubleReal(0);
const std::optional<BACnetValue> uns = V::unsignedInteger(0);
const std::optional<BACnetValue> sig = V::signedInteger(0);
const std::optional<BACnetValue> enu = V::enumerated(0);
const std::optional<BACnetValue> boo = V::boolean(false);
const std::optional<BACnetValue> str = V::characterString("x");

// A decimal comma reads like a point, and spaces and tabs around the number are trimmed. Grouping
// separators are refused, whether comma or space. An unsigned current refuses a fraction, but with
// no current the same text becomes a real.
TEST(ValueParseTest, DecimalCommaAndBlanks) {
    check({
        {" 21,5 ", real, analog, V::real(21.5f)},
        {" 21,5 ", uns, analog, std::nullopt},
        {" 21,5 ", none, analog, V::real(21.5f)},
        {"\t21.5\t", real, analog, V::real(21.5f)},
        {"21.5\n", real, analog, std::nullopt},  // line breaks are not trimmed
        {"2,5", dbl, analog, V::doubleReal(2.5)},
        {"1,000.5", real, analog, std::nullopt},
        {"1 000", uns, analog, std::nullopt},
    });
}

// NULL in any letter case, with blanks around it, reads as null (kind 14) whatever the current
// kind. That includes kinds that refuse every other text, as KindsThatCannotBeWrittenFromText
// shows.
TEST(ValueParseTest, NullWhateverTheCurrentValue) {
    const std::vector<std::optional<BACnetValue>> currents{
        none,
        real,
        dbl,
        uns,
        sig,
        enu,
        boo,
        str,
        V::null(),
        V::octetString({1}),
        V::bitString({{true}}),
        V::date({}),
        V::time({}),
        V::objectID({}),
        V::context(1, {}),
        V::constructed(0, {}),
    };
    for (const auto& current : currents) {
        for (const std::string text : {"NULL", "null", " Null\t"}) {
            SCOPED_TRACE(text + " for " + describe(current));
            EXPECT_EQ(describe(ValueFormatter::parse(text, current, binary)), "14 null");
        }
    }
}

// A real or double that a device would receive as an infinity or NaN is refused.
TEST(ValueParseTest, RefusesOverflowAndNonNumbers) {
    // Refused: overflow, spelled infinities and NaNs, hex floats and incomplete numbers. With no
    // current value, "1e39" is still refused rather than kept as text, while "inf" and "nan" fall
    // back to character strings.
    check({
        {"1e39", real, analog, std::nullopt},
        {"-1e39", real, analog, std::nullopt},
        {"3.4028236e38", real, analog, std::nullopt},  // rounds up to infinity
        {"1" + std::string(39, '0'), real, analog, std::nullopt},
        {"1e99999999999999999999", real, analog, std::nullopt},
        {"1e309", dbl, analog, std::nullopt},
        {"-1e309", dbl, analog, std::nullopt},
        {"1e39", none, analog, std::nullopt},
        {"inf", real, analog, std::nullopt},
        {"-inf", real, analog, std::nullopt},
        {"+INF", real, analog, std::nullopt},
        {"Infinity", real, analog, std::nullopt},
        {"nan", real, analog, std::nullopt},
        {"NaN", dbl, analog, std::nullopt},
        {"-nan", dbl, analog, std::nullopt},
        {"nan(123)", dbl, analog, std::nullopt},
        {"infinity", dbl, analog, std::nullopt},
        {"∞", real, analog, std::nullopt},
        {"0x1p3", real, analog, std::nullopt},
        {"1e", real, analog, std::nullopt},
        {".", real, analog, std::nullopt},
        {"-", real, analog, std::nullopt},
        {"1.5.", real, analog, std::nullopt},
        {"", real, analog, std::nullopt},
        // Without a current value such words stay texts, as any other word does.
        {"inf", none, analog, V::characterString("inf")},
        {"nan", none, analog, V::characterString("nan")},
    });
}

TEST(ValueParseTest, RealAndDoubleLimits) {
    // Float max and lowest are reached exactly, while 1e39 overflows a real but fits a double.
    // 1e-45 rounds to the smallest denormal. A leading sign with no digits before the point, and a
    // trailing point, are accepted.
    check({
        {"3.4028235e38", real, analog, V::real(std::numeric_limits<float>::max())},
        {"-3.4028235E+38", real, analog, V::real(std::numeric_limits<float>::lowest())},
        {"1e39", dbl, analog, V::doubleReal(1e39)},
        {"1.7976931348623157e308", dbl, analog, V::doubleReal(std::numeric_limits<double>::max())},
        {"1e-45", real, analog, V::real(std::numeric_limits<float>::denorm_min())},
        {"+.5", real, analog, V::real(0.5f)},
        {"5.", real, analog, V::real(5.0f)},
        {"72.5", real, analog, V::real(72.5f)},
        {"0.1", real, analog, V::real(0.1f)},
        {"0.1", dbl, analog, V::doubleReal(0.1)},
        {"-0", real, analog, V::real(-0.0f)},
    });
}

// Magnitudes below the smallest denormal round to zero and keep their sign.
TEST(ValueParseTest, TinyMagnitudesBecomeZero) {
    const auto tiny = ValueFormatter::parse("1e-50", real, analog);
    ASSERT_TRUE(tiny && tiny->asReal());
    EXPECT_EQ(*tiny->asReal(), 0.0f);
    // signbit is needed because 0.0f == -0.0f, so EXPECT_EQ alone cannot tell which zero came
    // back.
    EXPECT_FALSE(std::signbit(*tiny->asReal()));

    const auto negative =
        ValueFormatter::parse("-0,000000000000000000000000000000000000000000000001", real, analog);
    ASSERT_TRUE(negative && negative->asReal());
    EXPECT_EQ(*negative->asReal(), 0.0f);
    EXPECT_TRUE(std::signbit(*negative->asReal()));

    const auto tinyDouble = ValueFormatter::parse("1e-400", dbl, analog);
    ASSERT_TRUE(tinyDouble && tinyDouble->asDouble());
    EXPECT_EQ(*tinyDouble->asDouble(), 0.0);
}

// Integers are accepted up to the exact limits of uint64 and int64, and one past either limit is
// refused rather than wrapped. "-0" is a valid unsigned zero, and leading zeros are allowed.
// Fractions, exponents, hex, repeated signs and lone signs are refused.
TEST(ValueParseTest, IntegersFitTheirTarget) {
    const auto u64max = std::numeric_limits<std::uint64_t>::max();
    const auto i64min = std::numeric_limits<std::int64_t>::min();
    const auto i64max = std::numeric_limits<std::int64_t>::max();
    check({
        {"42", uns, analog, V::unsignedInteger(42)},
        {"+42", uns, analog, V::unsignedInteger(42)},
        {" 7\t", uns, analog, V::unsignedInteger(7)},
        {"007", uns, analog, V::unsignedInteger(7)},
        {"-0", uns, analog, V::unsignedInteger(0)},
        {"-1", uns, analog, std::nullopt},
        {"18446744073709551615", uns, analog, V::unsignedInteger(u64max)},
        {"18446744073709551616", uns, analog, std::nullopt},
        {"", uns, analog, std::nullopt},
        {"  ", uns, analog, std::nullopt},
        {"1.0", uns, analog, std::nullopt},
        {"1e3", uns, analog, std::nullopt},
        {"0x10", uns, analog, std::nullopt},
        {"+", uns, analog, std::nullopt},
        {"+-1", uns, analog, std::nullopt},
        {"-9223372036854775808", sig, analog, V::signedInteger(i64min)},
        {"9223372036854775807", sig, analog, V::signedInteger(i64max)},
        {"+9223372036854775807", sig, analog, V::signedInteger(i64max)},
        {"9223372036854775808", sig, analog, std::nullopt},
        {"-9223372036854775809", sig, analog, std::nullopt},
        {"--5", sig, analog, std::nullopt},
        {"-", sig, analog, std::nullopt},
        {"", sig, analog, std::nullopt},
        {"5", sig, analog, V::signedInteger(5)},
    });
}

TEST(ValueParseTest, EnumeratedAndBooleanWords) {
    // Active/Inactive/on/off become enumerated 1 or 0 only for binary object types; analog and
    // multi-state refuse them. Digits read as enumerated up to 4294967295 (2^32 − 1) for any type.
    // A boolean current takes booleanWord spellings but refuses "yes" and "2".
    check({
        {"Active", enu, binary, V::enumerated(1)},
        {"Active", enu, analog, std::nullopt},
        {"off", enu, ObjectType::binaryOutput, V::enumerated(0)},
        {"INACTIVE", enu, ObjectType::binaryInput, V::enumerated(0)},
        {"on", enu, ObjectType::multiStateValue, std::nullopt},
        {"3", enu, ObjectType::multiStateValue, V::enumerated(3)},
        {"4294967295", enu, analog, V::enumerated(4294967295u)},
        {"4294967296", enu, analog, std::nullopt},
        {"4294967296", enu, binary, std::nullopt},
        {"-1", enu, analog, std::nullopt},
        {"TRUE", boo, analog, V::boolean(true)},
        {"0", boo, analog, V::boolean(false)},
        {"yes", boo, analog, std::nullopt},
        {"2", boo, analog, std::nullopt},
    });
}

TEST(ValueParseTest, CharacterStringsKeepTheTypedText) {
    // A character-string current keeps the text untouched: blanks are not trimmed, empty text is
    // allowed, and digits stay text.
    check({
        {" hello ", str, analog, V::characterString(" hello ")},
        {"", str, analog, V::characterString("")},
        {"  ", str, analog, V::characterString("  ")},
        {"42", str, analog, V::characterString("42")},
    });
}

TEST(ValueParseTest, WithoutCurrentValueTheFirstKindThatReads) {
    // A null current acts like no current. Fitting digits give unsigned; a negative that fits
    // gives signed. 99999999999999999999 exceeds uint64 and -9223372036854775809 is below int64,
    // so both fall through to real. "1" for a binary object stays unsigned because numbers are
    // tried before boolean words. Blank text is refused, but other text becomes a string.
    check({
        {"  ", none, analog, std::nullopt},
        {"", V::null(), analog, std::nullopt},
        {"42", none, analog, V::unsignedInteger(42)},
        {"1", none, binary, V::unsignedInteger(1)},
        {"-42", none, analog, V::signedInteger(-42)},
        {"-0", none, analog, V::unsignedInteger(0)},
        {"99999999999999999999", none, analog, V::real(1e20f)},
        {"-9223372036854775809", none, analog, V::real(-9223372036854775809.0f)},
        {"1e3", V::null(), analog, V::real(1000.0f)},
        {"On", none, analog, V::boolean(true)},
        {"false", none, analog, V::boolean(false)},
        {" hello ", none, analog, V::characterString(" hello ")},
    });
}

TEST(ValueParseTest, KindsThatCannotBeWrittenFromText) {
    // Currents whose kinds parse refuses for every text below, including digits and boolean words.
    const std::vector<std::optional<BACnetValue>> currents{
        V::octetString({1}), V::bitString({{true}}), V::date({}),           V::time({}),
        V::objectID({}),     V::context(1, {}),      V::constructed(0, {}),
    };
    for (const auto& current : currents) {
        for (const std::string text : {"01", "1", "on", "2024-03-07"}) {
            SCOPED_TRACE(text + " for " + describe(current));
            EXPECT_FALSE(ValueFormatter::parse(text, current, binary).has_value());
        }
    }
}

TEST(ValueParseTest, BooleanWord) {
    // booleanWord takes exactly 1/0, true/false, active/inactive and on/off in any letter case. It
    // does no trimming, so " on" and "on " are refused, and "01" is refused too.
    for (const std::string text : {"1", "true", "True", "ACTIVE", "on", "On"}) {
        EXPECT_EQ(ValueFormatter::booleanWord(text), std::optional<bool>(true)) << text;
    }
    for (const std::string text : {"0", "false", "FALSE", "inactive", "off", "OFF"}) {
        EXPECT_EQ(ValueFormatter::booleanWord(text), std::optional<bool>(false)) << text;
    }
    for (const std::string text : {" on", "on ", "", "yes", "01", "actives", "o"}) {
        EXPECT_EQ(ValueFormatter::booleanWord(text), std::nullopt) << text;
    }
}

}  // namespace
}  // namespace delver
