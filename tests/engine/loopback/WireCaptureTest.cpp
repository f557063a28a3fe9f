#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "tests/engine/support/EngineUnderTest.h"
#include "tests/engine/support/FakeDevice.h"
#include "tests/engine/support/SegmentedServer.h"
#include "tests/netns/support/ChildProcess.h"
#include "tests/netns/support/PeerDevice.h"

// What the engine puts on the wire, captured with tshark and decoded by Wireshark's own BACnet
// dissector.
namespace delver::test {
namespace {

std::optional<std::string> toolMissing() {
    if (std::system("command -v tshark >/dev/null 2>&1") != 0) {
        return std::string("tshark is not installed (scripts/deps.sh test installs it)");
    }
    return std::nullopt;
}

std::string run(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return output;
    }
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        output += buffer;
    }
    pclose(pipe);
    return output;
}

off_t sizeOf(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? status.st_size : -1;
}

// ConfirmedCOVNotification, invoke 0x2A: process 18, device 1, analog-input 10, 60 s left,
// present-value 42.0.
const Bytes confirmedCOV =
    hex("81 0A 00 23  01 04  00 05 2A 01  09 12 1C 02 00 00 01 2C 00 00 00 0A 39 3C "
        "4E 09 55 2E 44 42 28 00 00 2F 4F");

TEST(EngineWireTest, TsharkDecodesWhatTheEngineSends) {
    if (const auto why = toolMissing()) {
        if (netns::everythingRequired()) {
            FAIL() << *why;
        }
        GTEST_SKIP() << *why;
    }
    char directory[] = "/tmp/delver-wire-XXXXXX";
    ASSERT_NE(mkdtemp(directory), nullptr);
    const std::string capture = std::string(directory) + "/engine.pcapng";
    {
        netns::ChildProcess tshark({"tshark", "-i", "lo", "-f", "udp", "-q", "-w", capture});
        for (int i = 0; i < 600 && sizeOf(capture) <= 0; ++i) {
            std::this_thread::sleep_for(50ms);
        }
        // tshark takes a while to load its dissectors on a busy machine.
        ASSERT_GT(sizeOf(capture), 0) << "tshark did not start capturing within 30 s";
        std::this_thread::sleep_for(500ms);

        FakeDevice device({loopback, 47809, false});
        SegmentedServer server(
            {hex("C4 00 00 00 01"), hex("C4 00 00 00 02"), hex("C4 00 00 00 03")}, 2);
        device.setScript(server.script());
        EngineUnderTest t;
        t.engine.start();
        t.engine.sendWhoIs(std::nullopt, std::nullopt, device.endpoint());
        ASSERT_TRUE(device.waitForReceived(1, 2s));
        t.engine.request(ConfirmedService::readProperty, hex("0C 02 00 04 D2 19 4C"),
                         DeviceAddress{device.endpoint(), std::nullopt},
                         t.recorder.completion("list"));
        ASSERT_TRUE(t.recorder.waitForCompletion("list", 2s));
        ASSERT_TRUE(device.waitForReceived(4, 2s));  // Who-Is, request, two SegmentACKs
        device.setScript(nullptr);
        device.send(confirmedCOV, t.localEndpoint());
        ASSERT_TRUE(device.waitForReceived(5, 2s));
        std::this_thread::sleep_for(500ms);
        tshark.stop();
    }

    // One line per frame the engine sent: BVLC function, PDU type, services, invoke id,
    // sequence number, window size, negative flag, and whether anything was malformed.
    const std::string fields =
        run("tshark -r " + capture +
            " -Y 'udp.srcport == 47808' -T fields -E separator=/s -E occurrence=f"
            " -e bvlc.function -e bacapp.type -e bacapp.confirmed_service"
            " -e bacapp.unconfirmed_service -e bacapp.invoke_id -e bacapp.sequence_number"
            " -e bacapp.window_size -e bacapp.NAK -e _ws.malformed 2>/dev/null");
    std::istringstream lines(fields);
    std::vector<std::string> frames;
    for (std::string line; std::getline(lines, line);) {
        frames.push_back(line);
    }
    const std::vector<std::string> expected = {
        "0x0a 1  8     ",     // Who-Is: unconfirmed, service 8, unicast to the device
        "0x0a 0 12  0    ",   // ReadProperty (12) request, invoke 0
        "0x0a 4   0 0 2 0 ",  // SegmentACK, invoke 0, of segment 0, window 2, positive
        "0x0a 4   0 2 2 0 ",  // SegmentACK of the last segment
        "0x0a 2 1  42    ",   // Simple-ACK of ConfirmedCOVNotification (1), invoke 42
    };
    EXPECT_EQ(frames, expected) << fields;
    std::remove(capture.c_str());
    rmdir(directory);
}

}  // namespace
}  // namespace delver::test
