// The plotter's motion over a real plot store, with the animation time advanced by hand: the card
// spring between grid slot and enlarged place, its interruptions, the collapse of a hidden
// series, the cross-fades of stepping and of the hint's layout switch, and motion turned off.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/PlotStore.h"
#include "localization/L10nCore.h"
#include "tests/ui/plotter/PaneFixture.h"
#include "tests/ui/support/UiTestSupport.h"
#include "ui/plotter/CardLayout.h"
#include "ui/plotter/FadingSnapshot.h"
#include "ui/plotter/PlotCards.h"
#include "ui/plotter/PlotterMotion.h"
#include "ui/plotter/PlotterPane.h"

namespace delver::ui {
namespace {

using uitest::child;

constexpr double frame = 1.0 / 60;

class CardAnimationTest : public PaneFixture {
  protected:
    // The pane's motion may hold the clock: the pane goes first.
    ~CardAnimationTest() override { pane_.reset(); }

    void makePane(PlotterMotion motion) { PaneFixture::makePane(motion, 900, 560); }
    // Cards A, B, C in one row of three.
    void showCards(PlotterMotion motion) {
        makePane(motion);
        store_.setLayout(PlotLayout::cards);
        sample({{"A", ramp}, {"B", small}, {"C", wide}}, 4);
        ASSERT_EQ(pane_->currentContent()->objectName(), "plotterCards");
        cards_ = child<PlotCardsView>(*pane_, "plotCardsView");
        overlay_ = child<QWidget>(*cards_, "cardOverlay");
        detail_ = child<QWidget>(*cards_, "plotCardDetail");
    }
    // Advances the animation time frame by frame, at most `seconds`, until `done` holds.
    void advance(
        double seconds, const std::function<bool()>& done = [] { return false; }) {
        const long frames = std::lround(seconds / frame);
        for (long i = 0; i < frames && !done(); ++i) {
            clock_.advance(frame);
        }
    }
    // Until the layer rests: fully open on the enlarged series, or gone.
    void advanceUntilAtRest() {
        advance(3.0, [this] {
            return cards_->expanded() ? cards_->openness() == 1.0 : !cards_->shownCard();
        });
    }
    PlotCard* card(const std::string& name) const {
        for (PlotCard* one : cards_->findChildren<PlotCard*>()) {
            if (one->seriesName() == name) {
                return one;
            }
        }
        ADD_FAILURE() << "no card " << name;
        return nullptr;
    }
    QRect slot(const std::string& name) const {
        PlotCard* one = card(name);
        return QRect(one->mapTo(cards_, QPoint(0, 0)), one->size());
    }
    QRect enlarged() const { return cards_->rect().adjusted(14, 14, -14, -14); }
    QRect detailPlace() const {
        return QRect(detail_->mapTo(cards_, QPoint(0, 0)), detail_->size());
    }
    double dimming() const { return overlay_->property("dimming").toDouble(); }
    // The layer is fully gone: no backdrop, no enlarged card, every card in its slot.
    void expectClosed() {
        EXPECT_EQ(cards_->expanded(), std::nullopt);
        EXPECT_EQ(cards_->shownCard(), std::nullopt);
        EXPECT_FALSE(overlay_->isVisible());
        for (PlotCard* one : cards_->findChildren<PlotCard*>()) {
            EXPECT_TRUE(one->isVisible()) << one->seriesName();
        }
        EXPECT_FALSE(child<FadingSnapshot>(*cards_, "cardStepFade")->active());
        EXPECT_FALSE(child<FadingSnapshot>(*cards_, "cardLeaving")->active());
    }
    void expectOpen(const std::string& name) {
        EXPECT_EQ(cards_->expanded(), std::optional<std::string>(name));
        EXPECT_EQ(cards_->openness(), 1.0);
        EXPECT_TRUE(overlay_->isVisible());
        EXPECT_TRUE(detail_->isVisible());
        EXPECT_EQ(detailPlace(), enlarged());
        EXPECT_DOUBLE_EQ(dimming(), backdropDimming);
        EXPECT_FALSE(card(name)->isVisible());
        EXPECT_EQ(child<QLabel>(*detail_, "detailName")->text(), QString::fromStdString(name));
    }

