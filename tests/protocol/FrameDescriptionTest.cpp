// The log line of datagrams at the link, network and application layers: every BVLC function,
// network messages, each PDU type, routed frames and what does not decode.
#include <gtest/gtest.h>

#include "tests/protocol/FrameDescriptionCases.h"

namespace delver {
namespace {

using test::FrameCase;
using test::hex;
using Kind = FrameDescription::Kind;

const std::string invalid = "not a valid BACnet/IP message";

TEST(FrameDescriptionTest, BVLCFunctionsWithoutNPDU) {
    test::expectDescriptions({
        // 81: BACnet/IP, 00: BVLC-Result, 0006: length, 0000: successful completion
        {"result ok", hex("81 00 00 06 00 00"), Kind::other, "BVLC result: OK"},
        // 0030: Register-Foreign-Device NAK
        {"result nak", hex("81 00 00 06 00 30"), Kind::other, "BVLC result: 0x0030"},
        // 0010: Write-Broadcast-Distribution-Table NAK
        {"result write-bdt nak", hex("81 00 00 06 00 10"), Kind::other, "BVLC result: 0x0010"},
        // a code above 0x0FFF still shows four digits
        {"result high code", hex("81 00 00 06 AB CD"), Kind::other, "BVLC result: 0xABCD"},
        // 05: Register-Foreign-Device, 003C: time-to-live 60 s
        {"register", hex("81 05 00 06 00 3C"), Kind::other, "Register-Foreign-Device"},
        // 01: Write-Broadcast-Distribution-Table with one entry (address, port, mask)
        {"write bdt", hex("81 01 00 0E C0 A8 01 0A BA C0 FF FF FF FF"), Kind::other,
         "BVLC function 0x01"},
        // 02: Read-Broadcast-Distribution-Table
        {"read bdt", hex("81 02 00 04"), Kind::other, "BVLC function 0x02"},
        // 03: Read-Broadcast-Distribution-Table-Ack, empty table
        {"read bdt ack", hex("81 03 00 04"), Kind::other, "BVLC function 0x03"},
        // 06: Read-Foreign-Device-Table
        {"read fdt", hex("81 06 00 04"), Kind::other, "BVLC function 0x06"},
        // 07: Read-Foreign-Device-Table-Ack, one entry: address, port, TTL 60, remaining 90
        {"read fdt ack", hex("81 07 00 0E C0 A8 01 0A BA C0 00 3C 00 5A"), Kind::other,
         "BVLC function 0x07"},
        // 08: Delete-Foreign-Device-Table-Entry
        {"delete fdt entry", hex("81 08 00 0A C0 A8 01 0A BA C0"), Kind::other,
         "BVLC function 0x08"},
        // 0C: Secure-BVLL, and codes without a name
        {"secure bvll", hex("81 0C 00 05 00"), Kind::other, "BVLC function 0x0C"},
        {"unknown function", hex("81 FF 00 04"), Kind::other, "BVLC function 0xFF"},
    });
}

// A result code is exactly two bytes; nothing else may read as success.
TEST(FrameDescriptionTest, MalformedBVLCResultIsNeverOK) {
    test::expectDescriptions({
        {"no code", hex("81 00 00 04"), Kind::other, "BVLC result: malformed (0 bytes)"},
        {"one zero byte", hex("81 00 00 05 00"), Kind::other,
         "BVLC result: 0x0000 (malformed, 1 byte)"},
        {"three bytes", hex("81 00 00 07 00 00 30"), Kind::other,
         "BVLC result: 0x000030 (malformed, 3 bytes)"},
        {"eight zero bytes", hex("81 00 00 0C 00 00 00 00 00 00 00 00"), Kind::other,
         "BVLC result: 0x0000000000000000 (malformed, 8 bytes)"},
        {"eight bytes", hex("81 00 00 0C 01 02 03 04 05 06 07 08"), Kind::other,
         "BVLC result: 0x0102030405060708 (malformed, 8 bytes)"},
        {"nine bytes", hex("81 00 00 0D 00 00 00 00 00 00 00 00 00"), Kind::other,
         "BVLC result: malformed (9 bytes)"},
        // the length field ends the frame: the two bytes after it are not the code
        {"code after the frame", hex("81 00 00 04 00 00"), Kind::other,
         "BVLC result: malformed (0 bytes)", false},
    });
}

TEST(FrameDescriptionTest, BrokenLinkLayerIsInvalid) {
    test::expectDescriptions({
        {"empty", {}, Kind::problem, invalid, false},
        {"three bytes", hex("81 0A 00"), Kind::problem, invalid, false},
        // 82: not BACnet/IP
        {"wrong type", hex("82 0A 00 04"), Kind::problem, invalid},
        // length below the header
        {"length 3", hex("81 0A 00 03"), Kind::problem, invalid, false},
        // length claims more than arrived
        {"length beyond data", hex("81 0A 00 08 01 02"), Kind::problem, invalid, false},
        // 04: Forwarded-NPDU needs six bytes of original source; five are there
        {"forwarded source cut", hex("81 04 00 09 C0 A8 01 0A BA"), Kind::problem, invalid},
        // 0A with an empty NPDU
        {"unicast without npdu", hex("81 0A 00 04"), Kind::problem, invalid},
    });
}

TEST(FrameDescriptionTest, BrokenNetworkLayerIsInvalid) {
    test::expectDescriptions({
        // NPDU of one byte
        {"npdu version only", hex("81 0A 00 05 01"), Kind::problem, invalid},
        // version 2
        {"npdu version 2", hex("81 0A 00 06 02 00"), Kind::problem, invalid},
        // 20: destination present, DNET FFFF, DLEN 00, hop count missing
        {"no hop count", hex("81 0B 00 09 01 20 FF FF 00"), Kind::problem, invalid},
        // DLEN 06 but only two MAC bytes
        {"destination mac cut", hex("81 0A 00 0B 01 20 00 05 06 C0 A8"), Kind::problem, invalid},
        // 08: source present, SNET 0005 and no SLEN
        {"source cut", hex("81 0A 00 08 01 08 00 05"), Kind::problem, invalid},
        // 80: network message without its type byte
        {"message type missing", hex("81 0A 00 06 01 80"), Kind::problem, invalid},
        // the NPDU is fine but carries no APDU
        {"no apdu", hex("81 0A 00 06 01 04"), Kind::problem, invalid},
    });
}

TEST(FrameDescriptionTest, NetworkMessagesAreNumberedWithoutRoute) {
    test::expectDescriptions({
        // 80: network message; 00: Who-Is-Router-To-Network
        {"who is router", hex("81 0B 00 07 01 80 00"), Kind::other, "network message 0"},
        // 01: I-Am-Router-To-Network for network 5, from a router (88: message, source
        // present; SNET 0005, SLEN 01, SADR 11): no via suffix on network messages
        {"i am router", hex("81 0B 00 0D 01 88 00 05 01 11 01 00 05"), Kind::other,
         "network message 1"},
        // A0: message with destination (DNET FFFF, DLEN 0, hop count FF), 12: type 18
        {"broadcast message", hex("81 0B 00 0B 01 A0 FF FF 00 FF 12"), Kind::other,
         "network message 18"},
        // 80: a vendor's message type 128 followed by vendor id 0x0104
        {"vendor message", hex("81 0A 00 09 01 80 80 01 04"), Kind::other, "network message 128"},
        // sent through a BBMD: 04 with original source 192.168.1.10:47808
        {"forwarded message", hex("81 04 00 0D C0 A8 01 0A BA C0 01 80 FF"), Kind::other,
         "network message 255"},
    });
}

TEST(FrameDescriptionTest, EachPDUType) {
    test::expectDescriptions({
        // NPDU 01 04 (expecting reply); 02: Confirmed-Request, SA; 75: max response; 03:
        // invoke id; 1D: GetEventInformation (29), no data
        {"confirmed request", hex("81 0A 00 0A 01 04 02 75 03 1D"), Kind::request,
         "GetEventInformation #3"},
        // 06: AtomicReadFile, with its data: [0] file object FILE 1, then 0E 31 00 21 40 0F
        {"request without detail",
         hex("81 0A 00 15 01 04 02 75 03 06 C4 02 80 00 01 0E 31 00 21 40 0F"), Kind::request,
         "AtomicReadFile #3"},
        // 03: a choice without a name
        {"unnamed confirmed", hex("81 0A 00 0A 01 04 00 05 03 03"), Kind::request, "service-3 #3"},
        // 10: Unconfirmed-Request; 06: TimeSynchronization, date and time
        {"unconfirmed request", hex("81 0B 00 12 01 00 10 06 A4 7C 03 07 04 B4 0C 00 00 00"),
         Kind::request, "TimeSynchronization"},
        // 01: I-Have, 07: Who-Has and 0A: a choice without a name: the name alone
        {"i have", hex("81 0B 00 08 01 00 10 01"), Kind::request, "I-Have"},
        {"who has", hex("81 0B 00 0B 01 00 10 07 3D 01 00"), Kind::request, "Who-Has"},
        {"unnamed unconfirmed", hex("81 0B 00 08 01 00 10 0A"), Kind::request,
         "unconfirmed-service-10"},
        // 00: I-Am that does not decode still answers
        {"i am without data", hex("81 0B 00 08 01 00 10 00"), Kind::response, "I-Am"},
        // 20: SimpleACK, invoke id 09, 0F: WriteProperty
        {"simple ack", hex("81 0A 00 09 01 00 20 09 0F"), Kind::response, "WriteProperty #9 OK"},
        {"simple ack unnamed", hex("81 0A 00 09 01 00 20 09 03"), Kind::response,
         "service-3 #9 OK"},
        // 30: ComplexACK, invoke id 05, 06: AtomicReadFile (no detail); 11: end of file; 0E: [0]
        // stream access, 31 00: start position 0, 61 41: one byte of file data, 0F
        {"complex ack", hex("81 0A 00 10 01 00 30 05 06 11 0E 31 00 61 41 0F"), Kind::response,
         "AtomicReadFile #5 ack"},
        // 03: a choice without a name, whatever its data
        {"complex ack unnamed", hex("81 0A 00 0B 01 00 30 05 03 21 01"), Kind::response,
         "service-3 #5 ack"},
        // 40: SegmentACK from the client, invoke id 09, sequence 03, window 04
        {"segment ack", hex("81 0A 00 0A 01 00 40 09 03 04"), Kind::other,
         "SegmentACK #9 sequence 3, window 4"},
        // 41: the same from the server; who sent it is not shown
        {"segment ack from server", hex("81 0A 00 0A 01 00 41 09 03 04"), Kind::other,
         "SegmentACK #9 sequence 3, window 4"},
        // 42: negative
        {"segment nak", hex("81 0A 00 0A 01 00 42 09 03 04"), Kind::problem,
         "SegmentACK #9 NAK sequence 3, window 4"},
        {"segment nak from server", hex("81 0A 00 0A 01 00 43 09 03 04"), Kind::problem,
         "SegmentACK #9 NAK sequence 3, window 4"},
        // 50: Error for 0C ReadProperty, class 91 02 (property), code 91 20 (unknown-property)
        {"error", hex("81 0A 00 0D 01 00 50 05 0C 91 02 91 20"), Kind::problem,
         "ReadProperty #5 error: property, unknown-property"},
        // a CreateObject (0A) error wraps class and code in [0] and adds [1] the first failed
        // element: 0E, object (91 01), unsupported-object-type (91 24), 0F, 19 00
        {"error in context", hex("81 0A 00 11 01 00 50 07 0A 0E 91 01 91 24 0F 19 00"),
         Kind::problem, "CreateObject #7 error: object, unsupported-object-type"},
        // numbers without names
        {"error unnamed", hex("81 0A 00 0D 01 00 50 05 03 91 08 91 21"), Kind::problem,
         "service-3 #5 error: error-class-8, error-code-33"},
        // 60: Reject, reason 09
        {"reject", hex("81 0A 00 09 01 00 60 05 09"), Kind::problem,
         "Reject #5: unrecognized-service"},
        {"reject unnamed", hex("81 0A 00 09 01 00 60 05 0A"), Kind::problem,
         "Reject #5: reject-reason-10"},
        // 70: Abort from the client, 71: from the server; reason 04
        {"abort", hex("81 0A 00 09 01 00 70 05 04"), Kind::problem,
         "Abort #5: segmentation-not-supported"},
        {"abort from server", hex("81 0A 00 09 01 00 71 05 01"), Kind::problem,
         "Abort #5: buffer-overflow"},
    });
}

TEST(FrameDescriptionTest, SegmentedPDUs) {
    test::expectDescriptions({
        // 3C: ComplexACK, SEG and MOR; invoke id 04, sequence 02, window 04, 0E:
        // ReadPropertyMultiple; then a piece of the answer's data
        {"ack segment", hex("81 0A 00 0E 01 00 3C 04 02 04 0E 0C 00 00"), Kind::response,
         "ReadPropertyMultiple #4 ack segment 2"},
        // 38: SEG without MOR: the last segment
        {"last ack segment", hex("81 0A 00 0C 01 00 38 04 03 04 0E 1F"), Kind::response,
         "ReadPropertyMultiple #4 ack segment 3 (last)"},
        // 0E: Confirmed-Request, SEG, MOR, SA; 75, invoke id 07, sequence 03, window 04,
        // 0C ReadProperty; the data is not described
        {"request segment", hex("81 0A 00 13 01 04 0E 75 07 03 04 0C 0C 02 00 00 01 19 4D"),
         Kind::request, "ReadProperty #7 segment 3"},
        // 08: SEG only, the last request segment: no "(last)" on requests
        {"last request segment", hex("81 0A 00 0C 01 04 08 75 07 00 01 0C"), Kind::request,
         "ReadProperty #7 segment 0"},
    });
}

TEST(FrameDescriptionTest, BrokenApplicationLayerIsInvalid) {
    test::expectDescriptions({
        // 80: PDU type 8
        {"pdu type 8", hex("81 0A 00 09 01 00 80 00 00"), Kind::problem, invalid},
        // confirmed request cut after the max-response byte
        {"request cut", hex("81 0A 00 08 01 04 02 75"), Kind::problem, invalid},
        // segmented request without window and service
        {"segmented request cut", hex("81 0A 00 0A 01 04 0A 75 07 00"), Kind::problem, invalid},
        // unconfirmed request without service choice
        {"unconfirmed cut", hex("81 0B 00 07 01 00 10"), Kind::problem, invalid},
        {"simple ack cut", hex("81 0A 00 08 01 00 20 05"), Kind::problem, invalid},
        {"segmented ack cut", hex("81 0A 00 0A 01 00 38 05 00 04"), Kind::problem, invalid},
        {"segment ack cut", hex("81 0A 00 09 01 00 40 09 03"), Kind::problem, invalid},
        // error with a class and no code
        {"error without code", hex("81 0A 00 0B 01 00 50 01 0C 91 02"), Kind::problem, invalid},
        // error whose tags do not decode
        {"error broken tags", hex("81 0A 00 0A 01 00 50 01 0C 91"), Kind::problem, invalid},
        {"reject cut", hex("81 0A 00 08 01 00 60 05"), Kind::problem, invalid},
        {"abort cut", hex("81 0A 00 08 01 00 70 05"), Kind::problem, invalid},
    });
}

TEST(FrameDescriptionTest, RoutedAnswersNameTheirRoute) {
    test::expectDescriptions({
        // 08: source present, SNET 0005, SLEN 06, SADR 10.0.0.7 port BAC0
        {"router mac", hex("81 0A 00 12 01 08 00 05 06 0A 00 00 07 BA C0 20 09 0F"), Kind::response,
         "WriteProperty #9 OK  (via 5:10.0.0.7)"},
        // another port shows it
        {"router mac with port", hex("81 0A 00 12 01 08 00 05 06 0A 00 00 07 BA C1 20 09 0F"),
         Kind::response, "WriteProperty #9 OK  (via 5:10.0.0.7:47809)"},
        // SNET 07D1 (2001), one-byte MS/TP MAC 11: problems carry the route too
        {"mstp mac", hex("81 0A 00 0D 01 08 07 D1 01 11 60 05 09"), Kind::problem,
         "Reject #5: unrecognized-service  (via 2001:17)"},
        // 28: destination and source; DNET 0001 DLEN 01 DADR 02, SNET 0009 SLEN 02 SADR 0A1B,
        // hop count FE
        {"both addresses", hex("81 0A 00 13 01 28 00 01 01 02 00 09 02 0A 1B FE 70 05 04"),
         Kind::problem, "Abort #5: segmentation-not-supported  (via 9:0A1B)"},
        // SLEN 00
        {"empty source mac", hex("81 0A 00 0C 01 08 00 09 00 20 09 0F"), Kind::response,
         "WriteProperty #9 OK  (via 9:)"},
        // only a destination: no suffix
        {"destination only", hex("81 0A 00 0F 01 24 00 05 01 0A FF 02 75 01 1D"), Kind::request,
         "GetEventInformation #1"},
        // through a BBMD (04, original source 192.168.1.10:47808): the original source is
        // not a route
        {"forwarded", hex("81 04 00 0F C0 A8 01 0A BA C0 01 00 20 09 0F"), Kind::response,
         "WriteProperty #9 OK"},
        // the BBMD's own kinds of broadcast: 09 and 0B
        {"distribute broadcast", hex("81 09 00 09 01 00 20 09 0F"), Kind::response,
         "WriteProperty #9 OK"},
    });
}

TEST(FrameDescriptionTest, BytesAfterTheFrameAreIgnored) {
    test::expectDescriptions({
        // length 0009 ends after the SimpleACK; the trailing 0D 0A is not part of the frame
        {"trailing bytes", hex("81 0A 00 09 01 00 20 09 0F 0D 0A"), Kind::response,
         "WriteProperty #9 OK", false},
        // a fixed-size PDU with more bytes than it needs
        {"long simple ack", hex("81 0A 00 0A 01 00 20 05 0F FF"), Kind::response,
         "WriteProperty #5 OK"},
    });
}

}  // namespace
}  // namespace delver
