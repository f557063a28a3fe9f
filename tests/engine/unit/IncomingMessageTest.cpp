/*
 * Checks how IncomingMessage::read sorts raw UDP datagrams into the three kinds of content the
 * engine acts on: announcements, notifications and answers. It also checks the datagrams for which
 * it returns nothing, and that the message's source comes from a Forwarded-NPDU header when one is
 * present. Every datagram is read as if received from one fixed endpoint. The typed content is
 * reached with std::get_if on the message's content variant.
 */
#include <gtest/gtest.h>

#include "engine/IncomingMessage.h"
#include "tests/protocol/HexBytes.h"

namespace delver {
namespace {

using test::hex;
using test::operator+;

// The endpoint each datagram is passed in with; only the Forwarded-NPDU test expects a different
// source back.
const IPEndpoint sender{0xC0A80105, 47808};

// Change-of-value data: [0] process 18, [1] device 1, [2] analog-input 10, [3] 60 s left,
// [4] { [0] present-value, [2] { real 42.0 } }.
const Bytes covData =
    hex("09 12  1C 02 00 00 01  2C 00 00 00 0A  39 3C  4E 09 55 2E 44 42 28 00 00 2F 4F");

TEST(IncomingMessageTest, AnnouncementsNotificationsAndAnswers) {
    enum class Expect { announcement, notification, answer };
    struct Case {
        const char* name;
        Bytes datagram;
        Expect expect;
        // For answers this is the octet after the PDU type, so for the segmented complex-ACK 3C 09
        // it is 9, not the sequence number.
        std::optional<std::uint8_t> invokeID;  // of a confirmed notification or an answer
    };
    // The I-Am comes as a broadcast (BVLC 0B), the rest as unicasts (0A), so both forms have to
    // reach the decoder.
    const Case cases[] = {
        // I-Am of device 1234, max APDU 1476, segmented-both, vendor 7.
        {"I-Am", hex("81 0B 00 14  01 00  10 00  C4 02 00 04 D2  22 05 C4  91 00  21 07"),
         Expect::announcement, std::nullopt},
        {"unconfirmed COV", hex("81 0A 00 21  01 00  10 02") + covData, Expect::notification,
         std::nullopt},
        // Confirmed request, max APDU 1476, invoke 0x2A, service 1.
        {"confirmed COV", hex("81 0A 00 23  01 04  00 05 2A 01") + covData, Expect::notification,
         0x2A},
        {"simple-ACK", hex("81 0A 00 09  01 00  20 07 0F"), Expect::answer, 7},
        {"complex-ACK", hex("81 0A 00 0B  01 00  30 08 0C 21 01"), Expect::answer, 8},
        {"segment of a complex-ACK", hex("81 0A 00 0D  01 00  3C 09 00 04 0C 21 01"),
         Expect::answer, 9},
        {"error", hex("81 0A 00 0D  01 00  50 0A 0C 91 02 91 20"), Expect::answer, 10},
        {"reject", hex("81 0A 00 09  01 00  60 0B 04"), Expect::answer, 11},
        {"abort from the server", hex("81 0A 00 09  01 00  71 0C 04"), Expect::answer, 12},
    };
    for (const auto& c : cases) {
        const auto message = IncomingMessage::read(c.datagram, sender);
        // An ASSERT failing inside the loop ends the whole test, so later cases go unchecked until
        // the earlier one passes.
        ASSERT_TRUE(message) << c.name;
        EXPECT_EQ(message->source, sender) << c.name;
        switch (c.expect) {
            case Expect::announcement: {
                const auto* announcement =
                    std::get_if<IncomingMessage::Announcement>(&message->content);
                // Guards the dereferences below; a wrong alternative fails here instead of
                // crashing.
                ASSERT_NE(announcement, nullptr) << c.name;
                EXPECT_EQ(announcement->iAm.device.instance(), 1234u);
                EXPECT_EQ(announcement->iAm.maxAPDU, 1476u);
                EXPECT_EQ(announcement->iAm.vendorID, 7u);
                break;
            }
            case Expect::notification: {
                const auto* notification =
                    std::get_if<IncomingMessage::Notification>(&message->content);
                ASSERT_NE(notification, nullptr) << c.name;
                EXPECT_EQ(notification->notification.processID, 18u) << c.name;
                // One comparison covers both forms: unconfirmed must carry no invoke id, confirmed
                // must carry 0x2A from its APDU header.
                EXPECT_EQ(notification->confirmedInvokeID, c.invokeID) << c.name;
                break;
            }
            case Expect::answer: {
                const auto* answer = std::get_if<IncomingMessage::Answer>(&message->content);
                ASSERT_NE(answer, nullptr) << c.name;
                EXPECT_EQ(answer->invokeID, c.invokeID) << c.name;
                break;
            }
        }
    }
}

// What the engine logs and otherwise leaves alone.
TEST(IncomingMessageTest, LeavesAloneWhatAsksNothingOfTheEngine) {
    // Read must return nothing for each of these: non-NPDU BVLC frames, bytes too short for a
    // header, services the engine does not handle, payloads that fail to decode, segmented
    // confirmed requests and segment-ACKs.
    const std::pair<const char*, Bytes> cases[] = {
        {"BVLC result", hex("81 00 00 06 00 00")},
        {"garbage", hex("01 02 03")},
        {"Who-Is", hex("81 0B 00 08  01 00  10 08")},
        {"Who-Has", hex("81 0B 00 0C  01 00  10 07 3D 02 00 41")},
        // Object id with a context tag instead of the application tag.
        {"I-Am that does not decode", hex("81 0A 00 13  01 00  10 00  21 05 22 05 C4 91 00 21 07")},
        {"COV that does not decode", hex("81 0A 00 0B  01 00  10 02 09 12 1C")},
        {"confirmed COV that does not decode", hex("81 0A 00 0D  01 04  00 05 2A 01 09 12 1C")},
        // Segmented confirmed request: 0x0C, max APDU 1476, invoke 0x2B, sequence 0, window 4.
        {"segmented confirmed COV", hex("81 0A 00 25  01 04  0C 05 2B 00 04 01") + covData},
        {"ReadProperty request", hex("81 0A 00 11  01 04  00 05 01 0C 0C 02 00 04 D2 19 4D")},
        {"segment-ACK", hex("81 0A 00 0A  01 00  40 01 00 04")},
    };
    for (const auto& [name, bytes] : cases) {
        // EXPECT rather than ASSERT, so every case is reported even after one fails.
        EXPECT_FALSE(IncomingMessage::read(bytes, sender)) << name;
    }
}

TEST(IncomingMessageTest, SourceIsTheOriginalSenderAndTheRoutersNetwork) {
    // Forwarded-NPDU from 10.1.2.3:47809 with SNET 5, SADR 0x11, of a simple-ACK.
    const Bytes forwarded = hex("81 04 00 13  0A 01 02 03 BA C1  01 08 00 05 01 11  20 07 0F");
    // The receiving endpoint passed here must be replaced by the address inside the Forwarded-NPDU
    // header.
    const auto message = IncomingMessage::read(forwarded, sender);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->source, (IPEndpoint{0x0A010203, 47809}));
    // SNET and SADR come from the NPDU's source fields, which control octet 08 marks as present.
    EXPECT_EQ(message->sourceNetwork, (NetworkAddress{5, {0x11}}));
    EXPECT_TRUE(std::holds_alternative<IncomingMessage::Answer>(message->content));
}

}  // namespace
}  // namespace delver