    MotionClock clock_;
    PlotCardsView* cards_ = nullptr;
    QWidget* overlay_ = nullptr;
    QWidget* detail_ = nullptr;
};

TEST_F(CardAnimationTest, EnlargingGrowsTheCardFromItsSlotOnTheSpring) {
    showCards(PlotterMotion::drivenBy(clock_));
    const QRect from = slot("B");
    QTest::mouseClick(card("B"), Qt::LeftButton);
    EXPECT_EQ(cards_->expanded(), std::optional<std::string>("B"));
    // At once: the card stands in its slot over a backdrop not yet dimmed.
    EXPECT_TRUE(overlay_->isVisible());
    EXPECT_FALSE(card("B")->isVisible());
    EXPECT_EQ(detailPlace(), from);
    EXPECT_EQ(dimming(), 0.0);

    // Part of the way: strictly between slot and enlarged place, dimming as far as it came.
    advance(0.1);
    const double progress = cards_->openness();
    EXPECT_GT(progress, 0.2);
    EXPECT_LT(progress, 0.9);
    EXPECT_GT(detailPlace().width(), from.width());
    EXPECT_LT(detailPlace().width(), enlarged().width());
    EXPECT_EQ(detailPlace(), cardFlightRect(from, enlarged(), progress));
    EXPECT_NEAR(dimming(), backdropOpacity(progress), 1e-12);

    // Near where the response puts it, the spring rests on the enlarged place.
    double elapsed = 0.1;
    advance(2.0, [&] {
        elapsed += frame;
        return cards_->openness() == 1.0;
    });
    EXPECT_LT(elapsed, 0.8);
    expectOpen("B");
    // At rest nothing moves any more.
    advance(0.2);
    EXPECT_EQ(detailPlace(), enlarged());
}

TEST_F(CardAnimationTest, EachWayOfClosingRunsTheCardBackIntoItsSlot) {
    showCards(PlotterMotion::drivenBy(clock_));
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"close button",
         [this] {
             QTest::mouseClick(child<QToolButton>(*cards_, "cardCloseButton"), Qt::LeftButton);
         }},
        {"Escape", [this] { QTest::keyClick(overlay_, Qt::Key_Escape); }},
        {"backdrop", [this] { QTest::mouseClick(overlay_, Qt::LeftButton, {}, QPoint(5, 5)); }},
    };
    for (const auto& [way, closeIt] : ways) {
        SCOPED_TRACE(way);
        const QRect home = slot("C");
        cards_->expand("C");
        advanceUntilAtRest();
        expectOpen("C");
        closeIt();
        // Closed at once as state; the card still stands enlarged and lets clicks through.
        EXPECT_EQ(cards_->expanded(), std::nullopt);
        EXPECT_EQ(cards_->shownCard(), std::optional<std::string>("C"));
        EXPECT_TRUE(overlay_->isVisible());
        EXPECT_TRUE(overlay_->testAttribute(Qt::WA_TransparentForMouseEvents));
        EXPECT_EQ(detailPlace(), enlarged());
        advance(0.12);
        const double progress = cards_->openness();
        EXPECT_GT(progress, 0.1);
        EXPECT_LT(progress, 0.8);
        EXPECT_EQ(detailPlace(), cardFlightRect(home, enlarged(), progress));
        EXPECT_NEAR(dimming(), backdropOpacity(progress), 1e-12);
        advanceUntilAtRest();
        expectClosed();
    }
}

TEST_F(CardAnimationTest, ClosingDuringTheEnlargementTurnsRoundAndEndsClosedWithoutBackdrop) {
    showCards(PlotterMotion::drivenBy(clock_));
    cards_->expand("A");
    advance(0.08);
    const double before = cards_->openness();
    const QRect place = detailPlace();
    ASSERT_GT(before, 0.1);
    ASSERT_LT(before, 0.9);
    QTest::keyClick(overlay_, Qt::Key_Escape);
    // No jump: it goes on from where it was and only then turns round.
    EXPECT_EQ(cards_->openness(), before);
    EXPECT_EQ(detailPlace(), place);
    advanceUntilAtRest();
    expectClosed();

    // Enlarging again on its way home turns it round once more, and it ends enlarged.
    cards_->expand("A");
    advance(0.1);
    cards_->close();
    advance(0.05);
    cards_->expand("A");
    EXPECT_GT(cards_->openness(), 0.0);
    advanceUntilAtRest();
    expectOpen("A");

    // Another card clicked while one flies home: that one lands at once, the new one starts
    // from its own slot.
    cards_->close();
    advance(0.05);
    const QRect from = slot("C");
    QTest::mouseClick(card("C"), Qt::LeftButton);
    EXPECT_TRUE(card("A")->isVisible());
    EXPECT_EQ(cards_->shownCard(), std::optional<std::string>("C"));
    EXPECT_EQ(detailPlace(), from);
    advanceUntilAtRest();
    expectOpen("C");
}

