#include <gtest/gtest.h>

#include <sstream>

#include "protocol/DecodingError.h"
#include "protocol/DeviceCommunicationControl.h"
#include "protocol/RequestFailure.h"
#include "tests/protocol/HexBytes.h"

namespace delver {
namespace {

using test::hex;
using Mode = DeviceCommunicationControl::Mode;
using State = ReinitializeDevice::State;

template <typename F>
std::optional<BACnetDecodingError::Kind> failureOf(F&& decode) {
    try {
        decode();
    } catch (const BACnetDecodingError& error) {
        return error.kind();
    }
    return std::nullopt;
}

struct EncodeCase {
    const char* what;
    Mode mode;
    std::optional<std::uint16_t> minutes;
    const char* password;  // null: none
    Bytes bytes;
};

TEST(DeviceCommunicationControlTest, Encodes) {
    const std::vector<EncodeCase> cases{
        // [0] duration 5, [1] mode disable, [2] character string: set 0 (UTF-8) and "abc"
        {"disable 5 min with password", Mode::disable, 5, "abc",
         hex("09 05  19 01  2C 00 61 62 63")},
        // only [1] mode enable
        {"enable", Mode::enable, std::nullopt, nullptr, hex("19 00")},
        // [0] duration 0 is still one byte
        {"zero minutes", Mode::disableInitiation, 0, nullptr, hex("09 00  19 02")},
        // [0] 300 = 01 2C in two bytes
        {"300 minutes", Mode::disable, 300, nullptr, hex("0A 01 2C  19 01")},
        // an empty password is the character-set byte alone
        {"empty password", Mode::enable, std::nullopt, "", hex("19 00  29 00")},
        // six characters plus the set byte: extended length 7
        {"long password", Mode::enable, std::nullopt, "secret",
         hex("19 00  2D 07 00 73 65 63 72 65 74")},
    };
    for (const auto& c : cases) {
        DeviceCommunicationControl request{c.mode, c.minutes, std::nullopt};
        if (c.password) {
            request.password = c.password;
        }
        EXPECT_EQ(request.encode(), c.bytes) << c.what;
    }
}

struct DecodeCase {
    const char* what;
    Bytes bytes;
    std::optional<DeviceCommunicationControl> expected;  // nothing: malformed
};

TEST(DeviceCommunicationControlTest, Decodes) {
    const std::vector<DecodeCase> cases{
        {"mode alone", hex("19 02"), DeviceCommunicationControl{Mode::disableInitiation, {}, {}}},
        {"mode without a case", hex("19 03"), std::nullopt},
        // 65536 minutes do not fit 16 bits: held at the largest duration, not cut to 0
        {"duration clamped", hex("0B 01 00 00  19 01"),
         DeviceCommunicationControl{Mode::disable, 65535, {}}},
        {"duration 300", hex("0A 01 2C  19 00"), DeviceCommunicationControl{Mode::enable, 300, {}}},
        // a later mode replaces an earlier one, also with one that has no case
        {"later unknown mode", hex("19 01  19 03"), std::nullopt},
        {"later known mode", hex("19 03  19 01"),
         DeviceCommunicationControl{Mode::disable, {}, {}}},
        // a mode of five bytes whose low 32 bits are 1
        {"mode cut to 32 bits", hex("1D 05 07 00 00 00 01"),
         DeviceCommunicationControl{Mode::disable, {}, {}}},
        // application values and unknown context tags are passed over
        {"skips others", hex("21 05  49 01  19 01"),
         DeviceCommunicationControl{Mode::disable, {}, {}}},
        // a duration of nine bytes is no number and is skipped
        {"long duration", hex("0D 09 00 00 00 00 00 00 00 00 05  19 00"),
         DeviceCommunicationControl{Mode::enable, {}, {}}},
        {"nothing", Bytes{}, std::nullopt},
        {"password utf-8", hex("19 00  2C 00 61 62 63"),
         DeviceCommunicationControl{Mode::enable, {}, "abc"}},
        // set 0 but E9 alone is no UTF-8: read again as ISO 8859-1
        {"password fallback", hex("19 00  2A 00 E9"),
         DeviceCommunicationControl{Mode::enable, {}, "\xC3\xA9"}},
        // set 3 (UTF-32) is read as ISO 8859-1 bytes, so 00 00 00 41 is four characters
        {"password set 3", hex("19 00  2D 05 03 00 00 00 41"),
         DeviceCommunicationControl{Mode::enable, {}, std::string("\0\0\0A", 4)}},
        {"empty password", hex("19 00  29 00"), DeviceCommunicationControl{Mode::enable, {}, ""}},
        // no bytes at all is no password, also after one was given
        {"password withdrawn", hex("19 00  29 00  28"),
         DeviceCommunicationControl{Mode::enable, {}, {}}},
    };
    for (const auto& c : cases) {
        if (c.expected) {
            EXPECT_EQ(DeviceCommunicationControl::decode(c.bytes), *c.expected) << c.what;
        } else {
            EXPECT_EQ(failureOf([&] { DeviceCommunicationControl::decode(c.bytes); }),
                      BACnetDecodingError::Kind::malformed)
                << c.what;
        }
    }
}

TEST(DeviceCommunicationControlTest, BrokenTagsPassTheirErrorOn) {
    EXPECT_EQ(failureOf([] { DeviceCommunicationControl::decode(hex("19")); }),
              BACnetDecodingError::Kind::truncated);
    EXPECT_EQ(failureOf([] { DeviceCommunicationControl::decode(hex("2D 09 00 41")); }),
              BACnetDecodingError::Kind::truncated);
    EXPECT_EQ(failureOf([] { ReinitializeDevice::decode(hex("09 01 1F")); }),
              BACnetDecodingError::Kind::malformed);
}

TEST(DeviceCommunicationControlTest, AbsentAndEmptyPasswordDiffer) {
    EXPECT_NE((DeviceCommunicationControl{Mode::enable, {}, ""}),
              (DeviceCommunicationControl{Mode::enable, {}, std::nullopt}));
    EXPECT_NE((ReinitializeDevice{State::coldstart, ""}),
              (ReinitializeDevice{State::coldstart, std::nullopt}));
}

TEST(DeviceManagementEnumerationTest, RawValuesWithoutCaseGiveNothing) {
    EXPECT_EQ(Mode::fromRawValue(2), Mode::disableInitiation);
    EXPECT_FALSE(Mode::fromRawValue(3));
    EXPECT_EQ(State::fromRawValue(1), State::warmstart);
    EXPECT_FALSE(State::fromRawValue(2));
    EXPECT_FALSE(State::fromRawValue(0xFFFFFFFF));
}

TEST(DeviceManagementEnumerationTest, CasesInOrderWithNames) {
    const auto modes = Mode::allCases();
    ASSERT_EQ(modes.size(), 3u);
    EXPECT_STREQ(modes[0].name(), "enable");
    EXPECT_STREQ(modes[1].name(), "disable");
    EXPECT_STREQ(modes[2].name(), "disable-initiation");
    EXPECT_EQ(modes[2].rawValue(), 2u);
    const auto states = State::allCases();
    ASSERT_EQ(states.size(), 2u);
    EXPECT_STREQ(states[0].name(), "coldstart");
    EXPECT_STREQ(states[1].name(), "warmstart");
    EXPECT_EQ(states[1].rawValue(), 1u);
}

TEST(ReinitializeDeviceTest, Encodes) {
    // [0] state warmstart
    EXPECT_EQ((ReinitializeDevice{State::warmstart, std::nullopt}).encode(), hex("09 01"));
    // [1] the empty password: set byte 0 only
    EXPECT_EQ((ReinitializeDevice{State::warmstart, ""}).encode(), hex("09 01 19 00"));
    EXPECT_EQ((ReinitializeDevice{State::coldstart, "pw"}).encode(), hex("09 00 1B 00 70 77"));
}

TEST(ReinitializeDeviceTest, Decodes) {
    EXPECT_EQ(ReinitializeDevice::decode(hex("09 00")),
              (ReinitializeDevice{State::coldstart, std::nullopt}));
    EXPECT_EQ(ReinitializeDevice::decode(hex("09 01 1B 00 70 77")),
              (ReinitializeDevice{State::warmstart, "pw"}));
    // the ISO 8859-1 reading of a non-UTF-8 set
    EXPECT_EQ(ReinitializeDevice::decode(hex("09 01 1B 04 00 E9")),
              (ReinitializeDevice{State::warmstart, std::string("\0\xC3\xA9", 3)}));
    for (const Bytes& bytes : {hex("09 02"), hex("1A 00 41"), Bytes{}, hex("09 01 09 07")}) {
        EXPECT_EQ(failureOf([&] { ReinitializeDevice::decode(bytes); }),
                  BACnetDecodingError::Kind::malformed);
    }
}

TEST(DeviceManagementTest, PasswordFailureIsSecurityClassCode26) {
    EXPECT_EQ(RequestFailure::passwordFailure(), RequestFailure::error(4, 26));
    EXPECT_NE(RequestFailure::passwordFailure(), RequestFailure::error(4, 27));
}

// The password is a secret: every text of the request tells only that one went along.
TEST(DeviceManagementTextTest, NeverShowsThePassword) {
    const std::string secret = "Tr0ub4dor";
    const DeviceCommunicationControl dcc{Mode::disable, 5, secret};
    const ReinitializeDevice reinit{State::coldstart, secret};
    EXPECT_EQ(dcc.description(), "disable for 5 min, with password");
    EXPECT_EQ(reinit.description(), "coldstart, with password");
    EXPECT_EQ((DeviceCommunicationControl{Mode::enable, {}, {}}).description(), "enable");
    EXPECT_EQ((ReinitializeDevice{State::warmstart, {}}).description(), "warmstart");

    std::ostringstream out;
    out << dcc << ' ' << reinit << ' ' << DeviceCommunicationControl::decode(dcc.encode());
    EXPECT_EQ(out.str().find(secret), std::string::npos);
    EXPECT_EQ(out.str(),
              "disable for 5 min, with password coldstart, with password "
              "disable for 5 min, with password");
}

}  // namespace
}  // namespace delver
