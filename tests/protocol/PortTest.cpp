/*
 * Tests BACnetPort, which reads a port from one of three spellings after trimming spaces and tabs.
 * The spellings are a short name "BAC" plus one hex digit, a "0x" hex number, or a plain decimal.
 * It returns nothing for zero, for values above 65535 and for every other text. alternateText
 * turns a short name into its decimal form and the other way round. name gives a short name only
 * inside 47808 to 47823. Each test is table-driven and pairs an input text with the optional
 * result it must yield.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "protocol/BACnetPort.h"

namespace delver {
namespace {

// One table row: the text handed to parse and the port it must give, or nothing where the text has
// to be refused.
struct PortCase {
    std::string text;
    std::optional<std::uint16_t> port;
};

TEST(BACnetPortTest, ParsesTypedPorts) {
    // Short names add their hex digit to 47808, so BACF is 47808 + 15 = 47823. Zero is refused in
    // every spelling: "0", "00000" and "0x0" all give nothing.
    const std::vector<PortCase> cases{
        {"BAC0", 47808},
        {" bac1 ", 47809},
        {"\tBACF\t", 47823},
        {"BAC10", std::nullopt},  // five characters: neither short name nor number
        {"BACX", std::nullopt},
        {"BAC", std::nullopt},
        {"0xBAC0", 47808},
        {"0XbAc1", 47809},
        {"0x+1F", 31},  // one plus sign is allowed after 0x
        {"0x++1F", std::nullopt},
        {"0x", std::nullopt},
        {"0x+", std::nullopt},
        {"0x0", std::nullopt},
        {"0xFFFF", 65535},
        {"0x10000", std::nullopt},
        {"0x-1", std::nullopt},
        {"0xG", std::nullopt},
        {"47808", 47808},
        {"0047808", 47808},  // leading zeros are just digits
        {"0", std::nullopt},
        {"00000", std::nullopt},
        {"1", 1},
        {"65535", 65535},
        {"65536", std::nullopt},
        {"99999999999999999999", std::nullopt},  // must not wrap around
        {"+5", std::nullopt},
        {"-5", std::nullopt},
        {"47 808", std::nullopt},
        {"47808\n", std::nullopt},  // line breaks are not trimmed
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"1A", std::nullopt},
    };
    for (const auto& c : cases) {
        // The text is streamed in quotes so that leading or trailing whitespace is visible in a
        // failure message.
        EXPECT_EQ(BACnetPort::parse(c.text), c.port) << '"' << c.text << '"';
    }
}

struct AlternateCase {
    std::string text;
    std::optional<std::string> alternate;
};

TEST(BACnetPortTest, AlternateTextIsTheOtherForm) {
    const std::vector<AlternateCase> cases{
        {"BAC0", "47808"},      {" bacf ", "47823"},     {"47808", "BAC0"},
        {"47809", "BAC1"},      {"0xBAC1", "BAC1"},      {"0XBAC2", "BAC2"},
        {"47823", "BACF"},      {"47824", std::nullopt}, {"47807", std::nullopt},
        {"1234", std::nullopt}, {"BAC", std::nullopt},   {"BACX", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BACnetPort::alternateText(c.text), c.alternate) << '"' << c.text << '"';
    }
}

TEST(BACnetPortTest, ShortNamesOnlyInsideTheRange) {
    EXPECT_EQ(BACnetPort::standard, 47808);
    EXPECT_EQ(BACnetPort::name(47808), "BAC0");
    EXPECT_EQ(BACnetPort::name(47818), "BACA");
    EXPECT_EQ(BACnetPort::name(47823), "BACF");
    EXPECT_EQ(BACnetPort::name(47807), std::nullopt);
    EXPECT_EQ(BACnetPort::name(47824), std::nullopt);
    EXPECT_FALSE(BACnetPort::range.contains(0));
    // Round trip over all sixteen named ports: each name produced for a port must parse back to
    // that same port.
    for (std::uint16_t port = 47808; port <= 47823; ++port) {
        const auto name = BACnetPort::name(port);
        ASSERT_TRUE(name.has_value());
        EXPECT_EQ(BACnetPort::parse(*name), port);
    }
}

}  // namespace
}  // namespace delver