TEST_F(CardAnimationTest, AResizeInMidFlightEndsOnTheNewPlacesAndLeavingTheLayoutEndsItAll) {
    showCards(PlotterMotion::drivenBy(clock_));
    cards_->expand("B");
    advance(0.1);
    pane_->resize(700, 500);
    settle();
    advanceUntilAtRest();
    expectOpen("B");
    cards_->close();
    advance(0.1);
    pane_->resize(900, 600);
    settle();
    const double progress = cards_->openness();
    EXPECT_EQ(detailPlace(), cardFlightRect(slot("B"), enlarged(), progress));
    advanceUntilAtRest();
    expectClosed();

    // Clearing the graph mid-flight leaves nothing of the layer behind.
    cards_->expand("A");
    advance(0.1);
    store_.clear();
    settle();
    EXPECT_EQ(pane_->currentContent()->objectName(), "plotterEmpty");
    EXPECT_EQ(pane_->findChild<PlotCardsView*>(), nullptr);
    advance(1.0);
}

TEST_F(CardAnimationTest, HidingTheEnlargedSeriesFadesItsCardOutWithTheBackdrop) {
    showCards(PlotterMotion::drivenBy(clock_));
    cards_->expand("B");
    advanceUntilAtRest();
    // Hiding another series leaves it open and still.
    store_.toggleHidden("A");
    settle();
    expectOpen("B");
    EXPECT_FALSE(child<FadingSnapshot>(*cards_, "cardLeaving")->active());

    // Hidden through its legend chip.
    for (QToolButton* chip : pane_->findChildren<QToolButton*>("legendChip")) {
        if (chip->property("seriesName").toString() == "B") {
            QTest::mouseClick(chip, Qt::LeftButton);
        }
    }
    settle();
    ASSERT_EQ(store_.hidden().count("B"), 1u);
    EXPECT_EQ(cards_->expanded(), std::nullopt);
    auto* leaving = child<FadingSnapshot>(*cards_, "cardLeaving");
    EXPECT_TRUE(leaving->active());
    EXPECT_TRUE(leaving->isVisible());
    EXPECT_FALSE(detail_->isVisible());
    EXPECT_EQ(leaving->geometry(), enlarged());
    EXPECT_EQ(leaving->opacity(), 1.0);
    advance(0.12);
    EXPECT_GT(leaving->opacity(), 0.1);
    EXPECT_LT(leaving->opacity(), 0.8);
    EXPECT_NEAR(dimming(), backdropOpacity(leaving->opacity()), 1e-12);
    advanceUntilAtRest();
    expectClosed();
    EXPECT_EQ(cards_->findChildren<PlotCard*>().size(), 1);

    // Shown again during its fade: it simply stands in the grid again, nothing left over.
    store_.toggleHidden("A");
    settle();
    cards_->expand("A");
    advanceUntilAtRest();
    store_.toggleHidden("A");
    settle();
    advance(0.1);
    store_.toggleHidden("A");
    settle();
    expectClosed();
}

