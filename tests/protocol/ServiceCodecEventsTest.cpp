/*
 * Checks the GetEventInformation codec. A request carries at most the last object received. An
 * acknowledgement decodes into EventInformation, which is a list of EventSummary entries plus a
 * more-events flag. Most acknowledgements are built from hex through summary(), which wraps a
 * given time-stamp list in a fixed seven-field summary. Readable input must give the listed fields
 * and exactly one text per time stamp. Wrongly shaped input must throw BACnetDecodingError of kind
 * malformed, and input that is cut short must throw kind truncated.
 */
#include <gtest/gtest.h>

#include "protocol/DecodingError.h"
#include "protocol/ServiceCodecEvents.h"
#include "tests/protocol/HexBytes.h"

namespace delver {
namespace {

using test::hex;
using test::operator+;
using Kind = BACnetDecodingError::Kind;

// Runs the decode call and reports how it failed: the kind of a thrown BACnetDecodingError, or
// nullopt when it returns normally. Any other exception passes through and fails the test.
template <typename F>
std::optional<Kind> failureOf(F&& decode) {
    try {
        decode();
    } catch (const BACnetDecodingError& error) {
        return error.kind();
    }
    return std::nullopt;
}

// One event summary of seven fields around the given [3] time-stamp list content.
Bytes summary(const char* stamps) {
    // The stamps text lands between 3E and 3F, which open and close context tag 3, so a caller
    // gives only the content of the list. In 2A 05 60 the octet after the length counts 5 unused
    // bits, which leaves the three bits 011 at the top of 0x60.
    return hex("0C 00 00 00 02"  // [0] analog-input 2
               "19 03"           // [1] event state high-limit
               "2A 05 60") +     // [2] acknowledged: to-offnormal no, to-fault and to-normal yes
           hex("3E") +
           hex(stamps) + hex("3F") +
           hex("49 00"                      // [4] notify type alarm
               "5A 05 E0"                   // [5] event enable, all three
               "6E 21 03 21 03 21 0A 6F");  // [6] priorities 3, 3, 10
}

TEST(GetEventInformationTest, EncodesRequests) {
    // With no last object the request has no content at all. With one, it is a context tag 0 of
    // four octets.
    EXPECT_TRUE(ServiceCodec::encodeGetEventInformation(std::nullopt).empty());
    // [0] the last object received, analog-input 2
    EXPECT_EQ(ServiceCodec::encodeGetEventInformation(ObjectID{ObjectType::analogInput, 2}),
              hex("0C 00 00 00 02"));
}

TEST(GetEventInformationTest, DecodesTheAcknowledgement) {
    // 0E and 0F open and close the [0] list of summaries, and the [1] more-events flag follows
    // outside that list.
    const Bytes ack = hex("0E") +
                      summary(
                          "2E A4 7C 03 07 04 B4 0A 0F 1E 19 2F"  // [2] date-time
                          "0C 0B 00 00 00"                       // [0] time 11:00:00.00
                          "19 07") +                             // [1] sequence number 7
                      hex("0F  19 01");                          // more events: true
    const EventInformation info = ServiceCodec::decodeGetEventInformationAck(ack);
    ASSERT_EQ(info.summaries.size(), 1u);
    EXPECT_TRUE(info.moreEvents);
    const EventSummary& event = info.summaries[0];
    EXPECT_EQ(event.object, (ObjectID{ObjectType::analogInput, 2}));
    EXPECT_EQ(event.eventState, 3u);
    EXPECT_EQ(event.acknowledged, (BitString{{false, true, true}}));
    // Each choice gets its own text. A date-time shows the date, then the time with hundredths,
    // with year 7C read as 1900 + 124. A time whose hundredths are zero drops them. A sequence
    // number follows a #.
    EXPECT_EQ(event.timestamps,
              (std::vector<std::string>{"2024-03-07 10:15:30.25", "11:00:00", "#7"}));
    EXPECT_EQ(event.notifyType, 0u);
    // True because the to-offnormal bit is false.
    EXPECT_TRUE(event.needsAcknowledgement());
}

TEST(GetEventInformationTest, TimeStampTexts) {
    // Every stamp, readable or not, gives exactly one text, and an unreadable one gives an empty
    // string instead of throwing. A five-octet sequence number is kept whole: 0x0100000000 =
    // 4294967296, not cut to 32 bits. Sequence number 0 gives no text.
    const std::vector<std::pair<const char*, const char*>> cases{
        // unspecified year: no text
        {"2E A4 FF 03 07 04 B4 0A 00 00 00 2F", ""},
        // unspecified month and day show as asterisks
        {"2E A4 7C FF FF FF B4 0A 00 00 00 2F", "2024-**-** 10:00:00"},
        {"2E A4 00 01 02 01 B4 00 00 00 00 2F", "1900-01-02 00:00:00"},
        // a date-time that is not exactly date and time
        {"2E A4 7C 03 07 04 2F", ""},
        {"2E B4 0A 00 00 00 A4 7C 03 07 04 2F", ""},
        {"0C FF 00 00 00", ""},
        {"0C 17 3B 3B 32", "23:59:59.50"},
        {"0B 17 3B 3B", ""},
        {"19 00", ""},
        {"1D 05 01 00 00 00 00", "#4294967296"},
        {"21 07", ""},
        {"4E 4F", ""},
    };
    for (const auto& [stamp, text] : cases) {
        const Bytes ack = hex("0E") + summary(stamp) + hex("0F");
        const auto info = ServiceCodec::decodeGetEventInformationAck(ack);
        ASSERT_EQ(info.summaries.size(), 1u) << stamp;
        EXPECT_EQ(info.summaries[0].timestamps, std::vector<std::string>{text}) << stamp;
    }
}

TEST(GetEventInformationTest, ShapesOfTheAcknowledgement) {
    // Three sequence-number stamps keep each summary short.
    const Bytes one = summary("19 01 19 02 19 03");
    struct Case {
        const char* what;
        Bytes bytes;
        std::optional<std::size_t> summaries;  // nothing: malformed
        bool moreEvents = false;
    };
    const std::vector<Case> cases{
        {"no summaries", hex("0E 0F 19 00"), 0, false},
        {"two summaries", hex("0E") + one + one + hex("0F 19 01"), 2, true},
        {"more events missing", hex("0E") + one + hex("0F"), 1, false},
        {"more events empty", hex("0E 0F 18"), 0, false},
        // the first [1] after the list counts
        {"first more events", hex("0E 0F 21 01 19 00 19 01"), 0, false},
        // a summary of six fields: event priorities missing
        {"six fields", hex("0E 0C 00 00 00 02 19 03 2A 05 60 3E 3F 49 00 5A 05 E0 0F"),
         std::nullopt},
        {"not a list", hex("09 00"), std::nullopt},
        {"nothing", Bytes{}, std::nullopt},
        {"object of 3 bytes", hex("0E 0B 00 00 02 19 03 2A 05 60 3E 3F 49 00 5A 05 E0 6E 6F 0F"),
         std::nullopt},
        {"bad acknowledged bits",
         hex("0E 0C 00 00 00 02 19 03 2A 08 00 3E 3F 49 00 5A 05 E0 6E 6F 0F"), std::nullopt},
        {"stamps primitive", hex("0E 0C 00 00 00 02 19 03 2A 05 60 39 00 49 00 5A 05 E0 6E 6F 0F"),
         std::nullopt},
        {"state of 9 bytes",
         hex("0E 0C 00 00 00 02 1D 09 00 00 00 00 00 00 00 00 03 2A 05 60 3E 3F 49 00 5A 05 E0 6E "
             "6F 0F"),
         std::nullopt},
        {"enable constructed", hex("0E 0C 00 00 00 02 19 03 2A 05 60 3E 3F 49 00 5E 5F 6E 6F 0F"),
         std::nullopt},
    };
    for (const auto& c : cases) {
        if (c.summaries) {
            const auto info = ServiceCodec::decodeGetEventInformationAck(c.bytes);
            EXPECT_EQ(info.summaries.size(), *c.summaries) << c.what;
            EXPECT_EQ(info.moreEvents, c.moreEvents) << c.what;
        } else {
            // A case with no summary count must throw exactly malformed, not truncated or any
            // other kind.
            EXPECT_EQ(failureOf([&] { ServiceCodec::decodeGetEventInformationAck(c.bytes); }),
                      Kind::malformed)
                << c.what;
        }
    }
    // Context tag 0 claims four octets but only two follow, so running out of bytes is reported as
    // truncated rather than malformed.
    EXPECT_EQ(failureOf([] { ServiceCodec::decodeGetEventInformationAck(hex("0E 0C 00 00")); }),
              Kind::truncated);
}

// The acknowledged bits 2A 05 E0 are all set, so needsAcknowledgement is false even though the
// event state is 2.
TEST(GetEventInformationTest, WideNumbersAreCutToTheirField) {
    // event state and notify type of five bytes: low 32 bits
    const Bytes ack =
        hex("0E 0C 00 00 00 02  1D 05 01 00 00 00 02  2A 05 E0  3E 3F  "
            "4D 05 01 00 00 00 01  5A 05 E0  6E 6F  0F");
    const auto info = ServiceCodec::decodeGetEventInformationAck(ack);
    ASSERT_EQ(info.summaries.size(), 1u);
    EXPECT_EQ(info.summaries[0].eventState, 2u);
    EXPECT_EQ(info.summaries[0].notifyType, 1u);
    EXPECT_FALSE(info.summaries[0].needsAcknowledgement());
}

TEST(GetEventInformationTest, NeedsAcknowledgement) {
    // A default EventSummary has an empty acknowledged bit string, which counts as needing
    // nothing. A single false bit among the present ones is enough to make it true.
    EventSummary event;
    EXPECT_FALSE(event.needsAcknowledgement());  // no bits at all
    event.acknowledged = BitString{{true, true, true}};
    EXPECT_FALSE(event.needsAcknowledgement());
    event.acknowledged = BitString{{true, true, false}};
    EXPECT_TRUE(event.needsAcknowledgement());
}

TEST(GetEventInformationTest, EncodesTheAcknowledgement) {
    // The timestamps hold texts, which the encoder does not parse back. Two texts give two stamps
    // in the [3] list, and moreEvents true adds 19 01 after the closing 0F.
    const EventSummary event{
        {ObjectType::analogInput, 2}, 3, BitString{{false, true, true}}, {"a", "b"}, 0};
    // every stamp as sequence number 0, event enable 111, priorities 3, 3, 3
    EXPECT_EQ(ServiceCodec::encodeGetEventInformationAck(std::span(&event, 1), true),
              hex("0E  0C 00 00 00 02  19 03  2A 05 60  3E 19 00 19 00 3F  49 00  5A 05 E0  "
                  "6E 21 03 21 03 21 03 6F  0F  19 01"));
}

}  // namespace
}  // namespace delver
