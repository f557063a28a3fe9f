// Version comparison: parts as numbers, dropped empty parts, non-numbers as 0.
#include <gtest/gtest.h>

#include <string>

#include "ui/update/UpdateVersion.h"

namespace delver::ui {
namespace {

struct NewerCase {
    std::string candidate;
    std::string installed;
    bool newer;
};

class NewerVersion : public testing::TestWithParam<NewerCase> {};

TEST_P(NewerVersion, ComparesPartsAsNumbers) {
    const NewerCase& c = GetParam();
    EXPECT_EQ(isNewerVersion(c.candidate, c.installed), c.newer)
        << c.candidate << " against " << c.installed;
}

INSTANTIATE_TEST_SUITE_P(
    Table, NewerVersion,
    testing::Values(NewerCase{"1.10", "1.9", true},  // numbers, not text
                    NewerCase{"1.9", "1.10", false},
                    NewerCase{"2.0", "2.0.0", false},  // same version
                    NewerCase{"2.0.0", "2.0", false}, NewerCase{"2.0.1", "2.0", true},
                    NewerCase{"2.1-beta", "2.0", false},  // "1-beta" counts as 0
                    NewerCase{"3..1", "3.0.5", true},     // empty part dropped: 3.1
                    NewerCase{".3.", "2.9", true},        // leading and trailing dots
                    NewerCase{"0.0.1", "0", true},        // no version of our own
                    NewerCase{"0", "0", false}, NewerCase{"", "0.1", false},
                    NewerCase{"1.2", "1.2", false},  // same version is not newer
                    NewerCase{"1.1", "1.2", false},  // older
                    NewerCase{"+2", "1", true},      // a leading plus is a sign
                    NewerCase{"-1", "0", false},     // negative parts are numbers too
                    NewerCase{"0", "-1", true},
                    NewerCase{"1. 2", "1.1", false},  // a blank makes a part 0
                    NewerCase{"1.2a", "1.1", false}, NewerCase{"1.+-2", "1.0", false},
                    NewerCase{"1.99999999999999999999", "1.5", false},  // beyond 64 bits: 0
                    NewerCase{"1.9223372036854775807", "1.9223372036854775806", true},
                    NewerCase{"010", "9", true}));  // leading zeros are decimal

TEST(VersionParts, SplitsAndReadsEachPart) {
    using Parts = std::vector<std::int64_t>;
    EXPECT_EQ(versionParts("2.3.1"), (Parts{2, 3, 1}));
    EXPECT_EQ(versionParts("3..1"), (Parts{3, 1}));
    EXPECT_EQ(versionParts("..."), Parts{});
    EXPECT_EQ(versionParts("2.1-beta"), (Parts{2, 0}));
    EXPECT_EQ(versionParts("-9223372036854775808"), (Parts{INT64_MIN}));
    EXPECT_EQ(versionParts("9223372036854775808"), (Parts{0}));
    EXPECT_EQ(versionParts("+"), (Parts{0}));
}

}  // namespace
}  // namespace delver::ui
