// Column fitting: the pure spreading of a width over columns, and its glue on a real table view.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <numeric>

#include "tests/ui/support/UiTestSupport.h"
#include "ui/widgets/TableFitter.h"

namespace delver::ui {
namespace {

// Used as a maximum so large that it never caps a column.
constexpr double none = 1e9;

// Each column gives, in order, its current width, base width, minimum and maximum. An expected
// nullopt means the function must leave the widths alone.
struct FitCase {
    const char* name;
    std::vector<FitColumn> columns;
    double available;
    std::optional<std::vector<double>> expected;
};

class FitColumnWidthsTest : public testing::TestWithParam<FitCase> {};

// Widths follow the base widths. In "proportional" the bases 100 and 300 share 600 as 150 and 450.
// A column held at its maximum drops out, and the others share the rest: 120 is fixed, so the
// second column gets 480.
TEST_P(FitColumnWidthsTest, SpreadsTheWidthInProportionWithinLimits) {
    const FitCase& c = GetParam();
    const auto widths = fitColumnWidths(c.columns, c.available);
    // Both sides must agree on whether there is a result before sizes are compared; when there is
    // none, nothing more is checked.
    ASSERT_EQ(widths.has_value(), c.expected.has_value());
    if (!widths) {
        return;
    }
    ASSERT_EQ(widths->size(), c.expected->size());
    for (std::size_t i = 0; i < widths->size(); ++i) {
        EXPECT_NEAR((*widths)[i], (*c.expected)[i], 1e-9) << "column " << i;
    }
}

// For "raisedToMinimumOthersShare" the bases 10, 100 and 100 would give the first column about
// 14.8 of 310, so it is raised to 60 and the other two share 250 as 125 each. For
// "withinOnePointIsLeftAlone" the current widths already total 199.5 against 200, and that half
// point gives no result. A zero or negative width, or no columns, also gives none.
INSTANTIATE_TEST_SUITE_P(
    Cases, FitColumnWidthsTest,
    testing::Values(
        FitCase{"proportional", {{100, 100, 0, none}, {300, 300, 0, none}}, 600, {{150, 450}}},
        FitCase{"maximumFixesFirstThenRestGrows",
                {{100, 100, 0, 120}, {300, 300, 0, none}},
                600,
                {{120, 480}}},
        FitCase{"baseWidthsNotCurrentWidthsSetProportions",
                {{50, 100, 0, none}, {50, 300, 0, none}},
                400,
                {{100, 300}}},
        FitCase{"missingBaseUsesCurrentWidth",
                {{100, 0, 0, none}, {100, 100, 0, none}},
                400,
                {{200, 200}}},
        FitCase{
            "widerThanAllMaximumsStopsShort", {{10, 10, 0, 50}, {10, 30, 0, 60}}, 1000, {{50, 60}}},
        FitCase{"narrowerThanAllMinimumsOverflows",
                {{100, 100, 80, none}, {100, 100, 90, none}},
                100,
                {{80, 90}}},
        FitCase{"minimumsUseUpTheWidthOthersKeepLastPass",
                {{100, 100, 150, none}, {100, 100, 10, none}},
                150,
                {{150, 75}}},
        FitCase{"raisedToMinimumOthersShare",
                {{10, 10, 60, none}, {100, 100, 0, none}, {100, 100, 0, none}},
                310,
                {{60, 125, 125}}},
        FitCase{"withinOnePointIsLeftAlone",
                {{100, 100, 0, none}, {99.5, 300, 0, none}},
                200,
                std::nullopt},
        FitCase{"noColumns", {}, 500, std::nullopt},
        FitCase{"noRoom", {{100, 100, 0, none}}, 0, std::nullopt},
        FitCase{"negativeRoom", {{100, 100, 0, none}}, -5, std::nullopt}),
    [](const testing::TestParamInfo<FitCase>& param) { return std::string(param.param.name); });

// The three thirds sum to 100.0, but rounding each gives 33 three times, which is 99. The expected
// total of 220 shows the lost pixel must be put back, while a width that is already whole stays as
// it is.
TEST(WholeWidthsTest, KeepTheTotalAndWholeWidths) {
    const std::vector<double> widths{33.4, 33.3, 33.3, 120.0};
    const std::vector<int> whole = wholeWidths(widths);
    EXPECT_EQ(std::accumulate(whole.begin(), whole.end(), 0), 220);
    EXPECT_EQ(whole.back(), 120);
    EXPECT_EQ(wholeWidths({40.0, 60.0}), (std::vector<int>{40, 60}));
}

// A 3 by 3 model in a 600 by 300 view; the fitter acts on real header sections.
class TableFitterTest : public testing::Test {
  protected:
    TableFitterTest() : items_(3, 3) {
        view_.setModel(&items_);
        view_.resize(600, 300);
    }
    // Only visible columns count, because the fitter fills the viewport with those alone.
    int sum() const {
        int total = 0;
        for (int c = 0; c < 3; ++c) {
            if (!view_.isColumnHidden(c)) {
                total += view_.columnWidth(c);
            }
        }
        return total;
    }
    QStandardItemModel items_;
    QTableView view_;
};

TEST_F(TableFitterTest, ColumnsFillTheViewportInProportionToTheirIdealWidths) {
    // The second value of each spec is the base width, as baseWidths shows. A third value of 0
    // does not cap the column here.
    TableFitter fitter(view_, {{20, 100, 0}, {20, 200, 0}, {20, 100, 0}});
    view_.show();
    // Fitting follows show and resize events, so the test waits for the event loop until the
    // visible columns exactly fill the viewport.
    ASSERT_TRUE(uitest::runUntil([&] { return sum() == view_.viewport()->width(); }));
    EXPECT_EQ(view_.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(view_.horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
    // The base widths are 200 and 100; a tolerance of one pixel allows for whole-pixel rounding.
    EXPECT_NEAR(view_.columnWidth(1), 2 * view_.columnWidth(0), 1);
    view_.resize(900, 300);
    ASSERT_TRUE(uitest::runUntil([&] { return sum() == view_.viewport()->width(); }));
    EXPECT_NEAR(view_.columnWidth(1), 2 * view_.columnWidth(2), 1);
    // A window resize alone never changes the base widths.
    EXPECT_EQ(fitter.baseWidths(), (std::vector<double>{100, 200, 100}));
}

TEST_F(TableFitterTest, ADraggedColumnSetsTheProportionsOfLaterFits) {
    TableFitter fitter(view_, {{20, 100, 0}, {20, 100, 0}, {20, 100, 0}});
    view_.show();
    // The header's sections still resize interactively while the fitter hides the horizontal
    // scroll bar.
    ASSERT_TRUE(uitest::runUntil([&] { return sum() == view_.viewport()->width(); }));
    // The user's drag: a resize the fitter did not make.
    view_.horizontalHeader()->resizeSection(0, 3 * view_.columnWidth(1));
    // A section resize the fitter did not make becomes the new base width, so the two bases now
    // stand 3 to 1.
    EXPECT_EQ(fitter.baseWidths()[0], 3 * fitter.baseWidths()[1]);
    view_.resize(1000, 300);
    ASSERT_TRUE(uitest::runUntil([&] { return sum() == view_.viewport()->width(); }));
    // After the later fit the dragged column keeps three times its neighbour's width, within two
    // pixels of rounding.
    EXPECT_NEAR(view_.columnWidth(0), 3 * view_.columnWidth(1), 2);
    EXPECT_EQ(view_.columnWidth(1), view_.columnWidth(2));
}

// Column 1 is hidden before the fitter exists, yet its base of 77 is still kept. Only the bases
// 100 and 300 share the width, so column 2 ends three times as wide as column 0.
TEST_F(TableFitterTest, HiddenColumnsAreNeitherCountedNorResizedButRecorded) {
    view_.setColumnHidden(1, true);
    TableFitter fitter(view_, {{20, 100, 0}, {20, 77, 0}, {20, 300, 0}});
    view_.show();
    ASSERT_TRUE(uitest::runUntil([&] { return sum() == view_.viewport()->width(); }));
    EXPECT_EQ(fitter.baseWidths()[1], 77);
    EXPECT_NEAR(view_.columnWidth(2), 3 * view_.columnWidth(0), 1);
}

TEST_F(TableFitterTest, MaximumsLeaveTheColumnsShortOfTheEdge) {
    // The third values act as maximums of 60, 70 and 80. In a 1200-wide view the columns stop at
    // those widths and leave the rest of the viewport empty.
    TableFitter fitter(view_, {{20, 50, 60}, {20, 50, 70}, {20, 50, 80}});
    view_.resize(1200, 300);
    view_.show();
    ASSERT_TRUE(uitest::runUntil([&] { return view_.columnWidth(2) == 80; }));
    EXPECT_EQ(view_.columnWidth(0), 60);
    EXPECT_EQ(view_.columnWidth(1), 70);
}

}  // namespace
}  // namespace delver::ui
