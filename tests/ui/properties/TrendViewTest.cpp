// The trend view: chart points and axis choice, the records table, the bar's texts and rules.
#include <gtest/gtest.h>

#include <qcustomplot.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

#include "localization/L10nDevices.h"
#include "localization/L10nTrend.h"
#include "tests/ui/support/ViewsFixture.h"
#include "ui/properties/TrendView.h"
#include "ui/widgets/PaneHint.h"
#include "ui/widgets/ThemedButton.h"
#include "ui/widgets/ThemedPickerBox.h"

namespace delver::ui {
namespace {

using namespace viewstest;
using namespace std::chrono_literals;

using uitest::q;

// A fixed moment, 1'700'000'000 seconds after the clock's epoch. On the time axis it appears as t0
// in seconds, so a record id minutes later lies id × 60 seconds to the right.
const std::chrono::system_clock::time_point base{std::chrono::seconds(1'700'000'000)};

// The id fixes the record's minute offset from base and its time text "t<id>". The display text is
// the number truncated to an int, or "log-status" when there is no number. An undated record keeps
// its date unset.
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

// Dates are used for x only when every numbered record has one; a single undated numbered record
// puts the whole chart on the record index. Records without a number are dropped but keep their
// index slot, so records 0 and 2 plot at x 0 and 2. An undated record without a number does not
// force the index axis, and status flags do not stop a point from being drawn.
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

// Record 0 is numbered but undated, so the chart uses the index axis. Records 2, 5 and 8 have no
// number, which leaves 7 points. The step line adds one corner before each of the 6 later points,
// giving 7 + 6 = 13. The corner at index 1 takes the x of point 1 and the y of point 0.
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
    // A step line through the 7 points: each value held level, then a vertical step.
    EXPECT_EQ(view.line().data()->size(), 13);
    EXPECT_EQ(view.line().data()->at(1)->key, view.line().data()->at(2)->key);
    EXPECT_EQ(view.line().data()->at(1)->value, view.line().data()->at(0)->value);
    auto& rows = view.records();
    ASSERT_EQ(rows.rowCount(), 10);
    EXPECT_EQ(rows.index(0, 0).data().toString(), "t9");  // the last record first
    EXPECT_EQ(rows.index(9, 0).data().toString(), "t0");
    // Only the three records without a number get a foreground colour in the value column. The
    // status line counts all 10 records, not the 7 drawn.
    int orange = 0;
    for (int r = 0; r < rows.rowCount(); ++r) {
        orange += rows.index(r, 1).data(Qt::ForegroundRole).isValid() ? 1 : 0;
    }
    EXPECT_EQ(orange, 3);
    EXPECT_EQ(view.statusText(), q(L10n::Trend::recordCount(10)));
    EXPECT_TRUE(view.hint().isHidden());
}

// With a single point there is nothing to draw, so the chart is hidden. The table and the CSV
// export still serve the one record.
TEST_F(TrendViewTest, OneNumericRecordShowsNoChartAndCountsOneRecord) {
    Access::setTrend(model_, {record(0, 3.0)});
    TrendView view(model_);
    EXPECT_FALSE(view.chartShown());
    EXPECT_EQ(view.records().rowCount(), 1);
    EXPECT_EQ(view.statusText(), q(L10n::Trend::recordCount(1)));
    EXPECT_TRUE(view.csvButton().isEnabled());
}

// Row 0 holds record 1, because the newest record comes first. Its value text is the number, two
// spaces, then the status flags, and a set foreground marks the flagged row alone.
TEST_F(TrendViewTest, StatusFlagsFollowTheValueAfterTwoBlanks) {
    Access::setTrend(model_, {record(0, 1.0), record(1, 2.0, true, "in-alarm, fault")});
    TrendView view(model_);
    EXPECT_EQ(view.records().index(0, 1).data().toString(), "2  in-alarm, fault");
    EXPECT_TRUE(view.records().index(0, 1).data(Qt::ForegroundRole).isValid());
    EXPECT_FALSE(view.records().index(1, 1).data(Qt::ForegroundRole).isValid());
    EXPECT_TRUE(view.chartPoints().overTime);
}

// Each row is: running, progress text, records present, then the expected read-again, CSV and hint
// states. Read-again is enabled only while running with no read in progress. CSV follows the
// presence of records, even during a read. The hint shows only with no records and no progress,
// and the spinner only with progress.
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

// The picker offers three limits, index 1 being 1000; setting 5000 on the model moves it to index
// 2. An activation from the user writes the chosen limit back into the model, so the binding runs
// both ways.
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

// Growing from two records to three must insert rows rather than reset the model. The new newest
// record, t2, lands in row 0.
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

// Each point after the first is preceded by a corner at its own x and the previous y, so n points
// give 2n − 1. The order of the records is kept even when x steps backwards: from 120 back to 60,
// the line holds 2 until x 60 before dropping to 3.
TEST(TrendStepLine, HoldsEachValueUntilTheNextPointInTheRecordsOrder) {
    struct Case {
        const char* name;
        std::vector<QPointF> points;
        std::vector<QPointF> line;
    };
    const std::vector<Case> cases = {
        {"none", {}, {}},
        {"one", {{5, 1}}, {{5, 1}}},
        {"rising", {{0, 1}, {60, 2}}, {{0, 1}, {60, 1}, {60, 2}}},
        {"time steps backwards",
         {{0, 1}, {120, 2}, {60, 3}},
         {{0, 1}, {120, 1}, {120, 2}, {60, 2}, {60, 3}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(trendStepLine(c.points), c.line) << c.name;
    }
}

// The flat and one-moment cases have a zero span on one axis, yet every point must still lie
// strictly inside the ranges. A zero span therefore still needs a nonzero margin.
TEST(TrendChartRanges, LeaveRoomAroundTheFirstLastAndExtremeSteps) {
    struct Case {
        const char* name;
        TrendChartPoints chart;
    };
    const std::vector<Case> cases = {
        {"over time", {true, {{1000, 20.0}, {1600, 23.5}, {1300, 19.0}}}},
        {"over the index", {false, {{0, 5.0}, {9, -5.0}}}},
        {"flat", {false, {{0, 7.0}, {4, 7.0}}}},
        {"one moment", {true, {{1000, 1.0}, {1000, 2.0}}}},
    };
    for (const Case& c : cases) {
        const TrendChartRanges ranges = trendChartRanges(c.chart);
        for (const QPointF& point : c.chart.points) {
            EXPECT_LT(ranges.xLower, point.x()) << c.name;
            EXPECT_GT(ranges.xUpper, point.x()) << c.name;
            EXPECT_LT(ranges.yLower, point.y()) << c.name;
            EXPECT_GT(ranges.yUpper, point.y()) << c.name;
        }
    }
    // A tenth of the value span above and below, a fiftieth of the time to each side.
    const TrendChartRanges ranges = trendChartRanges(cases[0].chart);
    // For the first case, the values run from 19.0 to 23.5, a span of 4.5, giving a margin of
    // 0.45. The times run from 1000 to 1600, a span of 600, giving a margin of 12.
    EXPECT_DOUBLE_EQ(ranges.yLower, 19.0 - 0.45);
    EXPECT_DOUBLE_EQ(ranges.yUpper, 23.5 + 0.45);
    EXPECT_DOUBLE_EQ(ranges.xLower, 1000 - 12);
    EXPECT_DOUBLE_EQ(ranges.xUpper, 1600 + 12);
}

// A span of three days formats as the locale's short date followed by its short time. An hour
// gives only the short time, and two minutes adds seconds.
TEST(TrendTimeFormat, FollowsTheLocalesShortDateAndTime) {
    for (const QLocale& locale : {QLocale(QLocale::German, QLocale::Germany),
                                  QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::French, QLocale::France),
                                  QLocale(QLocale::Dutch, QLocale::Netherlands)}) {
        const QString name = locale.name();
        const QString days = trendTimeFormat(3 * 86400.0, locale);
        EXPECT_TRUE(days.startsWith(locale.dateFormat(QLocale::ShortFormat))) << name.toStdString();
        EXPECT_TRUE(days.endsWith(locale.timeFormat(QLocale::ShortFormat))) << name.toStdString();
        EXPECT_EQ(trendTimeFormat(3600.0, locale), locale.timeFormat(QLocale::ShortFormat));
        EXPECT_TRUE(trendTimeFormat(120.0, locale).contains("ss")) << name.toStdString();
    }
    // Not one fixed day-month order for every language.
    EXPECT_NE(trendTimeFormat(3 * 86400.0, QLocale(QLocale::English, QLocale::UnitedStates)),
              trendTimeFormat(3 * 86400.0, QLocale(QLocale::German, QLocale::Germany)));
}

// Record 2 is dated five minutes before base and so before record 0. The chart stays on the time
// axis, and its line matches trendStepLine point for point in record order, not sorted by time.
TEST_F(TrendViewTest, RecordsWhoseTimeStepsBackwardsAreDrawnInTheirOrder) {
    std::vector<TrendPoint> trend{record(0, 1.0), record(1, 2.0), record(2, 3.0)};
    trend[2].date = base - std::chrono::minutes(5);  // a clock set back
    Access::setTrend(model_, trend);
    TrendView view(model_);
    ASSERT_TRUE(view.chartPoints().overTime);
    const std::vector<QPointF> expected = trendStepLine(view.chartPoints().points);
    ASSERT_EQ(view.line().data()->size(), static_cast<int>(expected.size()));
    int i = 0;
    for (auto point = view.line().data()->constBegin(); point != view.line().data()->constEnd();
         ++point, ++i) {
        EXPECT_EQ(QPointF(point->key, point->value), expected[static_cast<std::size_t>(i)]) << i;
    }
    // The last record, earlier than the first, is still the line's end.
    EXPECT_DOUBLE_EQ((view.line().data()->constEnd() - 1)->value, 3.0);
}

// The trend view in a window of its own palette, at a fixed size.
QImage chartPicture(TrendView& view) {
    // An immediate replot makes the grab show the current data rather than a queued repaint.
    view.plot().replot(QCustomPlot::rpImmediateRefresh);
    return view.plot().grab().toImage();
}

// The factor (i * 7) % 11 cycles through 0 to 10 in a scattered order (0, 7, 3, 10, …), so the
// values range from middle to middle + 10 × swing.
std::vector<TrendPoint> wave(int count, double middle, double swing) {
    std::vector<TrendPoint> trend;
    for (int i = 0; i < count; ++i) {
        trend.push_back(record(i, middle + swing * ((i * 7) % 11)));
    }
    return trend;
}

// The view switched to the third limit and given 500 new records must match, pixel for pixel, a
// fresh view built on those same records. Any trace of the earlier 200-record chart would break
// the equality.
TEST_F(TrendViewTest, TheChartPaintsItsOwnBackgroundSoNoOldPictureStaysUnderANewOne) {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(40, 40, 44));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, Qt::white);
    const auto shown = [&](TrendView& view) {
        view.setPalette(dark);
        view.resize(520, 420);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    };
    // "Last 200", then the answer of "Last 5000" replaces the records.
    Access::setTrend(model_, wave(200, 20.0, 0.5));
    TrendView switched(model_);
    shown(switched);
    chartPicture(switched);
    emit switched.limitPicker().activated(2);
    Access::setTrend(model_, wave(500, 40.0, 3.0));
    const QImage after = chartPicture(switched);
    TrendView fresh(model_);
    shown(fresh);
    EXPECT_EQ(after, chartPicture(fresh));
    // The window colour behind the labels, not black: the labels read in a grab.
    EXPECT_EQ(after.pixelColor(1, 1), dark.color(QPalette::Window));
    // White tick labels on the dark window leave pixels with lightness above 100 in the bottom 16
    // rows; more than 20 such pixels count as labels drawn.
    int light = 0;
    for (int y = after.height() - 16; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            light += after.pixelColor(x, y).lightness() > 100 ? 1 : 0;
        }
    }
    EXPECT_GT(light, 20);  // the time labels along the bottom
}

// The trend view sits on a stacked page that first shows the properties table. After switching,
// its picture must equal that of a standalone view of the same size, and its corner must show the
// page's window colour.
TEST_F(TrendViewTest, TheTrendPageShowsTheSameChartAfterThePropertiesPage) {
    Access::setTrend(model_, wave(300, 12.0, 1.0));
    QStackedWidget pages;
    auto* properties = new QTableView;
    pages.addWidget(properties);
    auto* trendPage = new TrendView(model_);
    pages.addWidget(trendPage);
    pages.resize(520, 420);
    pages.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pages));
    pages.setCurrentIndex(1);
    const QImage switched = chartPicture(*trendPage);
    TrendView fresh(model_);
    fresh.resize(trendPage->size());
    fresh.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fresh));
    EXPECT_EQ(switched, chartPicture(fresh));
    EXPECT_EQ(switched.pixelColor(1, 1), trendPage->palette().color(QPalette::Window));
}

