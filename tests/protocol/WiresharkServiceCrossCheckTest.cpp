// The requests the application sends, built by our service encoders and read back by
// Wireshark's BACnet dissector: each must decode as the service, object, property and
// parameters we meant, with nothing malformed. Needs tshark; reads files only.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "protocol/APDU.h"
#include "protocol/BVLL.h"
#include "protocol/COVSubscription.h"
#include "protocol/DeviceCommunicationControl.h"
#include "protocol/NPDU.h"
#include "protocol/ServiceChoice.h"
#include "protocol/ServiceCodecEvents.h"
#include "protocol/ServiceCodecProperty.h"
#include "protocol/ServiceCodecPropertyMultiple.h"
#include "protocol/ServiceCodecTrend.h"
#include "tests/protocol/WiresharkCapture.h"

namespace delver {
namespace {

using Expectation = test::DissectorExpectation;

// A confirmed request as the engine sends it: unicast, expecting a reply, 02 75 header.
Bytes request(std::uint8_t invokeID, ConfirmedService service, Bytes data) {
    // These are the same field values as readRequest in the frame cross-check. There the dissector
    // showed them as SA 1, response_segments 7 and max_adpu_size 5.
    const APDU apdu = APDU::ConfirmedRequest{
        invokeID, rawValue(service), std::move(data), std::nullopt, true, APDU::defaultMaxResponse};
    // No NPDU destination, but expecting a reply, so the frame is local unicast with
    // control_expect set.
    return BVLL(BVLL::Function::originalUnicastNPDU,
                NPDU(apdu.encode(), std::nullopt, true).encode())
        .encode();
}

// Items that the dissector shows as text only, without a field of their own: the lines of
// its detail view that each request must show.
struct DetailExpectation {
    // Its fields are checked by expectDissected, and its datagram is written again into the detail
    // capture.
    Expectation frame;
    // Whole lines that must appear among the frame's detail lines once leading spaces are removed.
    // The match is exact, so inner spacing counts, as in "enable-disable:  disable (1)" with two
    // spaces.
    std::vector<std::string> details;
};

std::vector<DetailExpectation> expectations() {
    const ObjectID analogInput1{ObjectType::analogInput, 1};
    const ObjectID analogValue3{ObjectType::analogValue, 3};
    const ObjectID trendLog1{ObjectType::trendLog, 1};
    // The last field is the priority, read back as "Priority: (Unsigned) 8". The release writes
    // null at priority 16.
    const WriteRequest write{
        analogValue3, {PropertyID::presentValue, std::nullopt}, {BACnetValue::real(21.5f)}, 8};
    const WriteRequest release{
        analogValue3, {PropertyID::presentValue, std::nullopt}, {BACnetValue::null()}, 16};
    using Mode = DeviceCommunicationControl::Mode;
    using State = ReinitializeDevice::State;
    // Where a field occurs more than once, tshark joins the values with commas. The
    // ReadPropertyMultiple case therefore expects "0,2", "1,3" and "85,111,87". Its array index 8
    // appears only as a detail line. The lifetime of 300 seconds must show as 0.05.00. Cancelling
    // a COV subscription omits both optional fields, so only the process ID line is required.
    // GetEventInformation without an object expects an empty objectType, meaning the field is
    // absent.
    return {
        {{"read property multiple",
          request(
              1, ConfirmedService::readPropertyMultiple,
              ServiceCodec::encodeReadPropertyMultiple(
                  {{analogInput1, {{PropertyID::presentValue, {}}, {PropertyID::statusFlags, {}}}},
                   {analogValue3, {{PropertyID::priorityArray, 8}}}})),
          {{"bacapp.invoke_id", "1"},
           {"bacapp.confirmed_service", "14"},
           {"bacapp.objectType", "0,2"},
           {"bacapp.instance_number", "1,3"},
           {"bacapp.property_identifier", "85,111,87"}}},
         {"property Array Index (Unsigned) 8"}},
        {{"write property at a priority",
          request(2, ConfirmedService::writeProperty, ServiceCodec::encodeWriteProperty(write)),
          {{"bacapp.confirmed_service", "15"},
           {"bacapp.objectType", "2"},
           {"bacapp.instance_number", "3"},
           {"bacapp.property_identifier", "85"},
           {"bacapp.present_value.real", "21.5"}}},
         {"Priority: (Unsigned) 8"}},
        {{"release",
          request(3, ConfirmedService::writeProperty, ServiceCodec::encodeWriteProperty(release)),
          {{"bacapp.confirmed_service", "15"},
           {"bacapp.property_identifier", "85"},
           {"bacapp.present_value.null", "NULL"}}},
         {"Priority: (Unsigned) 16"}},
        {{"subscribe cov",
          request(4, ConfirmedService::subscribeCOV,
                  COVSubscription{77, analogInput1, false, 300}.encode()),
          {{"bacapp.confirmed_service", "5"},
           {"bacapp.objectType", "0"},
           {"bacapp.instance_number", "1"}}},
         {"subscriber Process Id: (Unsigned) 77", "issue Confirmed Notifications: FALSE",
          "life time (hh.mm.ss): 0.05.00"}},
        {{"cancel cov",
          request(5, ConfirmedService::subscribeCOV,
                  COVSubscription{77, analogInput1, std::nullopt, std::nullopt}.encode()),
          {{"bacapp.confirmed_service", "5"},
           {"bacapp.objectType", "0"},
           {"bacapp.instance_number", "1"}}},
         {"subscriber Process Id: (Unsigned) 77"}},
        {{"read range by position",
          request(6, ConfirmedService::readRange,
                  ServiceCodec::encodeReadRange(trendLog1, PropertyID::logBuffer, 1, -200)),
          {{"bacapp.confirmed_service", "26"},
           {"bacapp.objectType", "20"},
           {"bacapp.instance_number", "1"},
           {"bacapp.property_identifier", "131"}}},
         {"range byPosition", "reference Index: (Unsigned) 1", "reference Count: (Signed) -200"}},
        {{"get event information",
          request(7, ConfirmedService::getEventInformation,
                  ServiceCodec::encodeGetEventInformation(std::nullopt)),
          {{"bacapp.confirmed_service", "29"}, {"bacapp.objectType", ""}}},
         {}},
        {{"get event information after an object",
          request(8, ConfirmedService::getEventInformation,
                  ServiceCodec::encodeGetEventInformation(analogInput1)),
          {{"bacapp.confirmed_service", "29"},
           {"bacapp.objectType", "0"},
           {"bacapp.instance_number", "1"}}},
         {}},
        {{"device communication control",
          request(9, ConfirmedService::deviceCommunicationControl,
                  DeviceCommunicationControl{Mode::disable, 5, "abc"}.encode()),
          {{"bacapp.confirmed_service", "17"}, {"bacapp.string_character_set", "0"}}},
         {"time Duration: (Unsigned) 5", "enable-disable:  disable (1)", "Password: UTF-8 'abc'"}},
        {{"enable communication",
          request(10, ConfirmedService::deviceCommunicationControl,
                  DeviceCommunicationControl{Mode::enable, std::nullopt, std::nullopt}.encode()),
          {{"bacapp.confirmed_service", "17"}}},
         {"enable-disable:  enable (0)"}},
        {{"reinitialize device",
          request(11, ConfirmedService::reinitializeDevice,
                  ReinitializeDevice{State::coldstart, "abc"}.encode()),
          {{"bacapp.confirmed_service", "20"}, {"bacapp.string_character_set", "0"}}},
         {"reinitialized State Of Device:  coldstart (0)", "Password: UTF-8 'abc'"}},
    };
}

// The detail view of each frame, its lines trimmed of their indentation.
std::vector<std::vector<std::string>> detailLines(const std::string& output) {
    // One vector of lines per frame, in the order tshark prints the frames.
    std::vector<std::vector<std::string>> frames;
    std::stringstream stream(output);
    for (std::string line; std::getline(stream, line);) {
        // rfind with position 0 is a prefix test: a line starting "Frame " opens the next frame's
        // block.
        if (line.rfind("Frame ", 0) == 0) {
            frames.emplace_back();
        }
        // npos marks blank or all-space lines, which are dropped.
        const auto first = line.find_first_not_of(' ');
        // Lines before the first "Frame " line belong to no frame and are skipped.
        if (!frames.empty() && first != std::string::npos) {
            // Removing the indentation makes matching independent of how deeply the dissector
            // nests an item.
            frames.back().push_back(line.substr(first));
        }
    }
    return frames;
}

class WiresharkServiceCrossCheckTest : public test::WiresharkFixture {};

TEST_F(WiresharkServiceCrossCheckTest, DissectorReadsOurRequestsAsIntended) {
    // Each case carries a field expectation and detail lines; the two are split into separate
    // lists below.
    const auto cases = expectations();
    std::vector<Expectation> frames;
    std::vector<Bytes> datagrams;
    for (const auto& c : cases) {
        frames.push_back(c.frame);
        datagrams.push_back(c.frame.datagram);
    }
    // The field checks run first through the fixture's shared helper.
    expectDissected(frames);

    // A separate capture in the fixture's directory, with datagrams in case order, so that frame i
    // of the output belongs to case i.
    const auto capture = dir_ / "details.pcap";
    test::writePcap(capture, datagrams);
    // -n turns off name resolution, and -O bacapp expands only the BACnet application layer in the
    // detail view. The path is single-quoted for the shell.
    const auto run = tshark("-n -r '" + capture.string() + "' -O bacapp");
    // An assertion rather than an expectation, because parsing the output of a failed run would
    // give meaningless mismatches.
    ASSERT_EQ(run.status, 0) << stderrText();
    const auto details = detailLines(run.output);
    // Equal counts are what make the index pairing below valid; on failure the whole output is
    // printed.
    ASSERT_EQ(details.size(), cases.size()) << run.output;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].frame.name);
        for (const auto& expected : cases[i].details) {
            // This is a whole-line search; the streamed text names the line that was not found.
            EXPECT_NE(std::find(details[i].begin(), details[i].end(), expected), details[i].end())
                << expected;
        }
    }
}

}  // namespace
}  // namespace delver
