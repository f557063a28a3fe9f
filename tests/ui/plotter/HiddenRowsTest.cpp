// What the plotter cannot show at once: the statistics rows and legend chips out of view say how
// many they are and come into view by wheel, touchpad and keys; the pane is opaque from its top
// edge down to the chart.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QScopeGuard>
#include <QSplitter>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/PlotStore.h"
#include "localization/L10nPlotter.h"
#include "tests/ui/plotter/PaneFixture.h"
#include "tests/ui/support/UiTestSupport.h"
#include "ui/plotter/PlotChart.h"
#include "ui/plotter/PlotStatistics.h"
#include "ui/plotter/PlotterMotion.h"
#include "ui/plotter/PlotterPane.h"

namespace delver::ui {
namespace {

using uitest::child;

using SeriesList = std::vector<std::pair<std::string, std::function<double(int)>>>;

SeriesList sixteen(const std::string& prefix) {
    SeriesList series;
    for (int s = 0; s < 16; ++s) {
        series.emplace_back(prefix + std::to_string(s), [s](int t) { return s + t * 0.5; });
    }
    return series;
}

QString more(std::size_t lines) {
    return QString::fromStdString(L10n::Plotter::moreLines(static_cast<std::int64_t>(lines)));
}

// A turn of a wheel or a touchpad over `target`, in eighths of a degree or in pixels.
void turn(QWidget& target, QPoint angle, QPoint pixels = QPoint()) {
    const QPointF middle = QRectF(target.rect()).center();
    QWheelEvent event(middle, target.mapToGlobal(middle), pixels, angle, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&target, &event);
}

class HiddenRowsTest : public PaneFixture {
  protected:
    HiddenRowsTest() { makePane(PlotterMotion::none(), 1100, 260); }

