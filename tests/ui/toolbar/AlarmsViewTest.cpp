// The alarms popover's content: header, rows, note, enable rules and the click on a row.
#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include "localization/L10nAlarms.h"
#include "localization/L10nDevices.h"
#include "tests/ui/support/ViewsFixture.h"
#include "ui/toolbar/AlarmsPopover.h"
#include "ui/widgets/Popover.h"

namespace delver::ui {
namespace {

using namespace viewstest;

using uitest::q;

// Every event is on an analog input. The name and since may be empty, and unacknowledged may be
// nullopt; each case below shows what that drops from the row's lines.
EventRow event(std::uint32_t instance, std::string name, std::string state, std::string since,
               std::optional<bool> unacknowledged) {
    return EventRow{ObjectID(ObjectType::analogInput, instance), std::move(name), std::move(state),
                    std::move(since), unacknowledged};
}

using AlarmsViewTest = ViewsFixture;

// An empty name drops the separator and the name from the first line. An empty state or since, or
// a nullopt acknowledgement, drops its part from the second line. Markup in a name stays literal
// text: "<i>x</i>" comes back unchanged.
TEST_F(AlarmsViewTest, RowLinesFollowTheFieldsThatArePresent) {
    struct Case {
        EventRow row;
        QString first;
        QString second;
    };
    const QString dot = QStringLiteral(" \u00B7 ");
    const std::vector<Case> cases = {
        {event(3, "Boiler", "offnormal", "12:00", true), "AI 3" + dot + "Boiler",
         "offnormal" + dot + "12:00" + dot + q(L10n::Alarms::unacknowledged())},
        {event(4, "", "fault", "", false), "AI 4", "fault" + dot + q(L10n::Alarms::acknowledged())},
        {event(5, "<i>x</i>", "in-alarm", "", std::nullopt), "AI 5" + dot + "<i>x</i>", "in-alarm"},
        {event(6, "", "", "", std::nullopt), "AI 6", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AlarmRow::firstLineText(c.row), c.first);
        EXPECT_EQ(AlarmRow::secondLineText(c.row), c.second);
    }
}

// With no events and no reading, the header counts zero, the empty text shows, and the list and
// note stay hidden.
TEST_F(AlarmsViewTest, HeaderCountsRowsAndShowsTheReadState) {
    AlarmsView view(model_, {});
    EXPECT_EQ(view.headerText(), q(L10n::Alarms::eventCount(0)));
    EXPECT_FALSE(view.emptyText().isHidden());
    EXPECT_TRUE(view.list().isHidden());
    EXPECT_TRUE(view.note().isHidden());

    // While events load, the header shows the reading text and the spinner, and the empty text
    // hides.
    Access::setEventsLoading(model_, true);
    EXPECT_EQ(view.headerText(), q(L10n::Devices::reading()));
    EXPECT_FALSE(view.spinner().isHidden());
    EXPECT_TRUE(view.emptyText().isHidden());

    // The events are set, marked as coming from flags, then loading ends. The note shows once
    // events come from flags, and no backtick may reach its text.
    Access::setEvents(model_, {event(1, "a", "offnormal", "", true)});
    Access::setEventsFromFlags(model_, true);
    Access::setEventsLoading(model_, false);
    EXPECT_EQ(view.headerText(), q(L10n::Alarms::eventCount(1)));
    EXPECT_TRUE(view.spinner().isHidden());
    EXPECT_FALSE(view.note().isHidden());
    EXPECT_FALSE(view.note().text().contains('`'));
    ASSERT_EQ(view.rows().size(), 1);
    // The single row's unacknowledged is true, which makes it badged.
    EXPECT_TRUE(view.rows().front()->badged());
}

TEST_F(AlarmsViewTest, ReadAgainOnlyWhileRunningAndIdle) {
    AlarmsView view(model_, {});
    struct Case {
        bool running;
        bool loading;
        bool enabled;
    };
    // Only a running model that is not loading enables Read again; the four cases cover every
    // running and loading pair.
    for (const Case c : {Case{false, false, false}, Case{true, false, true},
                         Case{true, true, false}, Case{false, true, false}}) {
        Access::setRunning(model_, c.running);
        Access::setEventsLoading(model_, c.loading);
        EXPECT_EQ(view.readAgainButton().isEnabled(), c.enabled) << c.running << c.loading;
    }
}

// 360 is the list's height limit. One row stays below it, while 60 rows hit it exactly and scroll
// inside instead of growing the view.
TEST_F(AlarmsViewTest, ListGrowsWithItsRowsUpToTheLimitThenScrolls) {
    AlarmsView view(model_, {});
    Access::setEvents(model_, {event(1, "a", "fault", "", std::nullopt)});
    const int oneRow = view.list().height();
    EXPECT_GT(oneRow, 0);
    EXPECT_LT(oneRow, 360);
    std::vector<EventRow> many;
    for (std::uint32_t i = 0; i < 60; ++i) {
        many.push_back(event(i, "row", "offnormal", "10:00", false));
    }
    Access::setEvents(model_, many);
    EXPECT_EQ(view.list().height(), 360);
    EXPECT_EQ(view.rows().size(), 60);
}

TEST_F(AlarmsViewTest, ClickingARowClearsTheFilterSelectsTheObjectThenDismisses) {
    QWidget host;
    int dismissed = 0;
    auto* view = new AlarmsView(
        model_, [&] { ++dismissed; }, &host);
    Access::setEvents(
        model_, {event(7, "a", "offnormal", "", true), event(9, "b", "fault", "", std::nullopt)});
    model_.setFilterText("zzz");
    host.show();
    ASSERT_EQ(view->rows().size(), 2);
    AlarmRow* second = view->rows().at(1);
    ASSERT_EQ(second->objectID(), ObjectID(ObjectType::analogInput, 9));
    // The click lands near the row's top right corner, still inside the row.
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(second->width() - 3, 3));
    EXPECT_EQ(model_.filterText(), "");
    EXPECT_EQ(model_.selectedObjectID(), ObjectID(ObjectType::analogInput, 9));
    EXPECT_EQ(dismissed, 0);  // closing deletes the view: never inside its own click
    // The dismiss comes later from the event loop, so the test waits for exactly one call.
    EXPECT_TRUE(uitest::runUntil([&] { return dismissed == 1; }));
}

// Inside the toolbar's real popover, which deletes its content when it closes: a row's click
// selects the object and closes the popover.
TEST_F(AlarmsViewTest, ARowClickClosesTheRealPopoverSafely) {
    QWidget anchor;
    anchor.resize(100, 30);
    anchor.show();
    Popover* popover = nullptr;
    // The factory captures popover by reference and reads it only when a row's click dismisses, by
    // which time the pointer has been assigned.
    popover = new Popover(anchor, Popover::Edge::below, [&](QWidget* host) -> QWidget* {
        return new AlarmsView(
            model_, [&] { popover->close(); }, host);
    });
    Access::setEvents(model_, {event(2, "pump", "fault", "", std::nullopt)});
    popover->open();
    ASSERT_TRUE(popover->isVisible());
    auto* view = qobject_cast<AlarmsView*>(popover->content());
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->rows().size(), 1);
    QTest::mouseClick(view->rows().front(), Qt::LeftButton);
    // Closing happens from the event loop after the click returns, so the test polls until the
    // popover hides.
    EXPECT_TRUE(uitest::runUntil([&] { return !popover->isVisible(); }));
    EXPECT_EQ(model_.selectedObjectID(), ObjectID(ObjectType::analogInput, 2));
    // The test deletes the popover itself once the row's click has closed it.
    delete popover;
}

}  // namespace
}  // namespace delver::ui
