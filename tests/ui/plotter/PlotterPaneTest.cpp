// The plotter pane over a real plot store: the empty state, the three layouts and their
// fallbacks, legend chips, pause, clear, the flat-lines hint, statistics, cards and the options.
#include <gtest/gtest.h>

#include <qcustomplot.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>

#include "app/PlotStore.h"
#include "localization/L10nCore.h"
#include "localization/L10nPlotter.h"
#include "tests/ui/plotter/PaneFixture.h"
#include "tests/ui/support/UiTestSupport.h"
#include "ui/plotter/FittedValueLabel.h"
#include "ui/plotter/PlotCards.h"
#include "ui/plotter/PlotChart.h"
#include "ui/plotter/PlotPalette.h"
#include "ui/plotter/PlotStatistics.h"
#include "ui/plotter/PlotterMotion.h"
#include "ui/plotter/PlotterPane.h"
#include "ui/plotter/SeriesLines.h"
#include "ui/plotter/Sparkline.h"
#include "ui/widgets/ColourDot.h"
#include "ui/widgets/TextStyles.h"
#include "ui/widgets/Theme.h"

namespace delver::ui {
namespace {

using uitest::child;

class PlotterPaneTest : public PaneFixture {
  protected:
    // Every test in this fixture starts with a 900 × 400 pane that has no motion, so each change
    // shows as soon as the pane settles.
    PlotterPaneTest() { makePane(PlotterMotion::none(), 900, 400); }

    // findChildren gives no layout order, so the chips are sorted left to right. Index 0 is then
    // the leftmost chip.
    std::vector<QToolButton*> chips() const {
        std::vector<QToolButton*> found;
        for (QToolButton* button : pane_->findChildren<QToolButton*>("legendChip")) {
            found.push_back(button);
        }
        std::sort(found.begin(), found.end(),
                  [](QToolButton* a, QToolButton* b) { return a->x() < b->x(); });
        return found;
    }
    // The shown page's object name tells the states apart: plotterEmpty, plotterShared,
    // plotterStacked or plotterCards.
    QString content() const { return pane_->currentContent()->objectName(); }
    PlotChart& sharedChart() const { return *child<PlotChart>(*pane_, "sharedChart"); }
    // Whether `image` holds a pixel close to `colour`.
    static bool holdsColour(const QImage& image, QColor colour) {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // A channel difference below 24 still matches, which allows for antialiasing and
                // blending with the background. Alpha is not compared.
                if (std::abs(pixel.red() - colour.red()) < 24 &&
                    std::abs(pixel.green() - colour.green()) < 24 &&
                    std::abs(pixel.blue() - colour.blue()) < 24) {
                    return true;
                }
            }
        }
        return false;
    }
};

TEST_F(PlotterPaneTest, EmptyStateBeforeTheFirstSampleWithWorkingButtons) {
    // Before any sample the pane shows its empty page. Its text names the graph button in HTML
    // bold, not with asterisk markup.
    EXPECT_EQ(content(), "plotterEmpty");
    EXPECT_TRUE(chips().empty());
    auto* text = child<QLabel>(*pane_, "plotterEmptyText");
    EXPECT_TRUE(text->text().contains(
        "<b>" + QString::fromStdString(L10n::Plotter::showInGraphButton()) + "</b>"));
    EXPECT_FALSE(text->text().contains("**"));
    // Pause and Clear already work with no data, and Clear leaves the empty page in place.
    QTest::mouseClick(child<QToolButton>(*pane_, "plotterPauseButton"), Qt::LeftButton);
    EXPECT_TRUE(store_.paused());
    QTest::mouseClick(child<QToolButton>(*pane_, "plotterClearButton"), Qt::LeftButton);
    settle();
    EXPECT_EQ(content(), "plotterEmpty");
}

TEST_F(PlotterPaneTest, SharedChartDrawsVisibleLinesAndChipsHideAndShowThem) {
    sample({{"A", ramp}, {"B", small}}, 10);
    EXPECT_EQ(content(), "plotterShared");
    EXPECT_EQ(sharedChart().lineCount(), 2);
    const auto chipList = chips();
    ASSERT_EQ(chipList.size(), 2u);
    EXPECT_EQ(chipList[0]->property("seriesName").toString(), "A");
    // A chip's accessible name is the series name followed by its latest value. The ramp's last
    // tick is 9.
    EXPECT_EQ(chipList[0]->accessibleName(), "A 9");
    // Clicking a chip hides its series in the store. The chip stays and is marked hidden, and the
    // chart keeps only B.
    QTest::mouseClick(chipList[0], Qt::LeftButton);
    settle();
    EXPECT_EQ(store_.hidden().count("A"), 1u);
    EXPECT_TRUE(chips()[0]->property("seriesHidden").toBool());
    EXPECT_EQ(sharedChart().lineCount(), 1);
    EXPECT_EQ(sharedChart().plot().graph(0)->name(), "B");
    // Every series hidden: the chips stay, the chart draws no line, the table only its heading.
    QTest::mouseClick(chips()[1], Qt::LeftButton);
    settle();
    EXPECT_EQ(chips().size(), 2u);
    EXPECT_EQ(content(), "plotterShared");
    EXPECT_EQ(sharedChart().lineCount(), 0);
    EXPECT_TRUE(child<StatisticsTable>(*pane_, "statisticsTable")->rowNames().empty());
    // Clicking A's chip again brings A back alone, since B is still hidden.
    QTest::mouseClick(chips()[0], Qt::LeftButton);
    settle();
    EXPECT_EQ(sharedChart().lineCount(), 1);
    EXPECT_EQ(sharedChart().plot().graph(0)->name(), "A");
}