TEST_F(TrendViewTest, AShortPaneShrinksTheChartInsteadOfCoveringItWithTheTable) {
    // Two days of quarter-hour records: the time labels take two lines.
    std::vector<TrendPoint> records;
    // 200 records 15 minutes apart span 50 hours. The values cycle in quarter steps from 20.0 to
    // 24.75.
    for (int i = 0; i < 200; ++i) {
        TrendPoint point = record(i, 20.0 + (i % 20) / 4.0);
        point.date = base + std::chrono::minutes(15 * i);
        records.push_back(point);
    }
    Access::setTrend(model_, records);
    // A pane places the view at the height it has, its minimum or not.
    QWidget pane;
    pane.resize(330, 600);
    auto* view = new TrendView(model_, &pane);
    view->setGeometry(0, 0, 330, 600);
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    QApplication::processEvents();
    ASSERT_TRUE(view->chartShown());
    // Room enough: the chart at its full height.
    EXPECT_EQ(view->plot().height(), 170);
    const auto top = [&](const QWidget& widget) { return widget.mapTo(view, QPoint(0, 0)).y(); };
    const auto bottom = [&](const QWidget& widget) {
        return widget.mapTo(view, QPoint(0, widget.height())).y();
    };
    // Heights of a trend tab below the plotter and the log, down to the smallest window's.
    for (const int height : {600, 320, 240, 200, 170}) {
        view->setGeometry(0, 0, 330, height);
        QApplication::processEvents();
        SCOPED_TRACE(height);
        // The chart ends above the table, the table's heading and a record show, and the controls
        // lie whole inside the view.
        EXPECT_LE(bottom(view->plot()), top(view->table()));
        EXPECT_GE(view->table().height(), view->table().horizontalHeader()->height() +
                                              view->table().verticalHeader()->defaultSectionSize());
        EXPECT_LE(bottom(view->csvButton()), height);
        EXPECT_GE(view->plot().height(), 64);
        EXPECT_LE(view->plot().height(), 170);
        // The value labels stand apart, however short the chart.
        // As the view drew it after the resize, without a further replot.
        QCPAxis& axis = *view->plot().yAxis;
        // The tick marks are read from the axis as last laid out. Neighbouring marks at least one
        // label-font line apart keep the labels from overlapping.
        const QVector<double> marks = axis.tickVector();
        const int labelHeight = QFontMetrics(axis.tickLabelFont()).height();
        EXPECT_GE(marks.size(), 2);
        for (qsizetype i = 1; i < marks.size(); ++i) {
            EXPECT_GE(std::abs(axis.coordToPixel(marks[i]) - axis.coordToPixel(marks[i - 1])),
                      labelHeight);
        }
    }
    // Growing back to 600 must return the chart to its full 170 px, so the shrink must not stick.
    view->setGeometry(0, 0, 330, 600);
    QApplication::processEvents();
    EXPECT_EQ(view->plot().height(), 170);
}

