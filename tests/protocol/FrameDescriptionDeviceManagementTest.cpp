// DeviceCommunicationControl and ReinitializeDevice requests in the log, and their passwords,
// which never appear there.
#include <gtest/gtest.h>

#include "tests/protocol/FrameDescriptionCases.h"

namespace delver {
namespace {

using test::hex;
using Kind = FrameDescription::Kind;

// NPDU 01 04; 02 75: Confirmed-Request, SA, max response; invoke id 0B; then the service.
// Passwords are "s3cr3t": 00 (UTF-8) 73 33 63 72 33 74.
const std::vector<test::FrameCase>& deviceManagementCases() {
    static const std::vector<test::FrameCase> cases{
        // 11: DeviceCommunicationControl; 09 05: [0] 5 minutes; 19 01: [1] disable;
        // 2D 07: [2] 7 bytes, the password
        {"dcc disable", hex("81 0A 00 17 01 04 02 75 0B 11 09 05 19 01 2D 07 00 73 33 63 72 33 74"),
         Kind::request, "DeviceCommunicationControl #11 disable for 5 min, with password"},
        // 19 00: enable, nothing else
        {"dcc enable", hex("81 0A 00 0C 01 04 02 75 0B 11 19 00"), Kind::request,
         "DeviceCommunicationControl #11 enable"},
        // 0A 01 2C: 300 minutes; 19 02: disable-initiation
        {"dcc initiation", hex("81 0A 00 0F 01 04 02 75 0B 11 0A 01 2C 19 02"), Kind::request,
         "DeviceCommunicationControl #11 disable-initiation for 300 min"},
        // 0B 01 00 00: 65536 minutes, shown clamped
        {"dcc long duration", hex("81 0A 00 10 01 04 02 75 0B 11 0B 01 00 00 19 01"), Kind::request,
         "DeviceCommunicationControl #11 disable for 65535 min"},
        // 29 00: an empty password is still a password
        {"dcc empty password", hex("81 0A 00 0E 01 04 02 75 0B 11 19 01 29 00"), Kind::request,
         "DeviceCommunicationControl #11 disable, with password"},
        // 19 03: no such mode: no detail at all
        {"dcc bad mode", hex("81 0A 00 15 01 04 02 75 0B 11 19 03 2D 07 00 73 33 63 72 33 74"),
         Kind::request, "DeviceCommunicationControl #11"},
        // the password's tag claims 8 bytes, 7 are there
        {"dcc cut", hex("81 0A 00 15 01 04 02 75 0B 11 19 01 2D 08 00 73 33 63 72 33 74"),
         Kind::request, "DeviceCommunicationControl #11"},
        // 14: ReinitializeDevice; 09 01: warmstart; 1D 07: [1] the password
        {"reinit warmstart", hex("81 0A 00 15 01 04 02 75 0B 14 09 01 1D 07 00 73 33 63 72 33 74"),
         Kind::request, "ReinitializeDevice #11 warmstart, with password"},
        {"reinit coldstart", hex("81 0A 00 0C 01 04 02 75 0B 14 09 00"), Kind::request,
         "ReinitializeDevice #11 coldstart"},
        // 09 02: no such state
        {"reinit bad state", hex("81 0A 00 15 01 04 02 75 0B 14 09 02 1D 07 00 73 33 63 72 33 74"),
         Kind::request, "ReinitializeDevice #11"},
        // 05: the password in ISO 8859-1
        {"reinit latin password",
         hex("81 0A 00 15 01 04 02 75 0B 14 09 00 1D 07 05 73 33 63 72 33 74"), Kind::request,
         "ReinitializeDevice #11 coldstart, with password"},
        // 0E 75 0B 00 04 14: a first segment of a ReinitializeDevice; the data is not read
        {"reinit segment",
         hex("81 0A 00 17 01 04 0E 75 0B 00 04 14 09 00 1D 07 00 73 33 63 72 33 74"), Kind::request,
         "ReinitializeDevice #11 segment 0"},
        // the device's answers
        {"dcc ok", hex("81 0A 00 09 01 00 20 0B 11"), Kind::response,
         "DeviceCommunicationControl #11 OK"},
        // 50: error security (04), password-failure (1A)
        {"reinit refused", hex("81 0A 00 0D 01 00 50 0B 14 91 04 91 1A"), Kind::problem,
         "ReinitializeDevice #11 error: security, password-failure"},
    };
    return cases;
}

TEST(FrameDescriptionDeviceManagementTest, Requests) {
    test::expectDescriptions(deviceManagementCases());
}

TEST(FrameDescriptionDeviceManagementTest, PasswordNeverShows) {
    for (const auto& c : deviceManagementCases()) {
        SCOPED_TRACE(c.name);
        const auto text = FrameDescription::describe(c.datagram).text;
        EXPECT_EQ(text.find("s3cr3t"), std::string::npos) << text;
        EXPECT_EQ(text.find("cr3"), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace delver
