// Every service decoder against every truncated prefix of a valid message: each prefix is
// refused with BACnetDecodingError, or, where a shorter message is valid on its own, decodes to
// exactly that shorter message, never to a part of the whole one.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "protocol/COVNotification.h"
#include "protocol/COVSubscription.h"
#include "protocol/DecodingError.h"
#include "protocol/DeviceCommunicationControl.h"
#include "protocol/IAm.h"
#include "protocol/LogRange.h"
#include "protocol/ServiceCodecDiscovery.h"
#include "protocol/ServiceCodecEvents.h"
#include "protocol/ServiceCodecProperty.h"
#include "protocol/ServiceCodecPropertyMultiple.h"
#include "protocol/ServiceCodecTrend.h"
#include "tests/protocol/HexBytes.h"

namespace delver {
namespace {

using namespace test;
using V = BACnetValue;
using Outcome = PropertyResult::Outcome;

const ObjectID analogInput1{ObjectType::analogInput, 1};
const ObjectID analogInput2{ObjectType::analogInput, 2};
const ObjectID analogValue3{ObjectType::analogValue, 3};
const ObjectID binaryValue2{ObjectType::binaryValue, 2};
const ObjectID trendLog1{ObjectType::trendLog, 1};
const PropertyReference presentValue{PropertyID::presentValue, std::nullopt};
const PropertyReference statusFlags{PropertyID::statusFlags, std::nullopt};
const PropertyReference objectName{PropertyID::objectName, std::nullopt};

struct SweepCase {
    std::string name;
    Bytes message;
    // Checks what the decoder makes of the first `length` bytes of the message.
    std::function<void(const Bytes& prefix)> check;
};

// A case for a decoder returning `Record`: the whole message decodes to `whole`, a prefix whose
// length is a key of `shorter` to that record, every other prefix is refused.
template <typename Record>
SweepCase sweep(std::string name, Bytes message, std::function<Record(ByteView)> decode,
                Record whole, std::map<std::size_t, Record> shorter = {}) {
    const std::size_t size = message.size();
    auto check = [decode, whole = std::move(whole), shorter = std::move(shorter),
                  size](const Bytes& prefix) {
        if (prefix.size() == size) {
            EXPECT_EQ(decode(prefix), whole);
        } else if (const auto valid = shorter.find(prefix.size()); valid != shorter.end()) {
            EXPECT_EQ(decode(prefix), valid->second);
        } else {
            EXPECT_THROW(decode(prefix), BACnetDecodingError);
        }
    };
    return SweepCase{std::move(name), std::move(message), std::move(check)};
}

LogRecord realRecord(std::uint8_t day, float value) {
    return LogRecord{BACnetDate{124, 3, day, 0xFF}, BACnetTime{12, 0, 0, 0},
                     LogRecord::Datum::real(value), BitString{{false, false, false, false}}};
}

std::vector<SweepCase> cases() {
    std::vector<SweepCase> out;

    // device 1234 (C4 02 00 04 D2), max APDU 1476 (22 05 C4), no segmentation (91 03),
    // vendor 15 (21 0F): all four values are required
    out.push_back(sweep<IAm>("I-Am", hex("C4 02 00 04 D2 22 05 C4 91 03 21 0F"), IAm::decode,
                             IAm{ObjectID{ObjectType::device, 1234}, 1476, 3, 15}));

    // [0] low 100, [1] high 10000; no bytes at all is the Who-Is that asks every device
    out.push_back(sweep<std::optional<ServiceCodec::WhoIsLimits>>(
        "Who-Is", hex("09 64 1A 27 10"), ServiceCodec::decodeWhoIs,
        ServiceCodec::WhoIsLimits{100, 10000}, {{0, std::nullopt}}));

    // [0] AI 1, [1] priority-array (87), [2] index 3; the index is optional
    out.push_back(sweep<ServiceCodec::ReadPropertyRequest>(
        "ReadProperty", hex("0C 00 00 00 01 19 57 29 03"), ServiceCodec::decodeReadProperty,
        {analogInput1, {PropertyID::priorityArray, 3u}},
        {{7, {analogInput1, {PropertyID::priorityArray, std::nullopt}}}}));

    // [0] AI 1, [1] present-value, open [3], real 21.5, close [3]: nothing is optional
    out.push_back(sweep<ServiceCodec::ReadPropertyAck>(
        "ReadProperty-ACK", hex("0C 00 00 00 01 19 55 3E 44 41 AC 00 00 3F"),
        ServiceCodec::decodeReadPropertyAck, {analogInput1, presentValue, {V::real(21.5f)}}));

    // [0] AV 3, [1] present-value, open [3], real 42, close [3], [4] priority 8; the priority is
    // optional
    out.push_back(sweep<WriteRequest>(
        "WriteProperty", hex("0C 00 80 00 03 19 55 3E 44 42 28 00 00 3F 49 08"),
        ServiceCodec::decodeWriteProperty,
        WriteRequest{analogValue3, presentValue, {V::real(42.0f)}, 8},
        {{14, WriteRequest{analogValue3, presentValue, {V::real(42.0f)}, std::nullopt}}}));

    // two read accesses; the first alone is a whole request, and no bytes are the empty list
    // the decoder gives for no accesses
    {
        const Bytes first = hex("0C 00 00 00 01 1E 09 55 09 6F 1F");
        const Bytes second = hex("0C 01 40 00 02 1E 09 4D 1F");
        const ReadAccessSpec a{analogInput1, {presentValue, statusFlags}};
        const ReadAccessSpec b{binaryValue2, {objectName}};
        out.push_back(sweep<std::vector<ReadAccessSpec>>("ReadPropertyMultiple", first + second,
                                                         ServiceCodec::decodeReadPropertyMultiple,
                                                         {a, b}, {{0, {}}, {first.size(), {a}}}));
    }

    // AI 1: present-value 21.5 and status-flags refused with property (91 02) unknown-property
    // (91 20); AI 2: object-name "AB". The first object alone is a whole answer.
    {
        const Bytes first =
            hex("0C 00 00 00 01 1E 29 55 4E 44 41 AC 00 00 4F 29 6F 5E 91 02 91 20 5F 1F");
        const Bytes second = hex("0C 00 00 00 02 1E 29 4D 4E 73 00 41 42 4F 1F");
        const ReadAccessResult a{analogInput1,
                                 {{presentValue, Outcome::value({V::real(21.5f)})},
                                  {statusFlags, Outcome::failure(RequestFailure::error(2, 32))}}};
        const ReadAccessResult b{analogInput2,
                                 {{objectName, Outcome::value({V::characterString("AB")})}}};
        out.push_back(sweep<std::vector<ReadAccessResult>>(
            "ReadPropertyMultiple-ACK", first + second, ServiceCodec::decodeReadPropertyMultipleAck,
            {a, b}, {{0, {}}, {first.size(), {a}}}));
    }

    // [0] process 1, [1] device 1, [2] AI 1, [3] 0 s remaining, open [4]: present-value 21.5,
    // status-flags 0000, close [4]
    out.push_back(sweep<COVNotification>(
        "COV notification",
        hex("09 01 1C 02 00 00 01 2C 00 00 00 01 39 00 4E 09 55 2E 44 41 AC 00 00 2F 09 6F 2E 82 "
            "04 00 2F 4F"),
        COVNotification::decode,
        COVNotification{1,
                        ObjectID{ObjectType::device, 1},
                        analogInput1,
                        0,
                        {{presentValue, Outcome::value({V::real(21.5f)})},
                         {statusFlags, Outcome::value({V::bitString(
                                           BitString{{false, false, false, false}})})}}}));

    // [0] process 18, [1] AI 1, [2] confirmed, [3] 60 s; both last fields are optional, and
    // without either the request cancels the subscription
    out.push_back(
        sweep<COVSubscription>("SubscribeCOV", hex("09 12 1C 00 00 00 01 29 01 39 3C"),
                               COVSubscription::decode, COVSubscription{18, analogInput1, true, 60},
                               {{7, COVSubscription{18, analogInput1, std::nullopt, std::nullopt}},
                                {9, COVSubscription{18, analogInput1, true, std::nullopt}}}));

    // [0] trend-log 1, [1] log-buffer (19 83), by position [3]: index 1, count 10. Without the
    // range the request would read the whole log, which this application never sends: refused.
    out.push_back(sweep<ReadRangeRequest>(
        "ReadRange", hex("0C 05 00 00 01 19 83 3E 21 01 31 0A 3F"), ServiceCodec::decodeReadRange,
        ReadRangeRequest{trendLog1, PropertyID::logBuffer, 1, 10}));

    // [0] trend-log 1, [1] log-buffer, [3] flags first and last item, [4] 2 items, open [5], two
    // records of [0] date and time, [1] a real at [2], [2] status flags 0000, close [5]
    {
        const auto record = [](std::uint8_t day, const char* real) {
            return hex("0E A4 7C 03") + Bytes{day} + hex("FF B4 0C 00 00 00 0F 1E 2C") + hex(real) +
                   hex("1F 2A 04 00");
        };
        out.push_back(sweep<LogRange>(
            "ReadRange-ACK",
            hex("0C 05 00 00 01 19 83 3A 05 C0 49 02 5E") + record(1, "41 AC 00 00") +
                record(2, "41 B0 00 00") + hex("5F"),
            LogRange::decode, LogRange{{realRecord(1, 21.5f), realRecord(2, 22.0f)}, false}));
    }

    // open [0], one summary of AI 2 with one time stamp, close [0], [1] more events. A missing
    // more-events flag reads as no more events.
    {
        const Bytes summary =
            hex("0C 00 00 00 02 19 03 2A 05 60 3E 0C 0B 00 00 00 3F 49 00 5A 05 E0 6E 21 03 21 03 "
                "21 0A "
                "6F");
        const EventSummary event{analogInput2, 3, BitString{{false, true, true}}, {"11:00:00"}, 0};
        const Bytes message = hex("0E") + summary + hex("0F 19 01");
        out.push_back(sweep<EventInformation>(
            "GetEventInformation-ACK", message, ServiceCodec::decodeGetEventInformationAck,
            EventInformation{{event}, true},
            {{message.size() - 2, EventInformation{{event}, false}}}));
    }

    // [0] 5 minutes, [1] disable, [2] password "s3cr3t" in UTF-8; duration and password are
    // optional, the mode is not
    using Mode = DeviceCommunicationControl::Mode;
    out.push_back(sweep<DeviceCommunicationControl>(
        "DeviceCommunicationControl", hex("09 05 19 01 2D 07 00 73 33 63 72 33 74"),
        DeviceCommunicationControl::decode, DeviceCommunicationControl{Mode::disable, 5, "s3cr3t"},
        {{4, DeviceCommunicationControl{Mode::disable, 5, std::nullopt}}}));

    // [0] warmstart, [1] password "s3cr3t"; the password is optional
    using State = ReinitializeDevice::State;
    out.push_back(sweep<ReinitializeDevice>(
        "ReinitializeDevice", hex("09 01 1D 07 00 73 33 63 72 33 74"), ReinitializeDevice::decode,
        ReinitializeDevice{State::warmstart, "s3cr3t"},
        {{2, ReinitializeDevice{State::warmstart, std::nullopt}}}));

    return out;
}

TEST(ServiceDecoderPrefixTest, EveryTruncatedPrefixIsRefusedOrAWholeShorterMessage) {
    for (const auto& c : cases()) {
        for (std::size_t length = 0; length <= c.message.size(); ++length) {
            SCOPED_TRACE(c.name + ", first " + std::to_string(length) + " bytes");
            // a buffer of exactly the prefix, so that a read past its end is caught
            const Bytes prefix(c.message.begin(),
                               c.message.begin() + static_cast<std::ptrdiff_t>(length));
            c.check(prefix);
        }
    }
}

}  // namespace
}  // namespace delver