TEST_F(TrendViewTest, TheLimitPickerReadsEachChoiceWhole) {
    TrendView view(model_);
    view.resize(520, 300);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    auto& picker = view.limitPicker();
    // Fonts whose glyphs take fractions of a pixel too: the text is laid out on those.
    for (const double points : {9.0, 10.5, 11.3, 13.7}) {
        QFont font = picker.font();
        font.setPointSizeF(points);
        picker.setFont(font);
        QApplication::processEvents();
        for (int index = 0; index < picker.count(); ++index) {
            picker.setCurrentIndex(index);
            const QString text = picker.currentText();
            EXPECT_EQ(
                picker.fontMetrics().elidedText(text, Qt::ElideRight, picker.labelRect().width()),
                text)
                << points << " " << text.toStdString();
        }
    }
}

TEST_F(TrendViewTest, TheRecordsTablePaintsNoBackgroundOfItsOwn) {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(40, 40, 44));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, Qt::white);  // a style's base that would glare
    Access::setTrend(model_, {record(0, 1.0)});
    TrendView view(model_);
    view.setPalette(dark);
    view.resize(520, 420);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // A point 5 px above the bottom of the viewport, at its middle, lies below the single row.
    // Finding the window colour there, not the white base, means the viewport draws no fill.
    const QImage picture = view.grab().toImage();
    // Below the one row, inside the table: the pane's own window colour.
    const QPoint inside = view.table().viewport()->mapTo(
        &view, QPoint(view.table().viewport()->width() / 2, view.table().viewport()->height() - 5));
    EXPECT_EQ(picture.pixelColor(inside), dark.color(QPalette::Window));
}

}  // namespace
}  // namespace delver::ui
