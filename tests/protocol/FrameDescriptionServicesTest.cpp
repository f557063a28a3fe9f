// The service details of the log line: what each request asks for and each answer holds.
#include <gtest/gtest.h>

#include "tests/protocol/FrameDescriptionCases.h"

namespace delver {
namespace {

using test::hex;
using test::repeated;
using test::operator+;
using Kind = FrameDescription::Kind;

// Object identifiers used below, packed as type << 22 | instance:
// AI 3 00 00 00 03, AI 1 00 00 00 01, AV 1 00 80 00 01, AV 3 00 80 00 03, BO 2 01 00 00 02,
// BV 1 01 40 00 01, DEV 1 02 00 00 01.

TEST(FrameDescriptionServicesTest, DiscoveryServices) {
    test::expectDescriptions({
        // NPDU 01 00; 10: Unconfirmed-Request, 08: Who-Is, no data
        {"who-is", hex("81 0B 00 08 01 00 10 08"), Kind::request, "Who-Is"},
        // 09 00: [0] low 0; 1B 3F FF FF: [1] high 4194303
        {"who-is range", hex("81 0B 00 0E 01 00 10 08 09 00 1B 3F FF FF"), Kind::request,
         "Who-Is 0\u20264194303"},
        // the same as a global broadcast: 01 20 FF FF 00 FF
        {"who-is broadcast", hex("81 0B 00 12 01 20 FF FF 00 FF 10 08 09 00 1B 3F FF FF"),
         Kind::request, "Who-Is 0\u20264194303"},
        // 09 05 19 04: high below low does not decode: the name alone
        {"who-is bad range", hex("81 0B 00 0C 01 00 10 08 09 05 19 04"), Kind::request, "Who-Is"},
        // 00: I-Am; C4 02 00 04 D2: device 1234; 22 05 C4: max APDU 1476; 91 03: segmentation
        // none; 21 0F: vendor 15
        {"i-am", hex("81 0B 00 14 01 00 10 00 C4 02 00 04 D2 22 05 C4 91 03 21 0F"), Kind::response,
         "I-Am device 1234, max APDU 1476, no-segmentation, vendor 15"},
        // 91 00: segmented-both; 21 07: vendor 7
        {"i-am segmented", hex("81 0B 00 14 01 00 10 00 C4 02 00 04 D2 22 05 C4 91 00 21 07"),
         Kind::response, "I-Am device 1234, max APDU 1476, segmented-both, vendor 7"},
        // 91 09: a segmentation without a name; 21 00: vendor 0
        {"i-am odd segmentation",
         hex("81 0B 00 14 01 00 10 00 C4 02 00 04 D2 22 01 E0 91 09 21 00"), Kind::response,
         "I-Am device 1234, max APDU 480, segmentation-9, vendor 0"},
        // C4 00 00 04 D2: an analog input is no device
        {"i-am not a device", hex("81 0B 00 14 01 00 10 00 C4 00 00 04 D2 22 05 C4 91 03 21 0F"),
         Kind::response, "I-Am"},
        // only three of the four values
        {"i-am cut", hex("81 0B 00 12 01 00 10 00 C4 02 00 04 D2 22 05 C4 91 03"), Kind::response,
         "I-Am"},
    });
}

TEST(FrameDescriptionServicesTest, ReadProperty) {
    test::expectDescriptions({
        // NPDU 01 04; 02 75 05 0C: ReadProperty #5; 0C 00 00 00 03: [0] AI 3; 19 55: [1]
        // present-value
        {"request", hex("81 0A 00 11 01 04 02 75 05 0C 0C 00 00 00 03 19 55"), Kind::request,
         "ReadProperty #5 AI 3 present-value"},
        // 19 57: priority-array; 29 08: [2] index 8
        {"request with index", hex("81 0A 00 13 01 04 02 75 05 0C 0C 00 80 00 01 19 57 29 08"),
         Kind::request, "ReadProperty #5 AV 1 priority-array[8]"},
        // 1A 01 F4: property 500, no name
        {"request unnamed property", hex("81 0A 00 12 01 04 02 75 05 0C 0C 00 00 00 03 1A 01 F4"),
         Kind::request, "ReadProperty #5 AI 3 property-500"},
        // no property: no detail
        {"request broken", hex("81 0A 00 0F 01 04 02 75 05 0C 0C 00 00 00 03"), Kind::request,
         "ReadProperty #5"},
        // 30 05 0C: ComplexACK #5 ReadProperty; 3E 44 41 AC 00 00 3F: [3] real 21.5
        {"ack", hex("81 0A 00 17 01 00 30 05 0C 0C 00 00 00 03 19 55 3E 44 41 AC 00 00 3F"),
         Kind::response, "ReadProperty #5 ack AI 3 present-value = 21.5"},
        // from network 5 behind the router at 10.0.0.7:47808
        {"routed ack",
         hex("81 0A 00 20 01 08 00 05 06 0A 00 00 07 BA C0"
             " 30 05 0C 0C 00 00 00 03 19 55 3E 44 41 AC 00 00 3F"),
         Kind::response, "ReadProperty #5 ack AI 3 present-value = 21.5  (via 5:10.0.0.7)"},
        // 91 01: enumerated 1 is a binary value's active state
        {"ack binary", hex("81 0A 00 14 01 00 30 06 0C 0C 01 40 00 01 19 55 3E 91 01 3F"),
         Kind::response, "ReadProperty #6 ack BV 1 present-value = active"},
        // 19 6F: status-flags; 82 04 A0: four bits, in-alarm and overridden set
        {"ack status flags", hex("81 0A 00 15 01 00 30 06 0C 0C 00 00 00 01 19 6F 3E 82 04 A0 3F"),
         Kind::response, "ReadProperty #6 ack AI 1 status-flags = in-alarm, overridden"},
        // 19 4C 29 00: object-list[0]; 21 03: unsigned 3
        {"ack length", hex("81 0A 00 16 01 00 30 07 0C 0C 02 00 00 01 19 4C 29 00 3E 21 03 3F"),
         Kind::response, "ReadProperty #7 ack DEV 1 object-list[0] = 3"},
        // two object identifiers
        {"ack list",
         hex("81 0A 00 1C 01 00 30 07 0C 0C 02 00 00 01 19 4C 3E C4 00 00 00 01 C4 02 00 00 01 3F"),
         Kind::response, "ReadProperty #7 ack DEV 1 object-list = analog-input 1, device 1"},
        // 3E 3F: no values
        {"ack empty", hex("81 0A 00 12 01 00 30 05 0C 0C 00 00 00 03 19 55 3E 3F"), Kind::response,
         "ReadProperty #5 ack AI 3 present-value = "},
        // the closing tag is missing: no detail
        {"ack broken", hex("81 0A 00 16 01 00 30 05 0C 0C 00 00 00 03 19 55 3E 44 41 AC 00 00"),
         Kind::response, "ReadProperty #5 ack"},
    });
}

TEST(FrameDescriptionServicesTest, ReadPropertyMultiple) {
    test::expectDescriptions({
        // 02 75 04 0E: ReadPropertyMultiple #4; 0C 00 00 00 01: [0] AI 1; 1E ... 1F: [1]
        // list; 09 55: [0] present-value
        {"one property", hex("81 0A 00 13 01 04 02 75 04 0E 0C 00 00 00 01 1E 09 55 1F"),
         Kind::request, "ReadPropertyMultiple #4 AI 1 present-value"},
        // 09 57 19 03: priority-array index 3
        {"one property with index",
         hex("81 0A 00 15 01 04 02 75 04 0E 0C 00 80 00 01 1E 09 57 19 03 1F"), Kind::request,
         "ReadPropertyMultiple #4 AV 1 priority-array[3]"},
        // 09 55 09 6F: present-value and status-flags
        {"two properties", hex("81 0A 00 15 01 04 02 75 04 0E 0C 00 00 00 01 1E 09 55 09 6F 1F"),
         Kind::request, "ReadPropertyMultiple #4 1 objects, 2 properties"},
        // AI 1 and AI 2 with one property each
        {"two objects",
         hex("81 0A 00 1C 01 04 02 75 04 0E 0C 00 00 00 01 1E 09 55 1F 0C 00 00 00 02 1E 09 55 1F"),
         Kind::request, "ReadPropertyMultiple #4 2 objects, 2 properties"},
        {"no properties", hex("81 0A 00 11 01 04 02 75 04 0E 0C 00 00 00 01 1E 1F"), Kind::request,
         "ReadPropertyMultiple #4 1 objects, 0 properties"},
        {"no objects", hex("81 0A 00 0A 01 04 02 75 04 0E"), Kind::request,
         "ReadPropertyMultiple #4 0 objects, 0 properties"},
        // the object without its list
        {"request broken", hex("81 0A 00 0F 01 04 02 75 04 0E 0C 00 00 00 01"), Kind::request,
         "ReadPropertyMultiple #4"},
        // 30 04 0E: ack; AI 1 with present-value = 21.5 (29 55 4E ... 4F) and description
        // failing with property, unknown-property (29 1C 5E 91 02 91 20 5F)
        {"ack",
         hex("81 0A 00 21 01 00 30 04 0E 0C 00 00 00 01 1E 29 55 4E 44 41 AC 00 00 4F"
             " 29 1C 5E 91 02 91 20 5F 1F"),
         Kind::response, "ReadPropertyMultiple #4 ack 1 objects, 2 properties"},
        // AI 1 with present-value; AI 2 with present-value = 22.0 and status-flags clear: the
        // results of every object count
        {"ack two objects",
         hex("81 0A 00 30 01 00 30 04 0E 0C 00 00 00 01 1E 29 55 4E 44 41 AC 00 00 4F 1F"
             " 0C 00 00 00 02 1E 29 55 4E 44 41 B0 00 00 4F 29 6F 4E 82 04 00 4F 1F"),
         Kind::response, "ReadPropertyMultiple #4 ack 2 objects, 3 properties"},
        {"ack empty", hex("81 0A 00 09 01 00 30 04 0E"), Kind::response,
         "ReadPropertyMultiple #4 ack 0 objects, 0 properties"},
        {"ack broken", hex("81 0A 00 0E 01 00 30 04 0E 0C 00 00 00 01"), Kind::response,
         "ReadPropertyMultiple #4 ack"},
    });
}

TEST(FrameDescriptionServicesTest, WriteProperty) {
    test::expectDescriptions({
        // 02 75 0A 0F: WriteProperty #10; [0] AV 3; [1] present-value; [3] real 21.5; 49 08:
        // [4] priority 8
        {"write",
         hex("81 0A 00 1A 01 04 02 75 0A 0F 0C 00 80 00 03 19 55 3E 44 41 AC 00 00 3F 49 08"),
         Kind::request, "WriteProperty #10 AV 3 present-value = 21.5 @8"},
        // 00: null releases priority 8
        {"release", hex("81 0A 00 16 01 04 02 75 0A 0F 0C 00 80 00 03 19 55 3E 00 3F 49 08"),
         Kind::request, "WriteProperty #10 AV 3 present-value = null @8"},
        // BO 2, 91 01 without priority: active
        {"binary", hex("81 0A 00 15 01 04 02 75 0A 0F 0C 01 00 00 02 19 55 3E 91 01 3F"),
         Kind::request, "WriteProperty #10 BO 2 present-value = active"},
        // 49 11: priority 17 does not decode
        {"bad priority",
         hex("81 0A 00 1A 01 04 02 75 0A 0F 0C 00 80 00 03 19 55 3E 44 41 AC 00 00 3F 49 11"),
         Kind::request, "WriteProperty #10"},
        // a written text of 130 characters is shown whole: 75 83: character string of 131
        // bytes, 00: UTF-8
        {"long text",
         hex("81 0A 00 98 01 04 02 75 0A 0F 0C 00 80 00 03 19 4D 3E 75 83 00") +
             repeated(130, 'x') + hex("3F"),
         Kind::request, "WriteProperty #10 AV 3 object-name = " + std::string(130, 'x')},
    });
}

// A notification's service data from process 1 (09 01), device 1 (1C 02 00 00 01), about AV 1
// (2C 00 80 00 01), 0 s remaining (39 00); [4] present-value = real 21.5 and status-flags =
// four clear bits (82 04 00).
const char* const covData =
    "09 01 1C 02 00 00 01 2C 00 80 00 01 39 00"
    " 4E 09 55 2E 44 41 AC 00 00 2F 09 6F 2E 82 04 00 2F 4F";

TEST(FrameDescriptionServicesTest, ChangeOfValue) {
    test::expectDescriptions({
        // 02 75 07 05: SubscribeCOV #7; 09 01: process 1; 1C 00 80 00 01: AV 1
        {"cancel", hex("81 0A 00 11 01 04 02 75 07 05 09 01 1C 00 80 00 01"), Kind::request,
         "SubscribeCOV #7 AV 1 cancel"},
        // 29 00: unconfirmed; 3A 01 2C: lifetime 300
        {"subscribe", hex("81 0A 00 16 01 04 02 75 07 05 09 01 1C 00 80 00 01 29 00 3A 01 2C"),
         Kind::request, "SubscribeCOV #7 AV 1 for 300 s"},
        // 29 01: confirmed, no lifetime
        {"subscribe without lifetime",
         hex("81 0A 00 13 01 04 02 75 07 05 09 01 1C 00 80 00 01 29 01"), Kind::request,
         "SubscribeCOV #7 AV 1 for 0 s"},
        // 3A 0E 10: lifetime 3600 alone
        {"lifetime only", hex("81 0A 00 14 01 04 02 75 07 05 09 01 1C 00 80 00 01 3A 0E 10"),
         Kind::request, "SubscribeCOV #7 AV 1 for 3600 s"},
        // the object is missing
        {"subscribe broken", hex("81 0A 00 0C 01 04 02 75 07 05 09 01"), Kind::request,
         "SubscribeCOV #7"},
        {"subscribe ok", hex("81 0A 00 09 01 00 20 07 05"), Kind::response, "SubscribeCOV #7 OK"},
        // 02 75 08 01: ConfirmedCOVNotification #8
        {"confirmed notification", hex("81 0A 00 2A 01 04 02 75 08 01") + hex(covData),
         Kind::request,
         "ConfirmedCOVNotification #8 AV 1 present-value = 21.5, status-flags = \u2013"},
        {"notification ok", hex("81 0A 00 09 01 00 20 08 01"), Kind::response,
         "ConfirmedCOVNotification #8 OK"},
        // 10 02: UnconfirmedCOVNotification
        {"unconfirmed notification", hex("81 0A 00 28 01 00 10 02") + hex(covData), Kind::request,
         "UnconfirmedCOVNotification AV 1 present-value = 21.5, status-flags = \u2013"},
        // BV 1 (2C 01 40 00 01): present-value 91 01 is active; 39 08: a priority, not shown
        {"binary with priority",
         hex("81 0A 00 20 01 00 10 02 09 01 1C 02 00 00 01 2C 01 40 00 01 39 00"
             " 4E 09 55 2E 91 01 2F 39 08 4F"),
         Kind::request, "UnconfirmedCOVNotification BV 1 present-value = active"},
        // priority-array (09 57) index 1 (19 01) holding real 21.5 and null: no index shown
        {"several values",
         hex("81 0A 00 24 01 00 10 02 09 01 1C 02 00 00 01 2C 00 80 00 01 39 00"
             " 4E 09 57 19 01 2E 44 41 AC 00 00 00 2F 4F"),
         Kind::request, "UnconfirmedCOVNotification AV 1 priority-array = 21.5, null"},
        // 4E 4F: no values
        {"no values",
         hex("81 0A 00 18 01 00 10 02 09 01 1C 02 00 00 01 2C 00 80 00 01 39 00 4E 4F"),
         Kind::request, "UnconfirmedCOVNotification AV 1 "},
        // without [4]: the name alone
        {"notification broken",
         hex("81 0A 00 16 01 00 10 02 09 01 1C 02 00 00 01 2C 00 80 00 01 39 00"), Kind::request,
         "UnconfirmedCOVNotification"},
        {"confirmed notification broken",
         hex("81 0A 00 18 01 04 02 75 08 01 09 01 1C 02 00 00 01 2C 00 80 00 01 39 00"),
         Kind::request, "ConfirmedCOVNotification #8"},
    });
}

TEST(FrameDescriptionServicesTest, TrendLogsAndEvents) {
    test::expectDescriptions({
        // 02 75 0D 1A: ReadRange #13; 0C 05 00 00 01: TL 1; 19 83: log-buffer; 3E 21 01 32 FF
        // 38 3F: by position, index 1, count -200
        {"read range",
         hex("81 0A 00 18 01 04 02 75 0D 1A 0C 05 00 00 01 19 83 3E 21 01 32 FF 38 3F"),
         Kind::request, "ReadRange #13 TL 1 log-buffer from 1, -200 records"},
        // no range: no detail
        {"read range broken", hex("81 0A 00 11 01 04 02 75 0D 1A 0C 05 00 00 01 19 83"),
         Kind::request, "ReadRange #13"},
        // 30 0D 1A: ack; TL 1, log-buffer; 3A 05 E0: flags first, last, more; 49 01: one item;
        // 5E: one record, [0] 2024-03-07 08:30:00 (0E A4 7C 03 07 04 B4 08 1E 00 00 0F),
        // [1] real 21.5 (1E 2C 41 AC 00 00 1F); 5F
        {"read range ack",
         hex("81 0A 00 2A 01 00 30 0D 1A 0C 05 00 00 01 19 83 3A 05 E0 49 01"
             " 5E 0E A4 7C 03 07 04 B4 08 1E 00 00 0F 1E 2C 41 AC 00 00 1F 5F"),
         Kind::response, "ReadRange #13 ack 1 records, more follow"},
        // the same record under an item count of 5 (49 05): the records decoded are counted
        {"read range ack count differs",
         hex("81 0A 00 2A 01 00 30 0D 1A 0C 05 00 00 01 19 83 3A 05 E0 49 05"
             " 5E 0E A4 7C 03 07 04 B4 08 1E 00 00 0F 1E 2C 41 AC 00 00 1F 5F"),
         Kind::response, "ReadRange #13 ack 1 records, more follow"},
        // 3A 05 00: no flag set; 5E 5F: no records
        {"read range ack empty",
         hex("81 0A 00 17 01 00 30 0D 1A 0C 05 00 00 01 19 83 3A 05 00 49 00 5E 5F"),
         Kind::response, "ReadRange #13 ack 0 records"},
        // without item data
        {"read range ack broken",
         hex("81 0A 00 15 01 00 30 0D 1A 0C 05 00 00 01 19 83 3A 05 E0 49 00"), Kind::response,
         "ReadRange #13 ack"},
        // a follow-up request with the last object: still no detail
        {"event information request", hex("81 0A 00 0F 01 04 02 75 03 1D 0C 00 00 00 01"),
         Kind::request, "GetEventInformation #3"},
        // 30 03 1D: ack; 0E: list; AI 1, offnormal (19 02), acked bits 011 (2A 05 60), stamps
        // #7 and two zero sequence numbers (3E 19 07 19 00 19 00 3F), alarm (49 00), enable
        // bits (5A 05 E0), priorities 3 3 3 (6E 21 03 21 03 21 03 6F); 0F; 19 00: no more
        {"event information ack",
         hex("81 0A 00 2C 01 00 30 03 1D 0E 0C 00 00 00 01 19 02 2A 05 60 3E 19 07 19 00 19 00"
             " 3F 49 00 5A 05 E0 6E 21 03 21 03 21 03 6F 0F 19 00"),
         Kind::response, "GetEventInformation #3 ack 1 events"},
        // 0E 0F: none; 19 01: more events
        {"event information more", hex("81 0A 00 0D 01 00 30 03 1D 0E 0F 19 01"), Kind::response,
         "GetEventInformation #3 ack 0 events, more follow"},
        // a group of one value
        {"event information broken", hex("81 0A 00 12 01 00 30 03 1D 0E 0C 00 00 00 01 0F 19 00"),
         Kind::response, "GetEventInformation #3 ack"},
    });
}

}  // namespace
}  // namespace delver
