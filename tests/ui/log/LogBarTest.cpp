// The log bar: counters in order and cut at their head, Save… while the log has text, Clear log
// always, the options popover's switches writing the model at once.
#include <QCheckBox>

#include "tests/ui/support/ShellFixture.h"
#include "ui/log/LogBar.h"
#include "ui/log/LogOptionsPopover.h"
#include "ui/widgets/ElidedLabel.h"
#include "ui/widgets/Popover.h"
#include "ui/widgets/ThemedButton.h"

namespace delver::ui {
namespace {

using LogBarTest = ShellTest;

// Counters start at zero with no devices, then follow the device list and the statistics: two
// ready devices give "Devices 2", and DelverStatistics{12, 10, 2, 1} fill requests, responses, no
// response and errors in that order.
TEST_F(LogBarTest, CountersFollowTheModelAndKeepTheirEndOnANarrowWindow) {
    LogBar& bar = window().logBar();
    EXPECT_EQ(bar.counters().text(),
              QStringLiteral("Devices 0 · Requests 0 · Responses 0 · No response 0 · Errors 0"));
    Access::setDevices(model(), {device(1, DeviceEntry::Status::ready()),
                                 device(2, DeviceEntry::Status::ready())});
    Access::setStatistics(model(), DelverStatistics{12, 10, 2, 1});
    EXPECT_EQ(bar.counters().text(),
              QStringLiteral("Devices 2 · Requests 12 · Responses 10 · No response 2 · Errors 1"));
    // The label is made exactly as wide as the last two counters, and the ellipsis needs room too,
    // so the shown text must drop its head and still end on "Errors 1".
    bar.counters().resize(
        bar.counters().fontMetrics().horizontalAdvance("No response 2 · Errors 1"), 20);
    const QString shown = bar.counters().shownText();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("\u2026"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("Errors 1"))) << shown.toStdString();
}

// Save… starts disabled on an empty log and the first line enables it; Clear log stays enabled
// throughout, even after clearing has emptied the log and disabled Save… again.
TEST_F(LogBarTest, SaveNeedsTextAndClearIsAlwaysThere) {
    LogBar& bar = window().logBar();
    EXPECT_FALSE(bar.saveButton().isEnabled());
    EXPECT_TRUE(bar.clearButton().isEnabled());
    model().logSystem("a line");
    EXPECT_TRUE(bar.saveButton().isEnabled());
    bar.clearButton().click();
    EXPECT_TRUE(model().outputIsEmpty());
    EXPECT_FALSE(bar.saveButton().isEnabled());
    EXPECT_TRUE(bar.clearButton().isEnabled());
}

TEST_F(LogBarTest, TheOptionsPopoverOpensAboveItsButtonAndItsSwitchesWriteTheModel) {
    // The popover's visibility and its place on screen are checked, so the main window is shown
    // first.
    app_->showMainWindow();
    LogBar& bar = window().logBar();
    EXPECT_EQ(bar.optionsButton().accessibleName(), QStringLiteral("Log options"));
    bar.optionsButton().click();
    Popover& popover = bar.optionsPopover();
    ASSERT_TRUE(popover.isVisible());
    // In global coordinates, the popover's bottom edge must lie above the button's top edge.
    EXPECT_LT(popover.geometry().bottom(), bar.optionsButton().mapToGlobal(QPoint(0, 0)).y());
    auto* autoscroll = popover.findChild<QCheckBox*>("autoscrollToggle");
    auto* timestamps = popover.findChild<QCheckBox*>("timestampsToggle");
    auto* raw = popover.findChild<QCheckBox*>("showRawToggle");
    ASSERT_TRUE(autoscroll && timestamps && raw);
    EXPECT_EQ(autoscroll->isChecked(), model().autoscroll());
    EXPECT_EQ(timestamps->isChecked(), model().showTimestamps());
    EXPECT_EQ(raw->isChecked(), model().showRawFrames());
    // Each click flips a switch from the model's starting value, and the model holds the new value
    // at once.
    raw->click();
    EXPECT_TRUE(model().showRawFrames());
    autoscroll->click();
    EXPECT_FALSE(model().autoscroll());
    timestamps->click();
    EXPECT_FALSE(model().showTimestamps());
    // The model's own changes reach the open form.
    model().setShowTimestamps(true);
    EXPECT_TRUE(timestamps->isChecked());
    // Persisted at once.
    DelverModel reread(settings_.reopen(), uitest::testTimings());
    EXPECT_TRUE(reread.showRawFrames());
    EXPECT_FALSE(reread.autoscroll());
    // Closing the popover also drops its content widget, which leaves content() null.
    popover.toggle();
    EXPECT_FALSE(popover.isVisible());
    EXPECT_EQ(popover.content(), nullptr);
}

}  // namespace
}  // namespace delver::ui
