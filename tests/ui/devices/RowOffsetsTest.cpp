// The device list's row heights and tops, kept as rows join, leave and change, against a plain
// list of heights.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "ui/devices/RowOffsets.h"

namespace delver::ui {
namespace {

// What RowOffsets must answer, from a plain list of heights.
void expectSame(const RowOffsets& offsets, const std::vector<int>& heights, const char* step) {
    // The count is asserted before the loop so that a size mismatch stops here instead of indexing
    // rows that do not exist.
    ASSERT_EQ(offsets.count(), static_cast<int>(heights.size())) << step;
    // Running tops are summed in 64 bits, so a long column of rows cannot overflow the expected
    // value.
    std::int64_t top = 0;
    for (int row = 0; row < static_cast<int>(heights.size()); ++row) {
        const int height = heights[static_cast<std::size_t>(row)];
        ASSERT_EQ(offsets.top(row), top) << step << ", row " << row;
        ASSERT_EQ(offsets.height(row), height) << step << ", row " << row;
        // Both the first and the last pixel of each row must map back to it; for a row at top 64
        // with height 60, those are pixels 64 and 123.
        ASSERT_EQ(offsets.rowAt(top), row) << step << ", row " << row;
        ASSERT_EQ(offsets.rowAt(top + height - 1), row) << step << ", row " << row;
        top += height;
    }
    // After the loop `top` is one past the last pixel, so it must equal the total and be the first
    // position that maps to no row.
    EXPECT_EQ(offsets.total(), top) << step;
    // Positions outside the column, above it or just past its end, answer -1.
    EXPECT_EQ(offsets.rowAt(-1), -1) << step;
    EXPECT_EQ(offsets.rowAt(top), -1) << step;
}

// The steps run in order against one column: "first rows" gives 64,60,60,64; two more inserts and
// three sets give 77,64,60,60,12,90,60,80,64,60,60; removing rows 2..4, then 0, then 6 leaves
// 64,90,60,80,64,60.
TEST(RowOffsetsTest, StepsOfJoiningLeavingAndChanging) {
    struct Step {
        const char* what;
        // `row` is where inserted rows go, the row a set changes, or the first row removed; `last`
        // is the last row removed, inclusive; a set takes its new height from `heights[0]`.
        enum { reset, insert, remove, set } kind;
        int row;
        int last;
        std::vector<int> heights;
    };
    // Most rows 60 high; the first and last ones and a few others taller.
    const std::vector<Step> steps{
        {"empty", Step::reset, 0, 0, {}},
        {"first rows", Step::insert, 0, 0, {64, 60, 60, 64}},
        {"before the first", Step::insert, 0, 0, {77}},
        {"after the last", Step::insert, 5, 0, {60, 60}},
        {"a run in the middle", Step::insert, 2, 0, {60, 75, 60, 90}},
        {"a row grows", Step::set, 7, 0, {80}},
        {"a row is common again", Step::set, 3, 0, {60}},
        {"a row shrinks below the common height", Step::set, 4, 0, {12}},
        {"rows in the middle leave", Step::remove, 2, 4, {}},
        {"the first leaves", Step::remove, 0, 0, {}},
        {"the last leaves", Step::remove, 6, 6, {}},
        {"all anew", Step::reset, 0, 0, {60, 61, 60, 59, 60}},
        {"everything leaves", Step::remove, 0, 4, {}},
        {"into the empty column", Step::insert, 0, 0, {60}},
    };
    RowOffsets offsets;
    std::vector<int> heights;
    for (const Step& step : steps) {
        switch (step.kind) {
            case Step::reset:
                // The column starts from nothing with these heights, replacing whatever earlier
                // steps left.
                offsets.reset(60, step.heights);
                heights = step.heights;
                break;
            case Step::insert:
                offsets.insert(step.row, step.heights);
                // Inserting at `row` equal to the count appends, as "after the last" does at 5 on
                // five rows.
                heights.insert(heights.begin() + step.row, step.heights.begin(),
                               step.heights.end());
                break;
            case Step::remove:
                offsets.remove(step.row, step.last);
                // `last` is inclusive, so the erase runs to one past it.
                heights.erase(heights.begin() + step.row, heights.begin() + step.last + 1);
                break;
            case Step::set:
                // `set` must report whether the height changed; each set step here gives a
                // different height, so each expects true.
                EXPECT_EQ(offsets.set(step.row, step.heights[0]),
                          heights[static_cast<std::size_t>(step.row)] != step.heights[0])
                    << step.what;
                heights[static_cast<std::size_t>(step.row)] = step.heights[0];
                break;
        }
        expectSame(offsets, heights, step.what);
    }
}

// The fixed seed makes the 400 random changes repeat the same way on every run.
TEST(RowOffsetsTest, ManyChangesInAnyOrderKeepEveryTop) {
    std::mt19937 random(7);
    // One call in four gives a height from 40 to 89; the rest give 60.
    const auto anyHeight = [&] {
        // Mostly the common height.
        return random() % 4 == 0 ? 40 + static_cast<int>(random() % 50) : 60;
    };
    RowOffsets offsets;
    offsets.reset(60, {});
    std::vector<int> heights;
    for (int change = 0; change < 400; ++change) {
        const int count = static_cast<int>(heights.size());
        switch (random() % 3) {
            case 0: {
                // The insert position ranges over 0..count, so appending to the end is included.
                const int row = static_cast<int>(random() % static_cast<unsigned>(count + 1));
                // Between one and three rows join at once.
                std::vector<int> joining(1 + random() % 3);
                for (int& height : joining) {
                    height = anyHeight();
                }
                offsets.insert(row, joining);
                heights.insert(heights.begin() + row, joining.begin(), joining.end());
                break;
            }
            case 1:
                if (count > 0) {
                    const int first = static_cast<int>(random() % static_cast<unsigned>(count));
                    // A removal covers up to three rows and is clamped so it never runs past the
                    // last one.
                    const int last = std::min(count - 1, first + static_cast<int>(random() % 3));
                    offsets.remove(first, last);
                    heights.erase(heights.begin() + first, heights.begin() + last + 1);
                }
                break;
            default:
                if (count > 0) {
                    const int row = static_cast<int>(random() % static_cast<unsigned>(count));
                    const int height = anyHeight();
                    // The result of `set` is not checked here, because the new height may equal
                    // the old one.
                    offsets.set(row, height);
                    heights[static_cast<std::size_t>(row)] = height;
                }
                break;
        }
        expectSame(offsets, heights, "after a change");
        // An ASSERT failing inside `expectSame` only returns from that helper, so the loop checks
        // for it and stops instead of piling up further failures.
        if (testing::Test::HasFatalFailure()) {
            return;
        }
    }
}

}  // namespace
}  // namespace delver::ui