TEST_F(PlotterPaneTest, PauseShowsTheLabelAndResumeTextAndStopsTheLines) {
    sample({{"A", ramp}}, 3);
    auto* pause = child<QToolButton>(*pane_, "plotterPauseButton");
    auto* label = child<QLabel>(*pane_, "plotterPausedLabel");
    EXPECT_FALSE(label->isVisible());
    EXPECT_TRUE(pause->toolTip().contains(QString::fromStdString(L10n::Plotter::pauseButton())));
    QTest::mouseClick(pause, Qt::LeftButton);
    settle();
    EXPECT_TRUE(store_.paused());
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), "Paused");
    EXPECT_TRUE(pause->toolTip().contains("Resume"));
    // The five samples recorded while paused must not move latestSample from 3.
    sample({{"A", ramp}}, 5);
    EXPECT_EQ(store_.latestSample(), 3);
    QTest::mouseClick(pause, Qt::LeftButton);
    settle();
    EXPECT_FALSE(store_.paused());
    EXPECT_FALSE(label->isVisible());
}

TEST_F(PlotterPaneTest, ClearGoesBackToTheEmptyStateAndKeepsColoursGoingOn) {
    sample({{"A", ramp}}, 3);
    QTest::mouseClick(child<QToolButton>(*pane_, "plotterClearButton"), Qt::LeftButton);
    settle();
    EXPECT_EQ(content(), "plotterEmpty");
    EXPECT_TRUE(chips().empty());
    // After Clear, the returning series does not start again at colour 0. Its colour index
    // continues at 1, and the line is drawn in that colour.
    sample({{"A", ramp}}, 2);
    ASSERT_EQ(store_.series().size(), 1u);
    EXPECT_EQ(store_.series()[0].colorIndex, 1);
    EXPECT_EQ(sharedChart().plot().graph(0)->pen().color(), seriesColor(1));
}

