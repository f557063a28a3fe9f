// Datagrams built by our encoders, handed to Wireshark's BACnet dissector through a capture
// file: an independent reading of what we put on the wire. Needs tshark; reads files only.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "protocol/APDU.h"
#include "protocol/BACnetEncoder.h"
#include "protocol/BVLL.h"
#include "protocol/NPDU.h"
#include "protocol/ObjectID.h"
#include "protocol/ServiceChoice.h"

namespace delver {
namespace {

namespace fs = std::filesystem;

std::optional<fs::path> findTshark() {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        const fs::path candidate = fs::path(dir) / "tshark";
        if (!dir.empty() && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

void appendBE16(Bytes& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

void appendLE32(Bytes& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// One Ethernet/IPv4/UDP frame from 198.18.0.1:47808 to 198.18.0.2:47808 (UDP checksum 0:
// none, as IPv4 allows).
Bytes udpFrame(const Bytes& payload) {
    Bytes frame{0x02, 0x00, 0x00, 0x00, 0x00, 0x02,  // destination MAC
                0x02, 0x00, 0x00, 0x00, 0x00, 0x01,  // source MAC
                0x08, 0x00};                         // IPv4
    Bytes ip{0x45, 0x00};                            // version 4, 20-byte header
    appendBE16(ip, 20 + 8 + static_cast<std::uint32_t>(payload.size()));
    ip.insert(ip.end(), {0x00, 0x01, 0x00, 0x00, 0x40, 0x11, 0x00, 0x00,  // id, TTL 64, UDP
                         198, 18, 0, 1, 198, 18, 0, 2});
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < ip.size(); i += 2)
        sum += (ip[i] << 8) | ip[i + 1];
    while (sum > 0xFFFF)
        sum = (sum & 0xFFFF) + (sum >> 16);
    const auto checksum = static_cast<std::uint16_t>(~sum);
    ip[10] = static_cast<std::uint8_t>(checksum >> 8);
    ip[11] = static_cast<std::uint8_t>(checksum);
    frame.insert(frame.end(), ip.begin(), ip.end());
    appendBE16(frame, 47808);
    appendBE16(frame, 47808);
    appendBE16(frame, 8 + static_cast<std::uint32_t>(payload.size()));
    appendBE16(frame, 0);
    frame.insert(frame.end(), payload.begin(), payload.end());
    return frame;
}

// A classic pcap file, Ethernet link type, one record per datagram.
void writePcap(const fs::path& file, const std::vector<Bytes>& datagrams) {
    Bytes out;
    appendLE32(out, 0xA1B2C3D4);
    out.insert(out.end(), {0x02, 0x00, 0x04, 0x00});  // version 2.4
    appendLE32(out, 0);                               // time zone
    appendLE32(out, 0);                               // accuracy
    appendLE32(out, 65535);                           // snapshot length
    appendLE32(out, 1);                               // Ethernet
    std::uint32_t second = 1700000000;
    for (const auto& datagram : datagrams) {
        const Bytes frame = udpFrame(datagram);
        appendLE32(out, second++);
        appendLE32(out, 0);
        appendLE32(out, static_cast<std::uint32_t>(frame.size()));
        appendLE32(out, static_cast<std::uint32_t>(frame.size()));
        out.insert(out.end(), frame.begin(), frame.end());
    }
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
}

Bytes frame(const APDU& apdu, std::optional<NetworkAddress> destination, bool expectingReply,
            BVLL::Function function) {
    return BVLL(function, NPDU(apdu.encode(), std::move(destination), expectingReply).encode())
        .encode();
}

Bytes readPropertyData(ObjectID object, std::uint32_t property) {
    BACnetEncoder encoder;
    encoder.appendContextObjectID(0, object);
    encoder.appendContextUnsigned(1, property);
    return std::move(encoder).bytes();
}

struct Expectation {
    const char* name;
    Bytes datagram;
    std::map<std::string, std::string> fields;  // tshark field → its text
};

std::vector<Expectation> expectations() {
    const auto unicast = BVLL::Function::originalUnicastNPDU;
    const auto whoIs = APDU::UnconfirmedRequest{rawValue(UnconfirmedService::whoIs), {}};
    const auto readProperty = rawValue(ConfirmedService::readProperty);
    // analog-input 3, present-value (85)
    const APDU readRequest =
        APDU::ConfirmedRequest{7,
                               readProperty,
                               readPropertyData({ObjectType::analogInput, 3}, 85),
                               std::nullopt,
                               true,
                               APDU::defaultMaxResponse};
    // device 1234, object-name (77), to MAC 0A on network 5
    const APDU routedRequest =
        APDU::ConfirmedRequest{9,
                               readProperty,
                               readPropertyData({ObjectType::device, 1234}, 77),
                               std::nullopt,
                               true,
                               APDU::defaultMaxResponse};
    // the first segment of a longer answer, more to follow: a few bytes of service data
    const APDU segmentedAck = APDU::ComplexACK{5, rawValue(ConfirmedService::readPropertyMultiple),
                                               readPropertyData({ObjectType::analogValue, 2}, 85),
                                               APDU::Segment{0, 4, true}};
    const APDU error = APDU::Error{1, readProperty, 2, 32};  // property, unknown-property

    return {
        {"who-is",
         frame(whoIs, NetworkAddress::globalBroadcast, false,
               BVLL::Function::originalBroadcastNPDU),
         {{"bvlc.function", "0x0b"},
          {"bacnet.control_dest", "1"},
          {"bacnet.dnet", "65535"},
          {"bacnet.dlen", "0"},
          {"bacnet.hopc", "255"},
          {"bacapp.type", "1"},
          {"bacapp.unconfirmed_service", "8"}}},
        {"read property",
         frame(readRequest, std::nullopt, true, unicast),
         {{"bvlc.function", "0x0a"},
          {"bacnet.control_expect", "1"},
          {"bacnet.control_dest", "0"},
          {"bacapp.type", "0"},
          {"bacapp.SA", "1"},
          {"bacapp.response_segments", "7"},
          {"bacapp.max_adpu_size", "5"},
          {"bacapp.invoke_id", "7"},
          {"bacapp.confirmed_service", "12"},
          {"bacapp.objectType", "0"},
          {"bacapp.instance_number", "3"},
          {"bacapp.property_identifier", "85"}}},
        {"routed read property",
         frame(routedRequest, NetworkAddress{5, {0x0A}}, true, unicast),
         {{"bvlc.function", "0x0a"},
          {"bacnet.control_dest", "1"},
          {"bacnet.control_expect", "1"},
          {"bacnet.dnet", "5"},
          {"bacnet.dlen", "1"},
          {"bacnet.dadr_mstp", "10"},
          {"bacnet.hopc", "255"},
          {"bacapp.type", "0"},
          {"bacapp.invoke_id", "9"},
          {"bacapp.confirmed_service", "12"},
          {"bacapp.objectType", "8"},
          {"bacapp.instance_number", "1234"},
          {"bacapp.property_identifier", "77"}}},
        {"segmented complex ack",
         frame(segmentedAck, std::nullopt, false, unicast),
         {{"bacapp.type", "3"},
          {"bacapp.segmented_request", "1"},
          {"bacapp.more_segments", "1"},
          {"bacapp.invoke_id", "5"},
          {"bacapp.sequence_number", "0"},
          {"bacapp.window_size", "4"},
          {"bacapp.confirmed_service", "14"}}},
        {"error",
         frame(error, std::nullopt, false, unicast),
         {{"bacapp.type", "5"},
          {"bacapp.invoke_id", "1"},
          {"bacapp.confirmed_service", "12"},
          {"bacapp.error_class", "2"},
          {"bacapp.error_code", "32"}}},
        {"forwarded who-is",
         BVLL(BVLL::Function::forwardedNPDU,
              NPDU(APDU(whoIs).encode(), std::nullopt, false).encode(),
              IPEndpoint{0xC612000A, 47809})
             .encode(),
         {{"bvlc.function", "0x04"},
          {"bvlc.fwd_ip", "198.18.0.10"},
          {"bvlc.fwd_port", "47809"},
          {"bacapp.type", "1"},
          {"bacapp.unconfirmed_service", "8"}}},
        {"negative segment ack",
         frame(APDU::SegmentACK{9, 4, 2, true, false}, std::nullopt, false, unicast),
         {{"bacapp.type", "4"},
          {"bacapp.NAK", "1"},
          {"bacapp.SRV", "0"},
          {"bacapp.invoke_id", "9"},
          {"bacapp.sequence_number", "4"},
          {"bacapp.window_size", "2"}}},
        {"reject",
         frame(APDU::Reject{9, 9}, std::nullopt, false, unicast),
         {{"bacapp.type", "6"}, {"bacapp.invoke_id", "9"}, {"bacapp.reject_reason", "9"}}},
        {"abort",
         frame(APDU::Abort{9, 4, true}, std::nullopt, false, unicast),
         {{"bacapp.type", "7"},
          {"bacapp.SRV", "1"},
          {"bacapp.invoke_id", "9"},
          {"bacapp.abort_reason", "4"}}},
    };
}

struct CommandResult {
    int status = -1;
    std::string output;
};

CommandResult runCommand(const std::string& command) {
    CommandResult run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.output.append(buffer, n);
    run.status = ::pclose(pipe);
    return run;
}

std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream stream(line);
    std::string cell;
    while (std::getline(stream, cell, '\t'))
        cells.push_back(cell);
    return cells;
}

class WiresharkCrossCheckTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tshark_ = findTshark();
        if (!tshark_)
            GTEST_SKIP() << "tshark is not installed (scripts/deps.sh test brings it)";
        char pattern[] = "/tmp/delver-tshark-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        if (!dir_.empty())
            fs::remove_all(dir_);
    }

    // tshark with a fresh home, so no personal profile changes how it dissects.
    CommandResult tshark(const std::string& arguments) const {
        const std::string home = (dir_ / "home").string();
        fs::create_directories(home);
        return runCommand("HOME='" + home + "' XDG_CONFIG_HOME='" + home + "' '" +
                          tshark_->string() + "' " + arguments + " 2>'" +
                          (dir_ / "stderr").string() + "'");
    }

    std::string stderrText() const {
        std::ifstream in(dir_ / "stderr");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::optional<fs::path> tshark_;
    fs::path dir_;
};

TEST_F(WiresharkCrossCheckTest, DissectorReadsOurFramesAsIntended) {
    const auto cases = expectations();
    std::vector<Bytes> datagrams;
    std::vector<std::string> fields{"_ws.malformed"};
    for (const auto& c : cases) {
        datagrams.push_back(c.datagram);
        for (const auto& [field, value] : c.fields) {
            if (std::find(fields.begin(), fields.end(), field) == fields.end())
                fields.push_back(field);
        }
    }
    const fs::path capture = dir_ / "frames.pcap";
    writePcap(capture, datagrams);

    std::string arguments = "-n -r '" + capture.string() +
                            "' -T fields -E separator=/t -E occurrence=a -E aggregator=,";
    for (const auto& field : fields)
        arguments += " -e " + field;
    const CommandResult run = tshark(arguments);
    ASSERT_EQ(run.status, 0) << stderrText();

    std::vector<std::string> lines;
    std::stringstream stream(run.output);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), cases.size()) << run.output << stderrText();

    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        auto cells = splitTabs(lines[i]);
        cells.resize(fields.size());
        EXPECT_EQ(cells[0], "") << "malformed: " << lines[i];
        for (std::size_t f = 1; f < fields.size(); ++f) {
            const auto expected = cases[i].fields.find(fields[f]);
            if (expected != cases[i].fields.end()) {
                EXPECT_EQ(cells[f], expected->second) << fields[f];
            }
        }
    }

    // nothing malformed, and no warning or error from any dissector
    const CommandResult flagged = tshark("-n -r '" + capture.string() +
                                         "' -Y '_ws.malformed || _ws.expert.severity >= warning'");
    ASSERT_EQ(flagged.status, 0) << stderrText();
    EXPECT_EQ(flagged.output, "");
}

}  // namespace
}  // namespace delver