    StatisticsTable& table() const { return *child<StatisticsTable>(*pane_, "statisticsTable"); }
    QWidget& legend() const { return *child<QWidget>(*pane_, "plotterLegend"); }
    // The legend chips in view, from left to right.
    std::vector<QToolButton*> shownChips() const {
        std::vector<QToolButton*> found;
        for (QToolButton* chip : legend().findChildren<QToolButton*>("legendChip")) {
            if (chip->isVisibleTo(&legend())) {
                found.push_back(chip);
            }
        }
        std::sort(found.begin(), found.end(),
                  [](QToolButton* a, QToolButton* b) { return a->x() < b->x(); });
        return found;
    }
    static std::string nameOf(const QToolButton* chip) {
        return chip->property("seriesName").toString().toStdString();
    }
};

TEST_F(HiddenRowsTest, StatisticsTableSaysHowManyLinesAreOutOfView) {
    struct Case {
        QSize pane;
        int series;
    };
    // The pane at the window's first size, with the log shown, and larger; sixteen lines and
    // two, which all fit.
    const Case cases[] = {
        {{1100, 260}, 16}, {{1100, 170}, 16}, {{1280, 330}, 16}, {{1100, 260}, 2}};
    for (const Case& c : cases) {
        const std::string label = std::to_string(c.pane.width()) + "x" +
                                  std::to_string(c.pane.height()) + ", " +
                                  std::to_string(c.series) + " series";
        store_.clear();
        pane_->resize(c.pane);
        SeriesList series = sixteen("AI ");
        series.resize(static_cast<std::size_t>(c.series));
        sample(series, 20);
        const std::size_t shown = table().shownRowNames().size();
        ASSERT_GT(shown, 0U) << label;
        const std::size_t out = static_cast<std::size_t>(c.series) - shown;
        auto* sign = child<QLabel>(table(), "statisticsMore");
        ASSERT_NE(sign, nullptr) << label;
        if (out == 0) {
            EXPECT_TRUE(sign->text().isEmpty()) << label;
            EXPECT_EQ(table().focusPolicy(), Qt::NoFocus) << label;
            continue;
        }
        EXPECT_EQ(sign->text(), more(out)) << label;
        EXPECT_TRUE(sign->isVisible()) << label;
        // Whole, inside the table.
        EXPECT_GE(sign->width(), sign->sizeHint().width()) << label;
        EXPECT_TRUE(table().rect().contains(QRect(sign->mapTo(&table(), QPoint()), sign->size())))
            << label;
        EXPECT_TRUE(table().focusPolicy() & Qt::TabFocus) << label;
    }
}

TEST_F(HiddenRowsTest, AnyWheelOrTouchpadMovesTheStatisticsRows) {
    struct Case {
        const char* what;
        QPoint angle;
        QPoint pixels;
        int events;
    };
    // Eight touchpad steps of 15 make one notch of a mouse wheel; pixels add up the same way.
    const Case cases[] = {{"a mouse wheel's notch", {0, -120}, {}, 1},
                          {"eight small steps", {0, -15}, {}, 8},
                          {"pixels", {0, -4}, {0, -4}, 40}};
    for (const Case& c : cases) {
        store_.clear();
        sample(sixteen("AI "), 5);
        const std::vector<std::string> before = table().shownRowNames();
        ASSERT_EQ(before.front(), "AI 0") << c.what;
        ASSERT_LT(before.size(), 16U) << c.what;
        for (int i = 0; i < c.events; ++i) {
            turn(table(), c.angle, c.pixels);
        }
        const std::vector<std::string> after = table().shownRowNames();
        ASSERT_EQ(after.size(), before.size()) << c.what;
        EXPECT_NE(after.front(), "AI 0") << c.what;
        // Back the other way as far as it goes.
        for (int i = 0; i < 20 * c.events; ++i) {
            turn(table(), -c.angle, -c.pixels);
        }
        EXPECT_EQ(table().shownRowNames().front(), "AI 0") << c.what;
    }
}

TEST_F(HiddenRowsTest, KeysMoveTheStatisticsRowsAndTheFocusShows) {
    sample(sixteen("AI "), 5);
    StatisticsTable& rows = table();
    const std::size_t shown = rows.shownRowNames().size();
    ASSERT_LT(shown, 16U);
    QApplication::setActiveWindow(pane_.get());
    const QImage unfocused = rows.grab().toImage();
    rows.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(rows.hasFocus());
    // The keyboard's place is marked on the table.
    EXPECT_NE(rows.grab().toImage(), unfocused);

    struct Step {
        Qt::Key key;
        std::string first;
    };
    const Step steps[] = {
        {Qt::Key_Down, "AI 1"},
        {Qt::Key_Up, "AI 0"},
        {Qt::Key_Up, "AI 0"},
        {Qt::Key_PageDown, "AI " + std::to_string(std::min(shown, 16 - shown))},
        {Qt::Key_End, "AI " + std::to_string(16 - shown)},
        {Qt::Key_PageUp, "AI " + std::to_string(16 - shown - std::min(shown, 16 - shown))},
        {Qt::Key_Home, "AI 0"},
    };
    for (const Step& step : steps) {
        QTest::keyClick(&rows, step.key);
        EXPECT_EQ(rows.shownRowNames().front(), step.first) << QTest::toString(step.key);
        EXPECT_EQ(rows.shownRowNames().size(), shown);
    }
    EXPECT_EQ(child<QLabel>(rows, "statisticsMore")->text(), more(16 - shown));
}

TEST_F(HiddenRowsTest, LegendShowsWholeChipsAndTellsOfTheRest) {
    // Names as long as a device's and an object's together: sixteen do not fit in one strip.
    struct Case {
        int width;
        std::string prefix;
    };
    const Case cases[] = {{1100, "3003 · AI 1 · Room temperature "},
                          {700, "3003 · AI 1 · Room temperature "},
                          {1280, "AI "}};
    for (const Case& c : cases) {
        const std::string label = std::to_string(c.width) + ", " + c.prefix;
        store_.clear();
        pane_->resize(c.width, 260);
        sample(sixteen(c.prefix), 3);
        const QRect strip = legend().rect();
        const std::vector<QToolButton*> chips = shownChips();
        ASSERT_FALSE(chips.empty()) << label;
        for (QToolButton* chip : chips) {
            EXPECT_TRUE(strip.contains(QRect(chip->mapTo(&legend(), QPoint()), chip->size())))
                << label << ": " << nameOf(chip);
            EXPECT_GE(chip->width(), chip->sizeHint().width()) << label;
        }
        auto* sign = child<QToolButton>(legend(), "legendMore");
        if (chips.size() == 16) {
            EXPECT_FALSE(sign->isVisibleTo(&legend())) << label;
            continue;
        }
        ASSERT_TRUE(sign->isVisibleTo(&legend())) << label;
        EXPECT_EQ(sign->text(), more(16 - chips.size())) << label;
        EXPECT_TRUE(strip.contains(QRect(sign->mapTo(&legend(), QPoint()), sign->size()))) << label;
        EXPECT_GE(sign->width(), sign->sizeHint().width()) << label;
        // A click brings the chip after those in view into view.
        const std::string next = c.prefix + std::to_string(chips.size());
        QTest::mouseClick(sign, Qt::LeftButton);
        std::vector<std::string> after;
        for (QToolButton* chip : shownChips()) {
            after.push_back(nameOf(chip));
        }
        EXPECT_NE(std::find(after.begin(), after.end(), next), after.end()) << label;
    }
}

TEST_F(HiddenRowsTest, WheelTouchpadAndKeysMoveTheLegend) {
    pane_->resize(900, 260);
    sample(sixteen("3003 · AI 1 · Room temperature "), 3);
    const std::size_t inView = shownChips().size();
    ASSERT_LT(inView, 16U);
    const std::string first = nameOf(shownChips().front());
    // Small touchpad steps, sideways, add up to a chip.
    for (int i = 0; i < 8; ++i) {
        turn(legend(), QPoint(-15, 0));
    }
    EXPECT_NE(nameOf(shownChips().front()), first);
    for (int i = 0; i < 16; ++i) {
        turn(legend(), QPoint(0, 120));
    }
    EXPECT_EQ(nameOf(shownChips().front()), first);
    // The Right key walks the chips; the chip with the focus is always in view.
    QApplication::setActiveWindow(pane_.get());
    QToolButton* chip = shownChips().front();
    chip->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(chip->hasFocus());
    for (int i = 0; i < 15; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        auto* focused = qobject_cast<QToolButton*>(QApplication::focusWidget());
        ASSERT_NE(focused, nullptr);
        EXPECT_TRUE(focused->isVisibleTo(&legend())) << i;
        EXPECT_TRUE(
            legend().rect().contains(QRect(focused->mapTo(&legend(), QPoint()), focused->size())))
            << i;
    }
    EXPECT_EQ(nameOf(qobject_cast<QToolButton*>(QApplication::focusWidget())),
              "3003 · AI 1 · Room temperature 15");
}

// Whether a pixel of `colour` lies in the rows from `top` to `bottom` (exclusive) of `image`.
bool showsThrough(const QImage& image, int top, int bottom, QColor colour) {
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == colour) {
                return true;
            }
        }
    }
    return false;
}

