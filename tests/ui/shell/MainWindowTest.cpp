// The main window opens at its size with its title and the work-area group in its two forms.
#include <gtest/gtest.h>

#include "localization/L10nState.h"
#include "tests/ui/support/UiTestSupport.h"
#include "ui/Application.h"
#include "ui/MainWindow.h"
#include "ui/ShowLogSetting.h"
#include "ui/WorkArea.h"
#include "ui/WorkAreaGroup.h"
#include "ui/WorkAreaSlot.h"

namespace delver::ui {
namespace {

using uitest::child;
using uitest::isShownIn;

class MainWindowTest : public testing::Test {
  protected:
    uitest::TestSettings settings_;
    Application app_{settings_.store(), uitest::testTimings()};
};

TEST_F(MainWindowTest, OpensAtItsSizeWithTheNameAndRunStateInItsTitle) {
    app_.showMainWindow();
    MainWindow& window = app_.mainWindow();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.minimumSize(), QSize(1100, 560));
    EXPECT_GE(window.width(), 1100);
    EXPECT_TRUE(window.windowTitle().startsWith("BACnet Delver"));
    EXPECT_TRUE(window.windowTitle().endsWith(QString::fromStdString(L10n::State::stopped())));
}

TEST_F(MainWindowTest, FirstLaunchShowsTheWorkAreaAloneWithItsEmptyState) {
    MainWindow& window = app_.mainWindow();
    WorkAreaGroup& group = window.workAreaGroup();
    EXPECT_FALSE(isShownIn(group.plotterSlot(), window));
    EXPECT_FALSE(isShownIn(group.logSlot(), window));
    EXPECT_FALSE(group.workArea().showsPanes());
    EXPECT_TRUE(isShownIn(*child(window, "emptyState"), window));
}

TEST_F(MainWindowTest, PlotterAndLogPanesFollowTheirSettings) {
    MainWindow& window = app_.mainWindow();
    WorkAreaGroup& group = window.workAreaGroup();
    struct Case {
        bool plotter;
        bool log;
    };
    for (const Case c :
         {Case{true, false}, Case{false, true}, Case{true, true}, Case{false, false}}) {
        app_.model().setShowPlotter(c.plotter);
        app_.showLog().set(c.log);
        EXPECT_EQ(isShownIn(group.plotterSlot(), window), c.plotter) << c.plotter << c.log;
        EXPECT_EQ(isShownIn(group.logSlot(), window), c.log) << c.plotter << c.log;
        EXPECT_TRUE(isShownIn(group.workArea(), window));
    }
}

TEST_F(MainWindowTest, SlotsTakeTheirPaneAndReplaceAnEarlierOne) {
    WorkAreaSlot& slot = app_.mainWindow().workAreaGroup().workArea().objectTableSlot();
    QPointer<QWidget> first = new QWidget;
    slot.place(first);
    EXPECT_EQ(slot.pane(), first.data());
    EXPECT_EQ(first->parentWidget(), &slot);
    auto* second = new QWidget;
    slot.place(second);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(slot.pane(), second);
}

TEST_F(MainWindowTest, ShowLogChoiceSurvivesARestart) {
    app_.showLog().set(true);
    ShowLogSetting reread(settings_.reopen());
    EXPECT_TRUE(reread.isOn());
}

}  // namespace
}  // namespace delver::ui