TEST_F(PlotterPaneTest, StackedRowsNeedTwoVisibleSeriesAndOnlyTheLastShowsXLabels) {
    store_.setLayout(PlotLayout::stacked);
    // One series is not enough for stacked rows, so the pane falls back to the shared chart.
    sample({{"A", ramp}}, 4);
    EXPECT_EQ(content(), "plotterShared");
    sample({{"A", ramp}, {"B", wide}, {"C", small}, {"D", ramp}}, 4);
    EXPECT_EQ(content(), "plotterStacked");
    auto rows = pane_->findChildren<QWidget*>("stackedRow");
    ASSERT_EQ(rows.size(), 4);
    // The rows are sorted top to bottom. Only the bottom row shows x tick labels, and every row
    // draws one line with its compact statistics.
    std::sort(rows.begin(), rows.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
    for (int i = 0; i < 4; ++i) {
        auto* chart = rows[i]->findChild<PlotChart*>();
        EXPECT_EQ(chart->plot().xAxis->tickLabels(), i == 3) << i;
        EXPECT_EQ(chart->lineCount(), 1);
        EXPECT_TRUE(rows[i]->findChild<CompactStatistics*>()->isVisibleTo(pane_.get()));
    }
    // 4 rows in less than 384: rows of 96 that scroll; 400 high: rows of 100 that fit.
    auto* scroll = child<QScrollArea>(*pane_, "plotterStacked");
    pane_->resize(900, 300);
    settle();
    EXPECT_EQ(rows[0]->height(), 96);
    EXPECT_EQ(scroll->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    // The header height is whatever the pane spends above the scroll area. Adding it gives the
    // scroll area exactly 400 px, which makes four rows of 100.
    const int header = pane_->height() - scroll->height();
    pane_->resize(900, 400 + header);
    settle();
    EXPECT_EQ(rows[0]->height(), 100);
    EXPECT_EQ(scroll->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Statistics off: no compact statistics in the rows.
    store_.setShowStatistics(false);
    settle();
    EXPECT_FALSE(rows[0]->findChild<CompactStatistics*>()->isVisibleTo(pane_.get()));
    // Hiding all but one falls back to the shared chart.
    store_.toggleHidden("B");
    store_.toggleHidden("C");
    store_.toggleHidden("D");
    settle();
    EXPECT_EQ(content(), "plotterShared");
}

TEST_F(PlotterPaneTest, StackedRowsTakeTheColourASeriesHasNowAfterClearOrAComeback) {
    store_.setLayout(PlotLayout::stacked);
    // Each row's dot, line and the store's colour of its series agree.
    const auto expectRowsInTheirColours = [&](const char* when) {
        auto rows = pane_->findChildren<QWidget*>("stackedRow");
        ASSERT_EQ(rows.size(), 2) << when;
        std::sort(rows.begin(), rows.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
        const std::vector<PlotSeries> visible = store_.visibleSeries();
        for (int i = 0; i < 2; ++i) {
            const QColor wanted = seriesColor(visible[static_cast<std::size_t>(i)].colorIndex);
            EXPECT_EQ(rows[i]->findChild<ColourDot*>()->colour(), wanted) << when << i;
            EXPECT_EQ(rows[i]->findChild<PlotChart*>()->plot().graph(0)->pen().color(), wanted)
                << when << i;
        }
    };
    sample({{"A", ramp}, {"B", wide}}, 4);
    expectRowsInTheirColours("first");
    QTest::mouseClick(child<QToolButton>(*pane_, "plotterClearButton"), Qt::LeftButton);
    settle();
    sample({{"A", ramp}, {"B", wide}}, 4);
    // The first round used colour indexes 0 and 1, so after Clear A takes 2 and B takes 3.
    EXPECT_EQ(store_.series()[0].colorIndex, 2);
    expectRowsInTheirColours("after Clear graph");
    // B leaves and comes back under its name before the pane draws again.
    store_.removeSeries("B");
    sample({{"A", ramp}, {"B", wide}}, 2);
    EXPECT_EQ(store_.series()[1].colorIndex, 4);
    expectRowsInTheirColours("after a comeback");
}

TEST_F(PlotterPaneTest, AxisLabelsStandApartAndSampleNumbersAreWhole) {
    // Three samples: the x axis reads whole sample numbers, never 0.5 or 2.5.
    sample({{"A", ramp}, {"B", wide}, {"C", small}, {"D", ramp}}, 3);
    sharedChart().replotNow();
    const QVector<double> xMarks = sharedChart().plot().xAxis->tickVector();
    ASSERT_FALSE(xMarks.isEmpty());
    for (const double mark : xMarks) {
        EXPECT_EQ(mark, std::round(mark)) << mark;
    }
    for (const QString& label : sharedChart().plot().xAxis->tickVectorLabels()) {
        EXPECT_FALSE(label.contains('.') || label.contains(',')) << label.toStdString();
    }
    // Stacked rows of 96: each row's y labels stand at least a label's height apart.
    store_.setLayout(PlotLayout::stacked);
    sample({{"A", ramp}, {"B", wide}, {"C", small}, {"D", ramp}}, 40);
    pane_->resize(900, 300);
    settle();
    const int labelHeight = QFontMetrics(textFont(TextStyle::caption)).height();
    const auto charts = child<QWidget>(*pane_, "plotterStacked")->findChildren<PlotChart*>();
    ASSERT_EQ(charts.size(), 4);
    for (PlotChart* chart : charts) {
        chart->replotNow();
        chart->replotNow();  // the second lays out with the margins of the first
        // yAxis2 is the right-hand axis that carries the value labels. Neighbouring marks must lie
        // at least one caption line apart in pixels, so the labels never overlap.
        const QCPAxis& axis = *chart->plot().yAxis2;
        const QVector<double> marks = axis.tickVector();
        ASSERT_GE(marks.size(), 1);
        for (qsizetype i = 1; i < marks.size(); ++i) {
            EXPECT_GE(std::abs(axis.coordToPixel(marks[i]) - axis.coordToPixel(marks[i - 1])),
                      labelHeight)
                << marks.size() << " labels on " << chart->plot().axisRect()->height() << " px";
        }
    }
}

TEST_F(PlotterPaneTest, FlatLinesHintOffersStackedBelowFourLinesAndCardsFromFour) {
    // A 0/1 line next to a 0/100/200 line has very different ranges, which is what raises the
    // flat-lines hint.
    sample({{"A", small}, {"B", wide}}, 6);
    ASSERT_TRUE(store_.rangesDiffer());
    auto* hint = child<QWidget>(*pane_, "flatLinesHint");
    auto* button = child<QPushButton>(*pane_, "flatLinesButton");
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(button->text(), "Stacked");
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    EXPECT_EQ(store_.layout(), PlotLayout::stacked);
    EXPECT_EQ(content(), "plotterStacked");

    // Going back to the shared layout brings the hint back. With four lines it now offers Cards,
    // and clicking it switches to that layout.
    store_.setLayout(PlotLayout::shared);
    sample({{"A", small}, {"B", wide}, {"C", small}, {"D", ramp}}, 6);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(button->text(), "Cards");
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    EXPECT_EQ(store_.layout(), PlotLayout::cards);
    EXPECT_EQ(content(), "plotterCards");
}

TEST_F(PlotterPaneTest, StatisticsTableSitsTopTrailingWithRowsOfSeriesThatHaveStatistics) {
    sample({{"A", ramp}, {"B", small}}, 5);
    auto* table = child<StatisticsTable>(*pane_, "statisticsTable");
    EXPECT_TRUE(table->isVisible());
    EXPECT_EQ(table->rowNames(), (std::vector<std::string>{"A", "B"}));
    // Every cell of the new rows has room: the table is sized with them.
    for (QLabel* cell : table->findChildren<QLabel*>()) {
        EXPECT_GE(cell->height(), cell->sizeHint().height()) << cell->text().toStdString();
        EXPECT_TRUE(table->rect().contains(cell->mapTo(table, cell->rect().bottomRight())));
    }
    auto* page = child<QWidget>(*pane_, "plotterShared");
    // QRect::right() is left + width − 1, so the − 1 gives the real gap: 12 px from the page's
    // right edge and 26 px from its top.
    EXPECT_EQ(table->y(), 26);
    EXPECT_EQ(page->width() - table->geometry().right() - 1, 12);
    store_.setShowStatistics(false);
    settle();
    EXPECT_FALSE(table->isVisible());
}

TEST_F(PlotterPaneTest, StatisticsTableLeavesTheNewestSamplesInViewAndShowsWholeRows) {
    // The pane at the window's smallest content (1100 x 560), with and without the log, and
    // larger; one line and sixteen.
    struct Case {
        QSize pane;
        int series;
    };
    const Case cases[] = {{{1100, 170}, 1}, {{1100, 170}, 16}, {{1100, 150}, 16},
                          {{1100, 260}, 1}, {{1100, 260}, 16}, {{1280, 330}, 16}};
    for (const Case& c : cases) {
        const std::string label = std::to_string(c.pane.width()) + "x" +
                                  std::to_string(c.pane.height()) + ", " +
                                  std::to_string(c.series) + " series";
        // Each case starts from an empty store at its own pane size, so earlier series and sizes
        // do not carry over.
        store_.clear();
        pane_->resize(c.pane);
        std::vector<std::pair<std::string, std::function<double(int)>>> series;
        for (int s = 0; s < c.series; ++s) {
            series.emplace_back("AI " + std::to_string(s), [s](int t) { return s + t * 0.5; });
        }
        sample(series, 40);
        sharedChart().replotNow();
        auto* table = child<StatisticsTable>(*pane_, "statisticsTable");
        ASSERT_TRUE(table->isVisible()) << label;
        const std::vector<std::string> shown = table->shownRowNames();
        ASSERT_FALSE(shown.empty()) << label;
        EXPECT_EQ(table->rowNames().size(), static_cast<std::size_t>(c.series)) << label;
        // The plot area from the last tenth of the x range to its end, in the pane.
        const QCustomPlot& plot = sharedChart().plot();
        const QRect area = plot.axisRect()->rect();
        const auto [first, last] = store_.xDomain();
        // This is the pixel column where the last tenth of the x domain begins. The table must not
        // cover the plot area from there to its right end.
        const int tenth = static_cast<int>(
            plot.xAxis->coordToPixel(static_cast<double>(last) - (last - first) / 10.0));
        // The rectangle and the table are both mapped into pane coordinates, so they can be
        // compared even though they belong to different widgets.
        const QRect newest(plot.mapTo(pane_.get(), QPoint(tenth, area.top())),
                           plot.mapTo(pane_.get(), area.bottomRight()));
        const QRect tableInPane(table->mapTo(pane_.get(), QPoint(0, 0)), table->size());
        EXPECT_FALSE(tableInPane.intersects(newest)) << label;
        // The newest value's y labels stay free too, and the table lies inside the page.
        auto* page = child<QWidget>(*pane_, "plotterShared");
        EXPECT_TRUE(page->rect().contains(table->geometry())) << label;
        // No row is cut: each cell is either hidden or whole inside the table.
        int whole = 0;
        // Cells of rows scrolled out of view are hidden and skipped. Every shown cell must be
        // whole, and the count checks that no shown row loses a cell.
        for (QLabel* cell : table->findChildren<QLabel*>()) {
            if (!cell->isVisibleTo(table)) {
                continue;
            }
            const QRect inTable(cell->mapTo(table, QPoint(0, 0)), cell->size());
            EXPECT_TRUE(table->rect().contains(inTable)) << label;
            EXPECT_GE(cell->height(), cell->sizeHint().height()) << label;
            ++whole;
        }
        // The heading (a blank and three texts) and four texts per row shown.
        EXPECT_EQ(whole, 4 + 4 * static_cast<int>(shown.size())) << label;
    }
}

TEST_F(PlotterPaneTest, StatisticsTableRowsMoveOnWithTheWheel) {
    // Sixteen series in a 170 px pane are more rows than the table can show, so it starts at AI 0
    // with only some rows visible.
    pane_->resize(1100, 170);
    std::vector<std::pair<std::string, std::function<double(int)>>> series;
    for (int s = 0; s < 16; ++s) {
        series.emplace_back("AI " + std::to_string(s), [s](int t) { return s + t; });
    }
    sample(series, 5);
    auto* table = child<StatisticsTable>(*pane_, "statisticsTable");
    const std::vector<std::string> before = table->shownRowNames();
    ASSERT_FALSE(before.empty());
    ASSERT_LT(before.size(), 16U);
    EXPECT_EQ(before.front(), "AI 0");
    const QPointF middle = QRectF(table->rect()).center();
    // Each event is one wheel notch downward (an angle delta of −120). Twenty notches are more
    // than enough to reach the end, so the last shown row must be AI 15 and the number of shown
    // rows must not change.
    QWheelEvent down(middle, table->mapToGlobal(middle), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    for (int i = 0; i < 20; ++i) {
        QApplication::sendEvent(table, &down);
    }
    const std::vector<std::string> after = table->shownRowNames();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.back(), "AI 15");
}

TEST_F(PlotterPaneTest, TheRangeKeepsLinesAlongItsEdgesOffTheFrame) {
    // A line that rises and then stays at the top, in the smallest pane.
    pane_->resize(1100, 150);
    // A climbs to 10 and stays there, and B flips between 0 and 1. The lines at 10 and at 0 then
    // run along the top and bottom of the range.
    sample({{"A", [](int t) { return std::min(t, 10); }}, {"B", [](int t) { return t % 2; }}}, 30);
    sharedChart().replotNow();
    const QCustomPlot& plot = sharedChart().plot();
    const QRect area = plot.axisRect()->rect();
    // Both lines must stay at least 6 px inside the plot frame, so the range must be padded past
    // the data.
    EXPECT_GE(plot.yAxis2->coordToPixel(10.0) - area.top(), 6.0);
    EXPECT_GE(area.bottom() - plot.yAxis2->coordToPixel(0.0), 6.0);
}

TEST_F(PlotterPaneTest, HeaderIsOpaqueOverWhatLiesBehindThePane) {
    sample({{"A", ramp}}, 3);
    // What lies behind the pane (the logo, in the window) in a colour of its own.
    const QColor behind(255, 0, 255);
    // The pane is rendered over a plain fill in one colour. Any header pixel still in that colour
    // would mean the header let the background through.
    QImage image(pane_->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(behind);
    pane_->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    auto* header = child<QWidget>(*pane_, "plotterHeader");
    int through = 0;
    for (int y = header->y(); y <= header->geometry().bottom(); ++y) {
        for (int x = header->x(); x <= header->geometry().right(); ++x) {
            through += image.pixelColor(x, y) == behind ? 1 : 0;
        }
    }
    EXPECT_EQ(through, 0);
}

TEST_F(PlotterPaneTest, ValuesThatAreNotNumbersAreGapsAndStayOutOfTheRange) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // A is 0, 1, 4 and 5 at the finite ticks, NaN at tick 2 and +inf at tick 3. The range must
    // cover 0..5 without letting the infinity stretch it to 10 or beyond.
    sample({{"A", [&](int t) { return t == 2 ? nan : t == 3 ? inf : t; }}}, 6);
    const auto [low, high] = sharedChart().yRange();
    EXPECT_TRUE(std::isfinite(low));
    EXPECT_TRUE(std::isfinite(high));
    EXPECT_LE(low, 0.0);
    EXPECT_GE(high, 5.0);
    EXPECT_LT(high, 10.0);
    // Only non-numbers: a chart that still draws, with a sane range.
    store_.clear();
    sample({{"N", [&](int) { return nan; }}}, 3);
    // With only NaN values the chip still names the series and shows "NaN". Every layout must
    // still render.
    EXPECT_EQ(chips()[0]->accessibleName(), "N NaN");
    for (PlotLayout layout : allPlotLayouts) {
        store_.setLayout(layout);
        settle();
        EXPECT_FALSE(pane_->grab().isNull());
    }
}

TEST_F(PlotterPaneTest, CardsEnlargePageAndCloseWithTheKeysOnlyWhileTheCardHasFocus) {
    // A text field elsewhere in the window, where the arrow keys belong to the caret.
    QWidget window;
    // The pane is placed next to a line edit in one window, so keyboard focus can sit either on
    // the card overlay or on the field.
    auto* layout = new QVBoxLayout(&window);
    auto* field = new QLineEdit(QStringLiteral("abc"), &window);
    field->setObjectName("elsewhere");
    layout->addWidget(field);
    pane_->setParent(&window);
    layout->addWidget(pane_.get());
    window.resize(900, 500);
    window.show();
    QApplication::setActiveWindow(&window);

    store_.setLayout(PlotLayout::cards);
    sample({{"A", ramp}, {"B", small}, {"C", wide}}, 4);
    ASSERT_EQ(content(), "plotterCards");
    auto* cards = child<PlotCardsView>(*pane_, "plotCardsView");
    auto cardList = cards->findChildren<PlotCard*>();
    ASSERT_EQ(cardList.size(), 3);
    PlotCard* cardB = nullptr;
    for (PlotCard* card : cardList) {
        if (card->seriesName() == "B") {
            cardB = card;
        }
    }
    ASSERT_NE(cardB, nullptr);
    // For B, which is t % 2, the last tick (3) gives the value 1, and the statistics line starts
    // from the minimum 0.
    EXPECT_EQ(cardB->findChild<QLabel*>("cardValue")->text(), "1");
    EXPECT_TRUE(cardB->findChild<QLabel*>("cardStatistics")->text().startsWith("Min 0"));

    // Keys typed in the field before anything is enlarged stay the field's.
    field->setFocus();
    field->setCursorPosition(1);
    QTest::keyClick(field, Qt::Key_Right);
    EXPECT_EQ(field->cursorPosition(), 2);

    // Clicking B enlarges it in a focused overlay. Right goes to C, Right again wraps to A, and
    // Left returns to C.
    QTest::mouseClick(cardB, Qt::LeftButton);
    settle();
    ASSERT_EQ(cards->expanded(), std::optional<std::string>("B"));
    auto* overlay = child<QWidget>(*cards, "cardOverlay");
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_TRUE(overlay->hasFocus());
    EXPECT_FALSE(cardB->isVisible());  // its slot stays empty
    QTest::keyClick(overlay, Qt::Key_Right);
    EXPECT_EQ(cards->expanded(), std::optional<std::string>("C"));
    QTest::keyClick(overlay, Qt::Key_Right);
    EXPECT_EQ(cards->expanded(), std::optional<std::string>("A"));
    QTest::keyClick(overlay, Qt::Key_Left);
    EXPECT_EQ(cards->expanded(), std::optional<std::string>("C"));
    // With a modifier the arrows do nothing here.
    QTest::keyClick(overlay, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(cards->expanded(), std::optional<std::string>("C"));

    // The caret keys in the field never page the enlarged card.
    field->setFocus();
    // With the field focused, Left only moves its caret from 2 back to 1, and Escape does not
    // close the card.
    QTest::keyClick(field, Qt::Key_Left);
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(cards->expanded(), std::optional<std::string>("C"));
    EXPECT_EQ(field->cursorPosition(), 1);

    // The buttons page too; a click inside the card does not close it; Escape does.
    QTest::mouseClick(child<QToolButton>(*cards, "cardPreviousButton"), Qt::LeftButton);
    EXPECT_EQ(cards->expanded(), std::optional<std::string>("B"));
    auto* detail = child<QWidget>(*cards, "plotCardDetail");
    // The click lands 5 px above the detail's bottom edge, which is inside the card, so B stays
    // enlarged.
    QTest::mouseClick(detail, Qt::LeftButton, {},
                      QPoint(detail->width() / 2, detail->height() - 5));
    EXPECT_EQ(cards->expanded(), std::optional<std::string>("B"));
    overlay->setFocus();
    QTest::keyClick(overlay, Qt::Key_Escape);
    EXPECT_EQ(cards->expanded(), std::nullopt);
    EXPECT_FALSE(overlay->isVisible());

    // A click on the backdrop's margin closes; hiding the enlarged series collapses it.
    cards->expand("A");
    // The overlay's point (5, 5) lies in the backdrop margin around the card, so a click there
    // closes it.
    QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(cards->expanded(), std::nullopt);
    cards->expand("A");
    // Hiding C, which is not the enlarged card, keeps A enlarged, and paging now skips C. Hiding
    // the enlarged series B collapses the view.
    store_.toggleHidden("C");
    settle();
    EXPECT_EQ(cards->expanded(), std::optional<std::string>("A"));
    QTest::keyClick(overlay, Qt::Key_Right);
    EXPECT_EQ(cards->expanded(), std::optional<std::string>("B"));  // C is skipped
    store_.toggleHidden("B");
    settle();
    EXPECT_EQ(cards->expanded(), std::nullopt);
    // `window` is destroyed at the end of the test and would delete its child widgets. Detaching
    // the pane keeps it from being deleted there while pane_ still owns it.
    pane_->setParent(nullptr);
}

TEST_F(PlotterPaneTest, TheEnlargedCardCastsAShadowOnTheBackdropBelowIt) {
    store_.setLayout(PlotLayout::cards);
    sample({{"A", ramp}, {"B", small}}, 6);
    auto* cards = child<PlotCardsView>(*pane_, "plotCardsView");
    cards->expand("A");
    settle();
    auto* overlay = child<QWidget>(*cards, "cardOverlay");
    auto* detail = child<QWidget>(*cards, "plotCardDetail");
    ASSERT_TRUE(detail->isVisible());
    const QImage picture = overlay->grab().toImage();
    const QRect card = detail->geometry();
    // Inside the 14-pixel margin: under the card the shadow falls (6 down), above it hardly.
    const int x = card.center().x();
    // 6 px below the card the shadow must be more than 12 lightness units darker. It is compared
    // with 6 px above the card and with a backdrop pixel at x = 2, far from the card.
    const int below = picture.pixelColor(x, card.bottom() + 6).lightness();
    const int above = picture.pixelColor(x, card.top() - 6).lightness();
    const int far = picture.pixelColor(2, card.center().y()).lightness();
    EXPECT_LT(below + 12, above) << below << " " << above;
    EXPECT_LT(below + 12, far) << below << " " << far;
}

TEST_F(PlotterPaneTest, CardValuesShrinkToFitTheirCardDownToSixTenthsAndStatisticsToEight) {
    // A 260 px pane is narrow, so a 15-digit value cannot fit in its card at full size.
    pane_->resize(260, 400);
    store_.setLayout(PlotLayout::cards);
    sample({{"Short", [](int) { return 21.5; }}, {"Long", [](int) { return 123456789012345.0; }}},
           2);
    std::map<std::string, FittedValueLabel*> values;
    for (PlotCard* card : pane_->findChildren<PlotCard*>()) {
        values[card->seriesName()] = card->findChild<FittedValueLabel*>("cardValue");
    }
    ASSERT_EQ(values.size(), 2u);
    // The short value needs no shrinking. The long value keeps its whole text and shrinks to
    // between six tenths and full size, which is enough to fit inside the card.
    EXPECT_EQ(values["Short"]->fittedScale(), 1.0);
    EXPECT_EQ(values["Short"]->shownText(), "21.5");
    const double scale = values["Long"]->fittedScale();
    EXPECT_LT(scale, 1.0);
    EXPECT_GE(scale, 0.6);
    EXPECT_EQ(values["Long"]->shownText(), "123456789012345");  // whole, only smaller
    EXPECT_LE(values["Long"]->width(), values["Long"]->parentWidget()->width());
    // The statistics line may shrink to eight tenths.
    const double statistics = pane_->findChildren<PlotCard*>()[0]
                                  ->findChild<FittedValueLabel*>("cardStatistics")
                                  ->fittedScale();
    EXPECT_GE(statistics, 0.8);
}

TEST_F(PlotterPaneTest, CardValuesAreDrawnInRoundedDigits) {
    pane_->resize(520, 400);
    store_.setLayout(PlotLayout::cards);
    sample({{"A", [](int) { return 21.5; }}}, 2);
    auto* value = child<FittedValueLabel>(*pane_, "cardValue");
    ASSERT_EQ(value->shownText(), "21.5");
    // The same text in the same font and colour, once with square glyph corners.
    FittedValueLabel plain(value->font(), 1.0, FittedValueLabel::Look::plain);
    plain.setPalette(value->palette());
    plain.setText(value->text());
    plain.resize(value->size());
    // Ink: pixels that differ from the label's background in its corner.
    const auto ink = [](const QImage& picture) {
        // The corner pixel is taken as the background. Any pixel that differs from it counts as
        // ink.
        const QColor background = picture.pixelColor(0, 0);
        int count = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                count += picture.pixelColor(x, y) != background ? 1 : 0;
            }
        }
        return count;
    };
    const int plainInk = ink(plain.grab().toImage());
    ASSERT_GT(plainInk, 0);
    // The rounded outline lies around every glyph: clearly more ink than the square glyphs.
    EXPECT_GT(ink(value->grab().toImage()), plainInk * 11 / 10);
}

// Values are set from glyphs drawn once and kept; the picture is the outline of the whole text
// filled (and for the rounded look stroked) at once.
TEST(FittedValuePicture, GlyphsSetOneByOneLookLikeTheWholeOutline) {
    // The fields are: font, look, stroke width as a fraction of the font's line height, and text.
    struct Case {
        QFont font;
        FittedValueLabel::Look look;
        double stroke;
        QString text;
    };
    const QFont large = scaledFont(26, QFont::DemiBold);
    const QFont small = textFont(TextStyle::caption2, true);
    const Case cases[] = {
        {large, FittedValueLabel::Look::rounded, 0.045, "21.5"},
        {large, FittedValueLabel::Look::rounded, 0.045, "-1,234.56 kWh"},
        {small, FittedValueLabel::Look::plain, 0.0, "Min 18  \u00B7  Max 23.5  \u00B7  Avg 20.75"},
    };
    for (const Case& c : cases) {
        FittedValueLabel label(c.font, 1.0, c.look);
        label.setText(c.text);
        // The extra 10 × 4 px keeps the stroked outline from being clipped. A fitted scale of 1
        // makes the reference below, drawn at full size, a fair comparison.
        label.resize(label.sizeHint() + QSize(10, 4));
        QImage set(label.size(), QImage::Format_ARGB32_Premultiplied);
        set.fill(Qt::transparent);
        label.render(&set, QPoint(), QRegion(), QWidget::DrawChildren);
        ASSERT_EQ(label.fittedScale(), 1.0);
        // The whole outline at the label's place for it.
        QImage whole(label.size(), QImage::Format_ARGB32_Premultiplied);
        whole.fill(Qt::transparent);
        {
            const QFontMetricsF metrics(c.font);
            const QRectF area = label.contentsRect();
            // The stroke is a fraction of the line height: 0.045 of a 30 px line is 1.35 px. The
            // outline starts half a stroke to the right and sits on the baseline of a vertically
            // centred line box.
            const double stroke = c.stroke * metrics.height();
            QPainterPath glyphs;
            glyphs.addText(
                QPointF(area.left() + stroke / 2,
                        area.top() + (area.height() - metrics.height()) / 2 + metrics.ascent()),
                c.font, c.text);
            QPainter painter(&whole);
            painter.setRenderHint(QPainter::Antialiasing);
            const QColor ink = label.palette().color(label.foregroundRole());
            painter.setPen(stroke > 0
                               ? QPen(ink, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
                               : QPen(Qt::NoPen));
            painter.setBrush(ink);
            painter.drawPath(glyphs);
        }
        double inkSet = 0;
        double inkWhole = 0;
        int far = 0;
        int covered = 0;
        for (int y = 0; y < whole.height(); ++y) {
            for (int x = 0; x < whole.width(); ++x) {
                // Only alpha is compared. Total coverage must agree within 3 %, and pixels whose
                // alpha differs by more than 96 may be at most a fiftieth of the reference's
                // covered pixels.
                const int a = qAlpha(set.pixel(x, y));
                const int b = qAlpha(whole.pixel(x, y));
                inkSet += a / 255.0;
                inkWhole += b / 255.0;
                covered += b > 0 ? 1 : 0;
                far += std::abs(a - b) > 96 ? 1 : 0;
            }
        }
        ASSERT_GT(inkWhole, 20.0) << c.text.toStdString();
        EXPECT_NEAR(inkSet / inkWhole, 1.0, 0.03) << c.text.toStdString();
        EXPECT_LE(far, covered / 50) << c.text.toStdString();
    }
}

// The sparkline sets its area column by column; the picture is the gradient polygon down to the
// base under the line, filled without antialiasing, and the 1.5 line over it.
TEST(SparklinePicture, AreaSetByColumnsLooksLikeTheFilledPolygon) {
    struct Case {
        const char* name;
        std::function<double(int)> value;
        bool smooth;
    };
    const Case cases[] = {
        {"wave", [](int t) { return std::sin(t / 3.0) * 5; }, false},
        {"steps", [](int t) { return (t / 5) % 2 ? 10.0 : 2.0; }, false},
        {"smooth wave", [](int t) { return std::sin(t / 3.0) * 5; }, true},
    };
    for (const Case& c : cases) {
        // Colour index 2 matches the seriesColor(2) used in the reference drawing.
        PlotSeries series{"A", 2, {}, std::nullopt};
        double low = 1e9;
        double high = -1e9;
        for (int t = 0; t < 40; ++t) {
            series.points.push_back({t, c.value(t)});
            low = std::min(low, c.value(t));
            high = std::max(high, c.value(t));
        }
        // The minimum and maximum come from the samples, so Sparkline::yDomain pads the reference
        // exactly as it pads the widget.
        series.statistics = PlotStatistics{low, high, 0, 1};
        Sparkline sparkline(200);
        sparkline.resize(230, 70);
        // The x domain 0..39 matches ticks 0..39, so the reference maps x as p.x() / 39 of the
        // width.
        sparkline.show(series, {0, 39}, c.smooth);
        QImage set(sparkline.size(), QImage::Format_ARGB32_Premultiplied);
        set.fill(Qt::white);
        sparkline.render(&set, QPoint(), QRegion(), QWidget::DrawChildren);
        QImage filled = set;
        filled.fill(Qt::white);
        {
            const auto [y0, y1] = Sparkline::yDomain(series.statistics);
            const QRectF area(QPointF(0, 0), QSizeF(sparkline.size()));
            QPolygonF line;
            for (const QPointF& p : seriesPolyline(series.points, c.smooth, 800)) {
                // Pixel y grows downward, so values are measured up from the area's bottom edge.
                line.append(QPointF(p.x() / 39.0 * area.width(),
                                    area.bottom() - (p.y() - y0) / (y1 - y0) * area.height()));
            }
            QPolygonF fill = line;
            // The polygon is closed straight down from the last point and back along the bottom to
            // below the first point.
            fill.append(QPointF(line.back().x(), area.bottom()));
            fill.append(QPointF(line.front().x(), area.bottom()));
            const QColor colour = seriesColor(2);
            QLinearGradient gradient(area.topLeft(), area.bottomLeft());
            QColor top = colour;
            top.setAlphaF(0.3f);
            QColor bottom = colour;
            bottom.setAlphaF(0.02f);
            gradient.setColorAt(0, top);
            gradient.setColorAt(1, bottom);
            QPainter painter(&filled);
            painter.setPen(Qt::NoPen);
            painter.setBrush(gradient);
            painter.drawPolygon(fill);
            // The area was filled before antialiasing is switched on, so only the 1.5 px line is
            // antialiased.
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(colour, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.setBrush(Qt::NoBrush);
            painter.drawPolyline(line);
        }
        int differing = 0;
        for (int y = 0; y < set.height(); ++y) {
            for (int x = 0; x < set.width(); ++x) {
                const QColor a = set.pixelColor(x, y);
                const QColor b = filled.pixelColor(x, y);
                // A pixel differs when its summed channel difference is over 24. At most one in
                // 200 may differ, which is 80 of the 230 × 70.
                differing += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                                         std::abs(a.blue() - b.blue()) >
                                     24
                                 ? 1
                                 : 0;
            }
        }
        EXPECT_LE(differing, set.width() * set.height() / 200) << c.name;
    }
}

TEST_F(PlotterPaneTest, LeavingTheCardLayoutForgetsTheEnlargedCard) {
    store_.setLayout(PlotLayout::cards);
    sample({{"A", ramp}, {"B", small}}, 3);
    // B is enlarged, then the view leaves the card layout and comes back. The enlarged card must
    // not survive the round trip.
    child<PlotCardsView>(*pane_, "plotCardsView")->expand("B");
    store_.setLayout(PlotLayout::shared);
    settle();
    store_.setLayout(PlotLayout::cards);
    settle();
    EXPECT_EQ(child<PlotCardsView>(*pane_, "plotCardsView")->expanded(), std::nullopt);
}

TEST_F(PlotterPaneTest, OptionsPopoverShowsAndWritesTheStoreSettings) {
    sample({{"A", ramp}}, 3);
    QTest::mouseClick(child<QToolButton>(*pane_, "plotterOptionsButton"), Qt::LeftButton);
    settle();
    // The popover is looked for under every top-level widget, because it opens as a window of its
    // own rather than inside the pane.
    auto* options = QApplication::topLevelWidgets().size() > 0
                        ? [] {
                              for (QWidget* top : QApplication::topLevelWidgets()) {
                                  if (auto* found = top->findChild<QWidget*>("plotterOptions")) {
                                      return found;
                                  }
                              }
                              return static_cast<QWidget*>(nullptr);
                          }()
                        : nullptr;
    ASSERT_NE(options, nullptr);
    auto* statistics = child<QCheckBox>(*options, "statisticsToggle");
    EXPECT_TRUE(statistics->isChecked());
    statistics->click();
    EXPECT_FALSE(store_.showStatistics());
    child<QCheckBox>(*options, "smoothLinesToggle")->click();
    EXPECT_TRUE(store_.smoothLines());
    // Switching the layout from the popover changes the pane's page, and the popover stays open.
    child<QToolButton>(*options, "layoutChoice_cards")->click();
    EXPECT_EQ(store_.layout(), PlotLayout::cards);
    settle();
    EXPECT_EQ(content(), "plotterCards");
    EXPECT_TRUE(options->isVisible());
    auto* points = child<QComboBox>(*options, "pointsPicker");
    ASSERT_EQ(points->count(), 6);
    EXPECT_EQ(points->currentText(), "500");
    EXPECT_EQ(points->itemText(5), "5000");
    points->setCurrentIndex(0);
    // QComboBox emits activated only for a user's choice, so it is emitted here by hand after
    // setCurrentIndex. The first item then sets a window of 100.
    emit points->activated(0);
    EXPECT_EQ(store_.windowSize(), 100);
    // The store's own changes show in the open popover.
    store_.setShowStatistics(true);
    EXPECT_TRUE(statistics->isChecked());
    // Persisted for the next start.
    PlotStore reopened(settings_.reopen());
    EXPECT_EQ(reopened.layout(), PlotLayout::cards);
    EXPECT_TRUE(reopened.smoothLines());
    EXPECT_EQ(reopened.windowSize(), 100);
}

TEST_F(PlotterPaneTest, SecondaryAndSignalTextsFollowAPaletteChange) {
    auto* text = child<QLabel>(*pane_, "plotterEmptyText");
    auto* paused = child<QLabel>(*pane_, "plotterPausedLabel");
    // Once with a dark window and light text and once the reverse: both labels must take their
    // colours from the new palette.
    for (const QColor& ink : {QColor(Qt::white), QColor(Qt::black)}) {
        QPalette palette = pane_->palette();
        palette.setColor(QPalette::WindowText, ink);
        palette.setColor(QPalette::Window, ink == Qt::white ? QColor(30, 30, 30) : Qt::white);
        pane_->setPalette(palette);
        settle();
        EXPECT_EQ(text->palette().color(QPalette::WindowText), Theme::secondaryText(palette));
        EXPECT_EQ(paused->palette().color(QPalette::WindowText), Theme::orange(palette));
    }
}

TEST_F(PlotterPaneTest, ValueLabelsUseThePlotterTextsInTheLocale) {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Values from 1000.0 to 1000.7 need fractional tick labels. In German these must use a comma,
    // with no point (neither grouping nor a C-locale decimal) and no exponent.
    sample({{"A", [](int t) { return 1000.0 + 0.1 * t; }}}, 8);
    sharedChart().replotNow();
    const QVector<QString> labels = sharedChart().plot().yAxis2->tickVectorLabels();
    // The default locale is restored before the assertions, so a failed ASSERT cannot leave German
    // as the default for later tests.
    QLocale::setDefault(before);
    ASSERT_FALSE(labels.isEmpty());
    bool fraction = false;
    for (const QString& label : labels) {
        EXPECT_FALSE(label.contains('.')) << label.toStdString();  // no grouping, no C locale
        EXPECT_FALSE(label.contains('e')) << label.toStdString();
        fraction = fraction || label.contains(',');
    }
    EXPECT_TRUE(fraction);
    // Both rows of a stacked layout keep their plot areas in line whatever their labels.
    store_.setLayout(PlotLayout::stacked);
    sample({{"A", ramp}, {"B", [](int t) { return 123456.789 * t; }}}, 4);
    auto charts = child<QWidget>(*pane_, "plotterStacked")->findChildren<PlotChart*>();
    ASSERT_EQ(charts.size(), 2);
    for (PlotChart* chart : charts) {
        chart->replotNow();
    }
    // B's labels grow to six digits before the decimal point, while A's stay small. The right
    // edges of both plot areas must still line up.
    EXPECT_EQ(charts[0]->plot().axisRect()->right(), charts[1]->plot().axisRect()->right());
}

TEST_F(PlotterPaneTest, EachLayoutIsDrawnInTheSeriesColours) {
    // In a fresh store A and B take colour indexes 0 and 1, and every layout must show pixels near
    // both colours.
    sample({{"A", ramp}, {"B", wide}}, 20);
    for (PlotLayout layout : allPlotLayouts) {
        store_.setLayout(layout);
        settle();
        for (PlotChart* chart : pane_->findChildren<PlotChart*>()) {
            chart->replotNow();
        }
        const QImage image = pane_->grab().toImage();
        EXPECT_TRUE(holdsColour(image, seriesColor(0))) << static_cast<int>(layout);
        EXPECT_TRUE(holdsColour(image, seriesColor(1))) << static_cast<int>(layout);
    }
}

}  // namespace
}  // namespace delver::ui
