#include <gtest/gtest.h>

#include "protocol/BitString.h"
#include "tests/protocol/HexBytes.h"

namespace delver {
namespace {

using test::hex;

TEST(BitStringCodecTest, Decodes) {
    const std::vector<std::pair<Bytes, std::optional<BitString>>> cases{
        {hex("00"), BitString{}},
        // 5 unused bits: 101
        {hex("05 A0"), BitString{{true, false, true}}},
        // 4 unused bits of the second byte: twelve bits
        {hex("04 80 F0"), BitString{{true, false, false, false, false, false, false, false, true,
                                     true, true, true}}},
        // set bits among the unused ones are not read
        {hex("06 FF"), BitString{{true, true}}},
        {Bytes{}, std::nullopt},
        {hex("08 00"), std::nullopt},
        // a count without bit bytes must be 0
        {hex("01"), std::nullopt},
    };
    for (const auto& [bytes, expected] : cases) {
        EXPECT_EQ(BitString::decode(bytes), expected);
    }
}

TEST(BitStringCodecTest, Encodes) {
    EXPECT_EQ(BitString{}.encode(), hex("00"));
    EXPECT_EQ((BitString{{true, false, true}}).encode(), hex("05 A0"));
    EXPECT_EQ((BitString{{false, true, false, false, false, false, false, true}}).encode(),
              hex("00 41"));
    EXPECT_EQ((BitString{std::vector<bool>(9, true)}).encode(), hex("07 FF 80"));
}

}  // namespace
}  // namespace delver
