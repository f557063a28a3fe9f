// The main window opens at its size with its title, its bands in order, the work-area group in
// its forms, and the error alert shown once and cleared.
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "localization/L10nErrors.h"
#include "localization/L10nState.h"
#include "tests/ui/support/ShellFixture.h"
#include "ui/devices/DeviceList.h"
#include "ui/header/HeaderBar.h"
#include "ui/log/LogBar.h"
#include "ui/log/LogView.h"
#include "ui/log/ShowLogSetting.h"
#include "ui/objects/ObjectTable.h"
#include "ui/plotter/PlotterPane.h"
#include "ui/properties/PropertyPane.h"
#include "ui/shell/WorkArea.h"
#include "ui/shell/WorkAreaGroup.h"
#include "ui/toolbar/Toolbar.h"

namespace delver::ui {
namespace {

using uitest::isShownIn;
using MainWindowTest = ShellTest;

// Shows the window, then flips the model's run state both ways through the test access; each title
// check comes straight after the change with no event processing, so the title follows the model
// at once, always the fixed product name, an em dash and the localized state word.
TEST_F(MainWindowTest, OpensAtItsSizeWithTheNameAndRunStateInItsTitle) {
    app_->showMainWindow();
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(window().size(), QSize(1280, 780));
    const QString stopped = QString::fromStdString(L10n::State::stopped());
    const QString running = QString::fromStdString(L10n::State::running());
    EXPECT_EQ(window().windowTitle(), QStringLiteral("BACnet Delver \u2014 ") + stopped);
    Access::setRunning(model(), true);
    EXPECT_EQ(window().windowTitle(), QStringLiteral("BACnet Delver \u2014 ") + running);
    Access::setRunning(model(), false);
    EXPECT_EQ(window().windowTitle(), QStringLiteral("BACnet Delver \u2014 ") + stopped);
}

TEST_F(MainWindowTest, BandsStandHeaderToolbarWorkAreaLogBarFromTopToBottom) {
    app_->showMainWindow();
    // Each band's top edge is taken in window coordinates; strict less-than means each band must
    // start below the one before, so two bands sharing a top would fail.
    const int header = window().headerBar().mapTo(&window(), QPoint(0, 0)).y();
    const int toolbar = window().toolbar().mapTo(&window(), QPoint(0, 0)).y();
    const int group = window().workAreaGroup().mapTo(&window(), QPoint(0, 0)).y();
    const int logBar = window().logBar().mapTo(&window(), QPoint(0, 0)).y();
    EXPECT_LT(header, toolbar);
    EXPECT_LT(toolbar, group);
    EXPECT_LT(group, logBar);
}

// The window is never shown here: visibility is judged against the window with isShownIn, so a
// hidden top-level window still answers. With no devices the work area shows its empty state, not
// its panes.
TEST_F(MainWindowTest, FirstLaunchShowsTheWorkAreaAloneWithItsEmptyState) {
    WorkAreaGroup& group = window().workAreaGroup();
    EXPECT_FALSE(isShownIn(group.plotter(), window()));
    EXPECT_FALSE(isShownIn(group.log(), window()));
    EXPECT_FALSE(group.workArea().showsPanes());
    EXPECT_TRUE(isShownIn(*child("emptyState"), window()));
}

TEST_F(MainWindowTest, TheWorkAreaShowsItsPanesFromTheFirstListedDevice) {
    WorkArea& area = window().workAreaGroup().workArea();
    // One reading device is enough for the panes to appear, and the empty list below hides them
    // again.
    Access::setDevices(model(), {device(7, DeviceEntry::Status::reading(0, 0))});
    EXPECT_TRUE(area.showsPanes());
    EXPECT_TRUE(isShownIn(area.deviceList(), window()));
    EXPECT_TRUE(isShownIn(area.objectTable(), window()));
    EXPECT_TRUE(isShownIn(area.propertyPane(), window()));
    // Width bounds: device list 210 to 320, object table at least 570, property pane 290 to 520.
    EXPECT_EQ(area.deviceList().minimumWidth(), 210);
    EXPECT_EQ(area.deviceList().maximumWidth(), 320);
    EXPECT_EQ(area.objectTable().minimumWidth(), 570);
    EXPECT_EQ(area.propertyPane().minimumWidth(), 290);
    EXPECT_EQ(area.propertyPane().maximumWidth(), 520);
    Access::setDevices(model(), {});
    EXPECT_FALSE(area.showsPanes());
}

TEST_F(MainWindowTest, PlotterAndLogPanesFollowTheirSettingsInTheirOrder) {
    WorkAreaGroup& group = window().workAreaGroup();
    struct Case {
        bool plotter;
        bool log;
    };
    // The cases end on both off, so the window is shown below in its first-launch state before the
    // order check.
    for (const Case c :
         {Case{true, false}, Case{false, true}, Case{true, true}, Case{false, false}}) {
        model().setShowPlotter(c.plotter);
        app_->showLog().set(c.log);
        EXPECT_EQ(isShownIn(group.plotter(), window()), c.plotter) << c.plotter << c.log;
        EXPECT_EQ(isShownIn(group.log(), window()), c.log) << c.plotter << c.log;
        EXPECT_TRUE(isShownIn(group.workArea(), window()));
    }
    // After showing, both panes are turned on and events processed so the layout has placed them
    // before their tops are compared: work area, then plotter, then log.
    app_->showMainWindow();
    model().setShowPlotter(true);
    app_->showLog().set(true);
    QApplication::processEvents();
    const auto top = [&](QWidget& pane) { return pane.mapTo(&window(), QPoint(0, 0)).y(); };
    EXPECT_LT(top(group.workArea()), top(group.plotter()));
    EXPECT_LT(top(group.plotter()), top(group.log()));
}

TEST_F(MainWindowTest, AtItsSmallestTheContentIs1100By560AndTheShownPanesNeverOverlap) {
    app_->showMainWindow();
    // A ready device makes the work area show its panes, so the smallest sizes below include them.
    Access::setDevices(model(), {device(7, DeviceEntry::Status::ready())});
    WorkAreaGroup& group = window().workAreaGroup();
    struct Case {
        bool plotter;
        bool log;
    };
    for (const Case c :
         {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        model().setShowPlotter(c.plotter);
        app_->showLog().set(c.log);
        // Each level of the layout passes its new minimum up in an event of its own.
        for (int round = 0; round < 10; ++round) {
            QApplication::processEvents();
        }
        // As small as the window goes.
        window().resize(1, 1);
        QApplication::processEvents();
        // A label such as "10" for plotter on, log off, tags each failure with its case.
        const std::string where = std::to_string(c.plotter) + std::to_string(c.log);
        const QWidget* content = window().centralWidget();
        EXPECT_GE(content->width(), 1100) << where;
        EXPECT_GE(content->height(), 560) << where;
        if (!c.plotter && !c.log) {
            // The content's own minimum, not the window's with its menu bar.
            EXPECT_EQ(content->size(), QSize(1100, 560)) << where;
        }
        struct Pane {
            QWidget* widget;
            int minimumHeight;
            bool shown;
        };
        // Minimum heights are 220 for the work area, 170 for the plotter and 100 for the log;
        // hidden panes are skipped and so checked for nothing.
        const std::vector<Pane> panes{{&group.workArea(), 220, true},
                                      {&group.plotter(), 170, c.plotter},
                                      {&group.log(), 100, c.log}};
        // Only shown panes' rectangles, in group coordinates, are kept, so each new one is tested
        // against every earlier one: with all three shown that makes three pair checks.
        std::vector<QRect> places;
        for (const Pane& pane : panes) {
            if (!pane.shown) {
                continue;
            }
            const QRect place(pane.widget->mapTo(&group, QPoint(0, 0)), pane.widget->size());
            EXPECT_GE(place.height(), pane.minimumHeight) << where;
            EXPECT_TRUE(group.rect().contains(place)) << where;
            for (const QRect& other : places) {
                EXPECT_FALSE(place.intersects(other)) << where;
            }
            places.push_back(place);
        }
        // The bars below keep their places under the group.
        const int logBarTop = window().logBar().mapTo(content, QPoint(0, 0)).y();
        // The log bar's top may not rise above the group's bottom edge mapped into the content,
        // and its bottom may not pass the content's height.
        EXPECT_GE(logBarTop, group.mapTo(content, QPoint(0, group.height())).y()) << where;
        EXPECT_LE(logBarTop + window().logBar().height(), content->height()) << where;
    }
}

TEST_F(MainWindowTest, EachPaneIsBuiltOnceInItsPlaceOfTheWorkArea) {
    WorkAreaGroup& group = window().workAreaGroup();
    for (const char* name :
         {"deviceList", "objectTable", "propertyPane", "plotterPane", "logView"}) {
        // Counting by object name over the whole window proves each pane exists exactly once
        // before any accessor below is called.
        EXPECT_EQ(window().findChildren<QWidget*>(name).size(), 1) << name;
    }
    QWidget* panes = child("workAreaPanes");
    // The three device panes are direct children of workAreaPanes, while plotter and log sit
    // directly in workAreaSplit.
    EXPECT_EQ(group.workArea().deviceList().parentWidget(), panes);
    EXPECT_EQ(group.workArea().objectTable().parentWidget(), panes);
    EXPECT_EQ(group.workArea().propertyPane().parentWidget(), panes);
    EXPECT_EQ(group.plotter().parentWidget(), child("workAreaSplit"));
    EXPECT_EQ(group.log().parentWidget(), child("workAreaSplit"));
}

TEST_F(MainWindowTest, ShowLogChoiceSurvivesARestart) {
    // The choice is checked twice: a fresh ShowLogSetting over reopened settings reads it on, then
    // app_ is destroyed and a new Application over reopened settings starts with the log on and
    // shown in its window.
    app_->showLog().set(true);
    ShowLogSetting reread(settings_.reopen());
    EXPECT_TRUE(reread.isOn());
    app_.reset();
    Application again(settings_.reopen(), uitest::testTimings());
    EXPECT_TRUE(again.showLog().isOn());
    EXPECT_TRUE(uitest::isShownIn(again.mainWindow().workAreaGroup().log(), again.mainWindow()));
}

TEST_F(MainWindowTest, AnErrorMessageShowsOneAlertWhoseOkClearsIt) {
    app_->showMainWindow();
    // The message holds markup so the checks below can tell whether it is shown as typed.
    model().setErrorMessage("Saving failed: <b>disk</b> full");
    QMessageBox* alert = window().errorAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->isVisible());
    EXPECT_EQ(alert->text(), QString::fromStdString(L10n::Errors::alertTitle()));
    EXPECT_EQ(alert->informativeText(), QStringLiteral("Saving failed: <b>disk</b> full"));
    EXPECT_EQ(alert->textFormat(), Qt::PlainText);
    // Every label of the alert, the informative one Qt makes itself included, shows it verbatim.
    for (const QLabel* label : alert->findChildren<QLabel*>()) {
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
        EXPECT_FALSE(label->openExternalLinks()) << label->objectName().toStdString();
    }
    // A second message while it is open updates the same alert.
    model().setErrorMessage("second");
    // The window hands back the same alert pointer, so a second message makes no second box.
    EXPECT_EQ(window().errorAlert(), alert);
    EXPECT_EQ(alert->informativeText(), QStringLiteral("second"));
    ASSERT_EQ(alert->buttons().size(), 1);
    EXPECT_EQ(alert->buttons().front()->text(), QStringLiteral("OK"));
    // Clicking the only button clears the model's message; the alert may go away later, so
    // runUntil waits until the window reports none and no message box child is left.
    alert->buttons().front()->click();
    EXPECT_FALSE(model().errorMessage().has_value());
    EXPECT_TRUE(uitest::runUntil([&] { return window().errorAlert() == nullptr; }));
    EXPECT_EQ(window().findChildren<QMessageBox*>().size(), 0);
}

}  // namespace
}  // namespace delver::ui
