// Support for handing datagrams to Wireshark's BACnet dissector through a capture file and
// reading back the fields it decoded. Needs tshark; reads and writes temporary files only.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "protocol/Bytes.h"

namespace delver::test {

namespace fs = std::filesystem;

// One datagram and the tshark fields it must show, each with its text; several occurrences of
// a field are joined with commas.
struct DissectorExpectation {
    const char* name;
    Bytes datagram;
    // tshark field name to the exact text expected in its column.
    std::map<std::string, std::string> fields;
};

inline std::optional<fs::path> findTshark() {
    // PATH entries are searched in order, falling back to /usr/bin:/bin when PATH is unset. Empty
    // entries are skipped, and the first executable tshark wins.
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

// Low 16 bits of value, high byte first as network order needs.
inline void appendBE16(Bytes& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

// Little-endian, low byte first; writePcap uses it for every header field.
inline void appendLE32(Bytes& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// One Ethernet/IPv4/UDP frame from 198.18.0.1:47808 to 198.18.0.2:47808 (UDP checksum 0:
// none, as IPv4 allows).
inline Bytes udpFrame(const Bytes& payload) {
    Bytes frame{0x02, 0x00, 0x00, 0x00, 0x00, 0x02,  // destination MAC
                0x02, 0x00, 0x00, 0x00, 0x00, 0x01,  // source MAC
                0x08, 0x00};                         // IPv4
    Bytes ip{0x45, 0x00};                            // version 4, 20-byte header
    // IPv4 total length counts the 20-byte IP header, the 8-byte UDP header and the payload.
    appendBE16(ip, 20 + 8 + static_cast<std::uint32_t>(payload.size()));
    ip.insert(ip.end(), {0x00, 0x01, 0x00, 0x00, 0x40, 0x11, 0x00, 0x00,  // id, TTL 64, UDP
                         198, 18, 0, 1, 198, 18, 0, 2});
    // The header checksum is the one's-complement sum of the 16-bit words, taken while the
    // checksum field (bytes 10–11) is still zero. The 20 bytes give an even count, so ip[i + 1]
    // stays in range.
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < ip.size(); i += 2)
        sum += (ip[i] << 8) | ip[i + 1];
    // Carries above 16 bits are folded back in until the sum fits, then inverted.
    while (sum > 0xFFFF)
        sum = (sum & 0xFFFF) + (sum >> 16);
    const auto checksum = static_cast<std::uint16_t>(~sum);
    ip[10] = static_cast<std::uint8_t>(checksum >> 8);
    ip[11] = static_cast<std::uint8_t>(checksum);
    frame.insert(frame.end(), ip.begin(), ip.end());
    // Source and destination port are both 47808.
    appendBE16(frame, 47808);
    appendBE16(frame, 47808);
    // UDP length is the 8-byte UDP header plus the payload.
    appendBE16(frame, 8 + static_cast<std::uint32_t>(payload.size()));
    appendBE16(frame, 0);
    frame.insert(frame.end(), payload.begin(), payload.end());
    return frame;
}

// A classic pcap file, Ethernet link type, one record per datagram.
inline void writePcap(const fs::path& file, const std::vector<Bytes>& datagrams) {
    Bytes out;
    // The magic is written little-endian, which tells readers that every header and record field
    // is little-endian too.
    appendLE32(out, 0xA1B2C3D4);
    out.insert(out.end(), {0x02, 0x00, 0x04, 0x00});  // version 2.4
    appendLE32(out, 0);                               // time zone
    appendLE32(out, 0);                               // accuracy
    appendLE32(out, 65535);                           // snapshot length
    appendLE32(out, 1);                               // Ethernet
    std::uint32_t second = 1700000000;
    // Each record is stamped one second after the previous one, and its captured and original
    // lengths are both the full frame.
    for (const auto& datagram : datagrams) {
        const Bytes frame = udpFrame(datagram);
        appendLE32(out, second++);
        appendLE32(out, 0);
        appendLE32(out, static_cast<std::uint32_t>(frame.size()));
        appendLE32(out, static_cast<std::uint32_t>(frame.size()));
        out.insert(out.end(), frame.begin(), frame.end());
    }
    // The temporary stream is flushed and closed at the end of this statement, before tshark reads
    // the file.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
}

struct CommandResult {
    int status = -1;
    std::string output;
};

// popen runs the command through the shell and all stdout is read to EOF. status is the raw wait
// status from pclose, so 0 means the command exited with 0; it stays -1 when popen fails.
inline CommandResult runCommand(const std::string& command) {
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

// getline drops a trailing empty cell: "a\t" gives just {"a"}, which is why expectDissected pads
// the cells afterwards.
inline std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream stream(line);
    std::string cell;
    while (std::getline(stream, cell, '\t'))
        cells.push_back(cell);
    return cells;
}

class WiresharkFixture : public ::testing::Test {
  protected:
    // GTEST_SKIP returns from SetUp, leaving dir_ empty, so TearDown then removes nothing.
    void SetUp() override {
        tshark_ = findTshark();
        if (!tshark_)
            GTEST_SKIP() << "tshark is not installed (scripts/deps.sh test brings it)";
        char pattern[] = "/tmp/delver-tshark-XXXXXX";
        // mkdtemp replaces the X's in pattern in place, giving a fresh private directory for the
        // capture, home and stderr files.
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
        // Paths are single-quoted for the shell. stderr goes to a file that each call overwrites,
        // so stderrText shows the latest run.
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

    // Every datagram dissected as expected, with nothing malformed and no warning or error
    // from any dissector.
    void expectDissected(const std::vector<DissectorExpectation>& cases) const {
        std::vector<Bytes> datagrams;
        // _ws.malformed is always column 0, so an empty first cell means no malformed marker.
        // Other fields are added once each, in first-seen order.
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

        // -T fields prints one tab-separated line per frame; all occurrences of a field are joined
        // with commas, matching how DissectorExpectation writes them.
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
        // One line per frame, in file order, so line i belongs to cases[i].
        ASSERT_EQ(lines.size(), cases.size()) << run.output << stderrText();

        for (std::size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(cases[i].name);
            auto cells = splitTabs(lines[i]);
            // Padding restores the empty trailing cells that splitTabs dropped.
            cells.resize(fields.size());
            EXPECT_EQ(cells[0], "") << "malformed: " << lines[i];
            for (std::size_t f = 1; f < fields.size(); ++f) {
                const auto expected = cases[i].fields.find(fields[f]);
                // Fields a case does not list are not checked for that case.
                if (expected != cases[i].fields.end()) {
                    EXPECT_EQ(cells[f], expected->second) << fields[f];
                }
            }
        }

        // nothing malformed, and no warning or error from any dissector
        const CommandResult flagged =
            tshark("-n -r '" + capture.string() +
                   "' -Y '_ws.malformed || _ws.expert.severity >= warning'");
        ASSERT_EQ(flagged.status, 0) << stderrText();
        EXPECT_EQ(flagged.output, "");
    }

    // Set in SetUp; every test that gets past SetUp has it.
    std::optional<fs::path> tshark_;
    fs::path dir_;
};

}  // namespace delver::test