TEST_F(CardAnimationTest, SteppingCrossFadesTheOldCardOutOverTwoTenthsOfASecond) {
    showCards(PlotterMotion::drivenBy(clock_));
    cards_->expand("B");
    advanceUntilAtRest();
    auto* fade = child<FadingSnapshot>(*cards_, "cardStepFade");
    QTest::keyClick(overlay_, Qt::Key_Right);
    expectOpen("C");
    EXPECT_TRUE(card("B")->isVisible());
    EXPECT_TRUE(fade->isVisible());
    EXPECT_EQ(fade->geometry(), detail_->geometry());
    EXPECT_EQ(fade->opacity(), 1.0);
    clock_.advance(0.1);
    EXPECT_NEAR(fade->opacity(), 0.5, 1e-9);
    clock_.advance(0.1);
    EXPECT_FALSE(fade->active());
    EXPECT_FALSE(fade->isVisible());

    // Closing in the middle of a step drops the old picture at once.
    QTest::keyClick(overlay_, Qt::Key_Left);
    EXPECT_TRUE(fade->active());
    QTest::keyClick(overlay_, Qt::Key_Escape);
    EXPECT_FALSE(fade->active());
    advanceUntilAtRest();
    expectClosed();
}

TEST_F(CardAnimationTest, TheHintsLayoutSwitchFadesTheOldContentOutAndNothingElseAnimates) {
    makePane(PlotterMotion::drivenBy(clock_));
    sample({{"A", small}, {"B", wide}}, 6);
    ASSERT_TRUE(store_.rangesDiffer());
    auto* fade = child<FadingSnapshot>(*pane_, "layoutFade");
    QTest::mouseClick(child<QPushButton>(*pane_, "flatLinesButton"), Qt::LeftButton);
    EXPECT_EQ(store_.layout(), PlotLayout::stacked);
    EXPECT_EQ(pane_->currentContent()->objectName(), "plotterStacked");
    EXPECT_TRUE(fade->isVisible());
    EXPECT_EQ(fade->geometry(), child<QWidget>(*pane_, "plotterContent")->geometry());
    EXPECT_EQ(fade->opacity(), 1.0);
    clock_.advance(0.125);
    EXPECT_NEAR(fade->opacity(), 0.5, 1e-9);
    // New samples under the fade redraw without a fade of their own.
    sample({{"A", small}, {"B", wide}}, 1);
    EXPECT_NEAR(fade->opacity(), 0.5, 1e-9);
    clock_.advance(0.125);
    EXPECT_FALSE(fade->active());
    EXPECT_FALSE(fade->isVisible());

    // Any other layout change is not animated, and drops a fade still running.
    store_.setLayout(PlotLayout::shared);
    settle();
    EXPECT_FALSE(fade->isVisible());
    QTest::mouseClick(child<QPushButton>(*pane_, "flatLinesButton"), Qt::LeftButton);
    clock_.advance(0.05);
    ASSERT_TRUE(fade->active());
    store_.setLayout(PlotLayout::cards);
    settle();
    EXPECT_EQ(pane_->currentContent()->objectName(), "plotterCards");
    EXPECT_FALSE(fade->active());
    EXPECT_FALSE(fade->isVisible());
}

TEST_F(CardAnimationTest, WithMotionOffEveryChangeIsFinalAtOnce) {
    showCards(PlotterMotion::none());
    cards_->expand("A");
    expectOpen("A");
    QTest::keyClick(overlay_, Qt::Key_Right);
    expectOpen("B");
    EXPECT_FALSE(child<FadingSnapshot>(*cards_, "cardStepFade")->isVisible());
    QTest::keyClick(overlay_, Qt::Key_Escape);
    expectClosed();
    cards_->expand("C");
    store_.toggleHidden("C");
    settle();
    expectClosed();

    store_.setLayout(PlotLayout::shared);
    sample({{"A", small}, {"B", wide}}, 6);
    ASSERT_TRUE(store_.rangesDiffer());
    QTest::mouseClick(child<QPushButton>(*pane_, "flatLinesButton"), Qt::LeftButton);
    settle();
    EXPECT_EQ(pane_->currentContent()->objectName(), "plotterStacked");
    EXPECT_FALSE(child<FadingSnapshot>(*pane_, "layoutFade")->isVisible());
}

TEST_F(CardAnimationTest, TheStandardMotionRunsOnItsOwnFrameTimer) {
    showCards(PlotterMotion::standard());
    cards_->expand("B");
    EXPECT_LT(cards_->openness(), 1.0);
    ASSERT_TRUE(uitest::runUntil([this] { return cards_->openness() == 1.0; }));
    expectOpen("B");
    cards_->close();
    ASSERT_TRUE(uitest::runUntil([this] { return !cards_->shownCard(); }));
    expectClosed();
}

}  // namespace
}  // namespace delver::ui
