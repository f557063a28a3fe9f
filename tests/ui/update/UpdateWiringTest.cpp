// The program's update commands: in the Help menu, asking the one checker, which without a feed
// address says it cannot check.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

#include "localization/L10nUpdates.h"
#include "tests/ui/support/UiTestSupport.h"
#include "ui/shell/Application.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/Menus.h"
#include "ui/update/UpdateChecker.h"

namespace delver::ui {
namespace {

// Runs the whole application on throwaway test settings, so the Help menu is the one the program
// really builds.
TEST(UpdateWiring, TheHelpMenuChecksOnDemandAndTheToggleIsStored) {
    uitest::TestSettings settings;
    Application application(settings.store(), uitest::testTimings());
    UpdateChecker& checker = application.updateChecker();
    QMenu* help = application.mainWindow().menus().helpMenu();
    // The actions are found by object name among the menu's children and must also appear in its
    // action list.
    auto* checkNow = help->findChild<QAction*>(QStringLiteral("checkForUpdatesAction"));
    auto* automatic = help->findChild<QAction*>(QStringLiteral("checkAutomaticallyAction"));
    ASSERT_NE(checkNow, nullptr);
    ASSERT_NE(automatic, nullptr);
    EXPECT_TRUE(help->actions().contains(checkNow));
    // Nothing is stored yet, and an absent setting reads as on.
    EXPECT_TRUE(automatic->isChecked());

    automatic->trigger();
    EXPECT_FALSE(checker.automatic());
    EXPECT_EQ(settings.reopen().strictBoolean("checkForUpdatesAutomatically"), false);

    // With a built-in feed address the check below would go to the network.
    if (checker.hasFeed())
        GTEST_SKIP() << "this build has a feed address; no network here";
    application.showMainWindow();  // the launch check: nothing without a feed
    EXPECT_FALSE(checker.checking());

    QString shownReason;
    bool disabledWhileOpen = false;
    // The alert is a modal box whose loop blocks the trigger; a 10 ms timer runs inside that loop,
    // records the box's text and the action's state, and then clicks the first button to close it.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible())
            return;
        EXPECT_EQ(box->objectName(), QStringLiteral("cannotCheckAlert"));
        EXPECT_EQ(box->text().toStdString(), L10n::Updates::cantCheckTitle());
        shownReason = box->informativeText();
        disabledWhileOpen = !checkNow->isEnabled();
        box->buttons().front()->click();
    });
    poll.start(10);
    checkNow->trigger();
    ASSERT_TRUE(uitest::runUntil([&] { return !checker.checking(); }));
    EXPECT_FALSE(shownReason.isEmpty());
    EXPECT_TRUE(disabledWhileOpen);
    EXPECT_TRUE(checkNow->isEnabled());
    // A failed check stores no time of last check.
    EXPECT_FALSE(settings.reopen().contains("lastUpdateCheck"));
}

}  // namespace
}  // namespace delver::ui
