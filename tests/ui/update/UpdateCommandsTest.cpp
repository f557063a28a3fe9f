// The update commands: the check on demand, disabled while checking, and the automatic toggle.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <vector>

#include "localization/L10nUpdates.h"
#include "tests/ui/support/UiTestSupport.h"
#include "ui/update/UpdateChecker.h"
#include "ui/update/UpdateCommands.h"

namespace delver::ui {
namespace {

// Records the alerts; a build without a feed can only say it cannot check.
class RecordedAlerts : public UpdateAlerts {
  public:
    // Each reason handed to tellCannotCheck, in call order; the check-now test expects exactly one
    // entry.
    std::vector<QString> cannotCheck;
    // Starts true, so the later expectation of false only holds if tellCannotCheck really sampled
    // a disabled action.
    bool enabledWhileOpen = true;
    // The action whose enabled state is sampled while the cannot-check alert is being shown; while
    // null, nothing is sampled.
    QAction* watched = nullptr;

    // Answers later and records nothing; these tests run without a feed address and expect only
    // cannot-check alerts.
    Choice offerUpdate(const UpdateFeed&, const QString&, bool) override { return Choice::later; }
    void tellUpToDate(const QString&) override {}
    void tellCannotCheck(const QString& reason) override {
        cannotCheck.push_back(reason);
        // The sample is taken inside the alert call, that is while the check is still under way,
        // not after it ended.
        if (watched != nullptr)
            enabledWhileOpen = watched->isEnabled();
    }
    void openLink(const QUrl&) override {}
};

// Default setup with the feed address cleared, so a check ends in a cannot-check alert instead of
// a network request, as the tests below expect.
UpdateCheckerSetup withoutFeed() {
    UpdateCheckerSetup setup;
    setup.feedAddress = QUrl();
    return setup;
}

TEST(UpdateCommands, CheckForUpdatesRunsOneCheckAndIsDisabledUntilItEnds) {
    uitest::TestSettings settings;
    RecordedAlerts alerts;
    UpdateChecker checker(settings.store(), alerts, withoutFeed());
    QMenu menu;
    const UpdateCommands commands = addUpdateCommands(menu, checker);
    // addUpdateCommands adds exactly two actions to the menu, and the check-now action comes
    // first.
    ASSERT_EQ(menu.actions().size(), 2);
    EXPECT_EQ(menu.actions()[0], commands.checkNow);
    EXPECT_EQ(commands.checkNow->text().toStdString(), L10n::Updates::checkForUpdatesButton());
    EXPECT_EQ(commands.automatic->text().toStdString(), L10n::Updates::checkAutomaticallyToggle());
    // Set before the first trigger, so the alert raised by that check samples this action.
    alerts.watched = commands.checkNow;

    // The spy is attached before triggering, so a finish signal emitted during the check is
    // counted.
    QSignalSpy finished(&checker, &UpdateChecker::checkFinished);
    commands.checkNow->trigger();
    EXPECT_FALSE(commands.checkNow->isEnabled());
    // A disabled QAction ignores trigger(), so this second trigger must not start a second check.
    commands.checkNow->trigger();  // disabled: nothing
    ASSERT_TRUE(uitest::runUntil([&] { return finished.count() == 1; }));
    // Keeps the event loop running a further 100 ms, so a late second checkFinished would still be
    // counted.
    uitest::runFor(std::chrono::milliseconds(100));
    EXPECT_EQ(finished.count(), 1);
    ASSERT_EQ(alerts.cannotCheck.size(), 1u);
    EXPECT_FALSE(alerts.cannotCheck[0].isEmpty());
    EXPECT_FALSE(alerts.enabledWhileOpen);
    // Once the check has ended, the action is enabled again.
    EXPECT_TRUE(commands.checkNow->isEnabled());
}

TEST(UpdateCommands, TheToggleFollowsAndSetsTheAutomaticCheck) {
    uitest::TestSettings settings;
    // Stored as false first, so the unchecked toggle below shows that it follows the stored value
    // rather than a default.
    settings.store().setBoolean("checkForUpdatesAutomatically", false);
    RecordedAlerts alerts;
    UpdateChecker checker(settings.store(), alerts, withoutFeed());
    QMenu menu;
    const UpdateCommands commands = addUpdateCommands(menu, checker);
    EXPECT_TRUE(commands.automatic->isCheckable());
    EXPECT_FALSE(commands.automatic->isChecked());

    QSignalSpy changed(&checker, &UpdateChecker::automaticChanged);
    // Triggering the checkable action flips it to checked; the checker takes that over, emits one
    // change and stores it.
    commands.automatic->trigger();
    EXPECT_TRUE(checker.automatic());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(settings.reopen().strictBoolean("checkForUpdatesAutomatically"), true);

    // The other direction: a change made on the checker updates the toggle's check state and the
    // stored value.
    checker.setAutomatic(false);
    EXPECT_FALSE(commands.automatic->isChecked());
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(settings.reopen().strictBoolean("checkForUpdatesAutomatically"), false);
}

}  // namespace
}  // namespace delver::ui
