#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "protocol/FrameDescription.h"
#include "tests/protocol/HexBytes.h"

namespace delver {

inline void PrintTo(FrameDescription::Kind kind, std::ostream* out) {
    static const char* const names[] = {"request", "response", "problem", "other"};
    *out << names[static_cast<int>(kind)];
}

inline void PrintTo(const FrameDescription& description, std::ostream* out) {
    PrintTo(description.kind, out);
    *out << " \"" << description.text << "\"";
}

namespace test {

// One datagram, written out as hex, with the line the log shows for it.
struct FrameCase {
    const char* name;
    Bytes datagram;
    FrameDescription::Kind kind;
    std::string text;
    // False for the frames whose length field lies on purpose.
    bool lengthFieldMatches = true;
};

inline void expectDescriptions(const std::vector<FrameCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.lengthFieldMatches) {
            // Guards the hand-written vectors: the BVLL length counts the whole datagram.
            ASSERT_GE(c.datagram.size(), 4u);
            EXPECT_EQ(std::size_t{c.datagram[2]} << 8 | c.datagram[3], c.datagram.size());
        }
        EXPECT_EQ(FrameDescription::describe(c.datagram), (FrameDescription{c.kind, c.text}));
    }
}

}  // namespace test
}  // namespace delver