TEST_F(HiddenRowsTest, OpaqueFromTheTopEdgeDownToTheChart) {
    sample({{"A", ramp}, {"B", small}}, 5);
    // What lies behind the pane (the logo, in the window) in a colour of its own.
    const QColor behind(255, 0, 255);
    {
        QImage image(pane_->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(behind);
        pane_->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        auto* chart = child<PlotChart>(*pane_, "sharedChart");
        const int chartTop = chart->mapTo(pane_.get(), QPoint()).y();
        ASSERT_GT(chartTop, 0);
        EXPECT_FALSE(showsThrough(image, 0, chartTop, behind));
    }
    // In a split under another pane, the handle between them is the pane's top edge.
    QSplitter split(Qt::Vertical);
    auto* above = new QWidget(&split);
    split.addWidget(above);
    pane_->setParent(&split);
    split.addWidget(pane_.get());
    // The pane goes with the fixture, not with the split.
    const auto giveBack = qScopeGuard([this] { pane_->setParent(nullptr); });
    split.resize(1100, 500);
    split.show();
    QApplication::processEvents();
    QImage image(split.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(behind);
    split.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    auto* chart = child<PlotChart>(*pane_, "sharedChart");
    const int chartTop = chart->mapTo(&split, QPoint()).y();
    EXPECT_FALSE(showsThrough(image, above->geometry().bottom() + 1, chartTop, behind));
}

}  // namespace
}  // namespace delver::ui
