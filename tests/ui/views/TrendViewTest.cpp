// The trend view: chart points and axis choice, the records table, the bar's texts and rules.
#include <gtest/gtest.h>

#include <qcustomplot.h>

#include <QProgressBar>
#include <QTableView>

#include "localization/L10nDevices.h"
#include "localization/L10nTrend.h"
#include "tests/ui/views/ViewsFixture.h"
#include "ui/PaneHint.h"
#include "ui/ThemedButton.h"
#include "ui/ThemedPickerBox.h"
#include "ui/TrendView.h"

namespace delver::ui {
namespace {

using namespace viewstest;
using namespace std::chrono_literals;

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

const std::chrono::system_clock::time_point base{std::chrono::seconds(1'700'000'000)};

TrendPoint record(std::int64_t id, std::optional<double> number, bool dated = true,
                  std::string status = {}) {
    TrendPoint point;
    point.id = id;
    if (dated) {
        point.date = base + std::chrono::minutes(id);
    }
    point.time = "t" + std::to_string(id);
    point.number = number;
    point.text = number ? std::to_string(static_cast<int>(*number)) : "log-status";
    point.status = std::move(status);
    return point;
}

TEST(TrendChartPoints, ChoosesTheAxisAndLeavesOutRecordsWithoutANumber) {
    struct Case {
        const char* name;
        std::vector<TrendPoint> trend;
        bool overTime;
        std::vector<QPointF> points;
    };
    const double t0 = 1'700'000'000.0;
    const std::vector<Case> cases = {
        {"dated", {record(0, 1.0), record(1, 2.5)}, true, {{t0, 1.0}, {t0 + 60, 2.5}}},
        {"one undated",
         {record(0, 1.0), record(1, 2.0, false), record(2, 3.0)},
         false,
         {{0, 1.0}, {1, 2.0}, {2, 3.0}}},
        {"gaps keep indices",
         {record(0, 4.0, false), record(1, std::nullopt), record(2, 5.0, false)},
         false,
         {{0, 4.0}, {2, 5.0}}},
        {"undated record without number does not matter",
         {record(0, 1.0), record(1, std::nullopt, false), record(2, 3.0)},
         true,
         {{t0, 1.0}, {t0 + 120, 3.0}}},
        {"status flags still drawn",
         {record(0, 1.0, true, "in-alarm"), record(1, 2.0)},
         true,
         {{t0, 1.0}, {t0 + 60, 2.0}}},
    };
    for (const Case& c : cases) {
        const TrendChartPoints chart = trendChartPoints(c.trend);
        EXPECT_EQ(chart.overTime, c.overTime) << c.name;
        EXPECT_EQ(chart.points, c.points) << c.name;
    }
}

using TrendViewTest = ViewsFixture;

// Record 0 is undated, so the chart falls back to record indices, and records 2, 5 and 8 have no
// number, which leaves 7 points. With no status set here, the three coloured rows are the three
// records without a number. The chart draws its graph as left steps.
TEST_F(TrendViewTest, TenRecordsWithThreeWithoutNumber) {
    std::vector<TrendPoint> trend;
    for (std::int64_t i = 0; i < 10; ++i) {
        const bool numeric = i != 2 && i != 5 && i != 8;
        trend.push_back(record(i, numeric ? std::optional<double>(i * 1.5) : std::nullopt, i != 0));
    }
    Access::setTrend(model_, trend);
    TrendView view(model_);
    EXPECT_TRUE(view.chartShown());
    EXPECT_FALSE(view.chartPoints().overTime);
    EXPECT_EQ(view.chartPoints().points.size(), 7u);
    EXPECT_EQ(view.plot().graph(0)->lineStyle(), QCPGraph::lsStepLeft);
    EXPECT_EQ(view.plot().graph(0)->data()->size(), 7);
    auto& rows = view.records();
    ASSERT_EQ(rows.rowCount(), 10);
    // The table lists records newest first, the reverse of the trend's order.
    EXPECT_EQ(rows.index(0, 0).data().toString(), "t9");  // the last record first
    EXPECT_EQ(rows.index(9, 0).data().toString(), "t0");
    // Counts rows whose value column carries a foreground colour, that is, rows that stand out in
    // the table.
    int orange = 0;
    for (int r = 0; r < rows.rowCount(); ++r) {
        orange += rows.index(r, 1).data(Qt::ForegroundRole).isValid() ? 1 : 0;
    }
    EXPECT_EQ(orange, 3);
    EXPECT_EQ(view.statusText(), q(L10n::Trend::recordCount(10)));
    EXPECT_TRUE(view.hint().isHidden());
}

// A single record draws no chart, yet it still fills the table, counts as one record and enables
// the CSV button.
TEST_F(TrendViewTest, OneNumericRecordShowsNoChartAndCountsOneRecord) {
    Access::setTrend(model_, {record(0, 3.0)});
    TrendView view(model_);
    EXPECT_FALSE(view.chartShown());
    EXPECT_EQ(view.records().rowCount(), 1);
    EXPECT_EQ(view.statusText(), q(L10n::Trend::recordCount(1)));
    EXPECT_TRUE(view.csvButton().isEnabled());
}

// Row 0 is record 1, the newest. Its status follows the value "2" after two spaces and colours the
// row, while row 1 stays plain. A status does not push the chart off the time axis.
TEST_F(TrendViewTest, StatusFlagsFollowTheValueAfterTwoBlanks) {
    Access::setTrend(model_, {record(0, 1.0), record(1, 2.0, true, "in-alarm, fault")});
    TrendView view(model_);
    EXPECT_EQ(view.records().index(0, 1).data().toString(), "2  in-alarm, fault");
    EXPECT_TRUE(view.records().index(0, 1).data(Qt::ForegroundRole).isValid());
    EXPECT_FALSE(view.records().index(1, 1).data(Qt::ForegroundRole).isValid());
    EXPECT_TRUE(view.chartPoints().overTime);
}

// One view serves every case. The model is updated in the order running, trend, progress, and the
// view must follow each change. Read-again is enabled only while running with no progress and no
// records. CSV is enabled whenever there are records. The hint shows when there are neither
// records nor progress, and the spinner and status text follow the progress.
TEST_F(TrendViewTest, EnableRulesAndHintFollowTheReadState) {
    TrendView view(model_);
    struct Case {
        bool running;
        std::optional<std::string> progress;
        bool records;
        bool readAgain;
        bool csv;
        bool hint;
    };
    const std::vector<Case> cases = {
        {false, std::nullopt, false, false, false, true},
        {true, std::nullopt, false, true, false, true},
        {true, "Reading…", false, false, false, false},
        {true, "Reading…", true, false, true, false},
        {false, std::nullopt, true, false, true, false},
    };
    for (const Case& c : cases) {
        Access::setRunning(model_, c.running);
        Access::setTrend(model_, c.records ? std::vector<TrendPoint>{record(0, 1.0)}
                                           : std::vector<TrendPoint>{});
        Access::setTrendProgress(model_, c.progress);
        EXPECT_EQ(view.readAgainButton().isEnabled(), c.readAgain);
        EXPECT_EQ(view.csvButton().isEnabled(), c.csv);
        EXPECT_EQ(!view.hint().isHidden(), c.hint);
        EXPECT_EQ(!view.spinner().isHidden(), c.progress.has_value());
        if (c.progress) {
            EXPECT_EQ(view.statusText(), q(*c.progress));
        }
    }
}

// The binding runs both ways. Setting a limit of 5000 on the model selects picker entry 2, and
// activating entry 1 in the picker writes 1000 back to the model.
TEST_F(TrendViewTest, LimitPickerIsBoundToTheModel) {
    TrendView view(model_);
    auto& picker = view.limitPicker();
    ASSERT_EQ(picker.count(), 3);
    EXPECT_EQ(picker.itemText(1), q(L10n::Trend::last(1000)));
    EXPECT_EQ(picker.currentData().toLongLong(), model_.trendLimit());
    model_.setTrendLimit(5000);
    EXPECT_EQ(picker.currentIndex(), 2);
    emit picker.activated(1);
    EXPECT_EQ(model_.trendLimit(), 1000);
}

// Growing the trend from two to three records must update rows without a model reset, and the new
// record t2 lands on top.
TEST_F(TrendViewTest, RowsAreUpdatedInPlace) {
    Access::setTrend(model_, {record(0, 1.0), record(1, 2.0)});
    TrendView view(model_);
    int resets = 0;
    QObject::connect(&view.records(), &QAbstractItemModel::modelReset, [&] { ++resets; });
    Access::setTrend(model_, {record(0, 1.0), record(1, 2.0), record(2, 3.0)});
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(view.records().index(0, 0).data().toString(), "t2");
    EXPECT_EQ(view.records().rowCount(), 3);
}

}  // namespace
}  // namespace delver::ui
