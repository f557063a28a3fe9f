// The menu bar's commands: titles, enable rules that follow the model at once, shortcuts that a
// disabled command ignores, toggles bound both ways, and one help window.
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTimer>

#include "app/CommunicationLog.h"
#include "app/PlotStore.h"
#include "localization/L10nCore.h"
#include "localization/L10nHeader.h"
#include "localization/L10nHelp.h"
#include "tests/ui/support/ShellFixture.h"
#include "ui/header/HeaderBar.h"
#include "ui/help/HelpView.h"
#include "ui/log/LogBar.h"
#include "ui/log/ShowLogSetting.h"
#include "ui/shell/Menus.h"
#include "ui/widgets/ThemedButton.h"

namespace delver::ui {
namespace {

using MenusTest = ShellTest;

// Flattens a menu into one list, an action's text or "-" for a separator, so a whole menu compares
// with a single QStringList and a missing separator fails as a shifted entry.
QStringList titles(const QMenu& menu) {
    QStringList shown;
    for (const QAction* action : menu.actions()) {
        shown << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return shown;
}

TEST_F(MenusTest, TheMenuBarHoldsFileDelverAndHelpWithTheirCommandsInOrder) {
    const Menus& menus = window().menus();
    const QList<QAction*> top = window().menuBar()->actions();
    // The size is asserted, not expected, so the indexing into top below never runs past the end
    // when a menu is missing.
    ASSERT_EQ(top.size(), 3);
    EXPECT_EQ(top[0]->text(), QStringLiteral("&File"));
    EXPECT_EQ(top[1]->text(), QStringLiteral("&Delver"));
    EXPECT_EQ(top[2]->text(), QStringLiteral("&Help"));
    // Items carry no "&" here while the titles above do, so these item texts are compared exactly
    // as they are set, mnemonics included.
    EXPECT_EQ(titles(*menus.fileMenu()), (QStringList{"Save Log…", "-", "Export Objects (CSV)…",
                                                      "Export Trend (CSV)…", "-", "Quit"}));
    EXPECT_EQ(
        titles(*menus.delverMenu()),
        (QStringList{"Start", "-", "Find devices", "Refresh", "-", "Plotter", "Clear graph",
                     "Show Log", "Clear Log", "Autoscroll", "Timestamps", "Show raw messages"}));
    // The update check's two commands follow Help (added by the application,
    // ui/update/UpdateCommands.h).
    EXPECT_EQ(titles(*menus.helpMenu()),
              (QStringList{"BACnet Delver Help", "-", "Check for Updates…",
                           "Check for Updates Automatically"}));
    // Pairs an action with the key text it must show; an empty keys string means the action must
    // have no shortcut at all.
    struct Shortcut {
        QAction* action;
        const char* keys;
    };
    for (const Shortcut s :
         {Shortcut{menus.startStop(), "Ctrl+R"}, Shortcut{menus.findDevices(), "Ctrl+Shift+F"},
          Shortcut{menus.refresh(), "Ctrl+Shift+R"}, Shortcut{menus.saveLog(), "Ctrl+S"},
          Shortcut{menus.exportObjects(), "Ctrl+Shift+E"}, Shortcut{menus.clearLog(), "Ctrl+K"},
          Shortcut{menus.help(), "F1"}, Shortcut{menus.exportTrend(), ""},
          Shortcut{menus.plotter(), ""}, Shortcut{menus.showLog(), ""}}) {
        // PortableText writes modifiers as "Ctrl+…" on every platform, so the expected strings
        // hold on macOS too; the object name streamed after names the action that failed.
        EXPECT_EQ(s.action->shortcut().toString(QKeySequence::PortableText),
                  QString::fromLatin1(s.keys))
            << s.action->objectName().toStdString();
    }
}

// The texts are read while the window is built: this base comes before the fixture's window.
struct InGerman {
    L10n::ScopedLanguage german{Language::de};
};
// InGerman is listed before ShellTest, so it is built before the fixture's window and destroyed
// after it, and the German texts stay in force for the window's whole life.
class GermanMenusTest : public InGerman, public ShellTest {};

TEST_F(GermanMenusTest, TitlesAndCommandsAreInTheLanguageOfTheTexts) {
    const Menus& menus = window().menus();
    const QList<QAction*> top = window().menuBar()->actions();
    ASSERT_EQ(top.size(), 3);
    EXPECT_EQ(top[0]->text(), QStringLiteral("&Datei"));
    // Alt+D opens "Datei" alone.
    EXPECT_EQ(top[1]->text(), QStringLiteral("D&elver"));
    EXPECT_EQ(top[2]->text(), QStringLiteral("&Hilfe"));
    EXPECT_EQ(titles(*menus.fileMenu()),
              (QStringList{"Protokoll sichern…", "-", "Objekte exportieren (CSV)…",
                           "Trend exportieren (CSV)…", "-", "Beenden"}));
    // Quit takes the platform's standard key sequence rather than a fixed string, so it is
    // compared as a QKeySequence and not as portable text.
    EXPECT_EQ(menus.quit()->shortcut(), QKeySequence(QKeySequence::Quit));
    EXPECT_EQ(titles(*menus.helpMenu()),
              (QStringList{"BACnet Delver-Hilfe", "-", "Nach Updates suchen …",
                           "Automatisch nach Updates suchen"}));
    EXPECT_EQ(menus.startStop()->text(), QStringLiteral("Starten"));
}

// Two titles with one mnemonic make Alt and the letter step between them instead of opening one.
TEST_F(MenusTest, EveryMenuTitleHasAMnemonicOfItsOwnInEveryLanguage) {
    // A fresh window and Menus are built inside each language's scope, because the titles are read
    // when the menus are built and would not change afterwards.
    for (const Language language :
         {Language::en, Language::nl, Language::de, Language::fr, Language::es}) {
        const L10n::ScopedLanguage texts(language);
        QMainWindow shown;
        Menus menus(model(), app_->showLog(), shown);
        QList<QKeySequence> mnemonics;
        for (const QAction* title : shown.menuBar()->actions()) {
            // QKeySequence::mnemonic turns "&Datei" into Alt+D and returns an empty sequence when
            // the title has no "&".
            const QKeySequence mnemonic = QKeySequence::mnemonic(title->text());
            EXPECT_FALSE(mnemonic.isEmpty())
                << rawValue(language) << " " << title->text().toStdString();
            EXPECT_FALSE(mnemonics.contains(mnemonic))
                << rawValue(language) << " " << title->text().toStdString();
            mnemonics << mnemonic;
        }
        // Together with the two checks above, three entries mean three titles, each with a
        // mnemonic and no two sharing one.
        EXPECT_EQ(mnemonics.size(), 3) << rawValue(language);
    }
}

// No event loop runs between a setter and its check, so the enable state must change inside the
// setter's own call.
TEST_F(MenusTest, StartFollowsTheSettingsAtOnceAndStopIsNeverDisabled) {
    QAction* startStop = window().menus().startStop();
    EXPECT_TRUE(startStop->isEnabled());
    // "BACG" is not a number, so there is no port to open and Start turns off.
    model().setPortText("BACG");
    EXPECT_FALSE(startStop->isEnabled());
    model().setPortText("47808");
    EXPECT_TRUE(startStop->isEnabled());
    // With the range limited, low 10 above high 5 is an empty range and keeps Start off until high
    // becomes 50.
    model().setLimitRange(true);
    model().setRangeLowText("10");
    model().setRangeHighText("5");
    EXPECT_FALSE(startStop->isEnabled());
    model().setRangeHighText("50");
    EXPECT_TRUE(startStop->isEnabled());

    // Port "0" is set before running so that, once running stops, the invalid port shows through
    // in Start being disabled.
    model().setPortText("0");
    Access::setRunning(model(), true);
    EXPECT_EQ(startStop->text(), QString::fromStdString(L10n::Header::stopButton()));
    // While running, the action is Stop and stays enabled despite the invalid port, since stopping
    // needs no port.
    EXPECT_TRUE(startStop->isEnabled());
    EXPECT_EQ(startStop->toolTip().contains("Close the UDP port"), true);
    Access::setRunning(model(), false);
    EXPECT_EQ(startStop->text(), QString::fromStdString(L10n::Header::startButton()));
    EXPECT_FALSE(startStop->isEnabled());
}

TEST_F(MenusTest, ADisabledStartIgnoresCtrlR) {
    showActive();
    model().setPortText("not a port");
    QTest::keyClick(&window(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_FALSE(model().isRunning());
    // No start problem shows that the start was never tried, not that it was tried and failed.
    EXPECT_FALSE(model().startProblem().has_value());
}

TEST_F(MenusTest, CtrlRFromTheKeyboardAndTheHeaderButtonRunTheOneSharedCommand) {
    showActive();
    Access::setRunning(model(), true);
    // Stop needs no port: the model stops and publishes the stopped state.
    QTest::keyClick(&window(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_FALSE(model().isRunning());
    // The header button uses the menu's QAction as its default action, so its text, enable state
    // and trigger are the menu command's own.
    EXPECT_EQ(window().headerBar().startStopButton().defaultAction(), window().menus().startStop());
    Access::setRunning(model(), true);
    window().headerBar().startStopButton().click();
    EXPECT_FALSE(model().isRunning());
}

TEST_F(MenusTest, RunCommandsNeedARunningModel) {
    const Menus& menus = window().menus();
    EXPECT_FALSE(menus.findDevices()->isEnabled());
    EXPECT_FALSE(menus.refresh()->isEnabled());
    Access::setRunning(model(), true);
    EXPECT_TRUE(menus.findDevices()->isEnabled());
    EXPECT_TRUE(menus.refresh()->isEnabled());
    Access::setRunning(model(), false);
    EXPECT_FALSE(menus.findDevices()->isEnabled());
}

TEST_F(MenusTest, FileCommandsNeedSomethingToSave) {
    const Menus& menus = window().menus();
    EXPECT_FALSE(menus.saveLog()->isEnabled());
    EXPECT_FALSE(menus.exportObjects()->isEnabled());
    EXPECT_FALSE(menus.exportTrend()->isEnabled());

    model().logSystem("hello");
    EXPECT_TRUE(menus.saveLog()->isEnabled());
    model().clearLog();
    // Clearing the log leaves nothing to save, so Save Log turns off again at once.
    EXPECT_FALSE(menus.saveLog()->isEnabled());

    Access::setDevices(model(), {device(5, DeviceEntry::Status::ready(),
                                        {object(1, "Outside air"), object(2, "Supply air")})});
    // Export Objects needs a selected device whose objects are listed, not only devices in the
    // model.
    model().setSelectedDeviceID(model().devices().front().id);
    EXPECT_TRUE(menus.exportObjects()->isEnabled());
    // Objects there, all filtered out: nothing to export.
    model().setFilterText("nothing matches this");
    EXPECT_FALSE(menus.exportObjects()->isEnabled());
    // "supply" still matches "Supply air", so one object survives the filter and export turns back
    // on.
    model().setFilterText("supply");
    EXPECT_TRUE(menus.exportObjects()->isEnabled());

    TrendPoint point;
    point.text = "1.0";
    // One trend point is enough for Export Trend.
    Access::setTrend(model(), {point});
    EXPECT_TRUE(menus.exportTrend()->isEnabled());
}

TEST_F(MenusTest, TogglesAreBoundBothWays) {
    const Menus& menus = window().menus();
    // Binds a menu toggle to a getter and a setter on the state it mirrors, so one loop checks
    // each toggle both ways.
    struct Toggle {
        QAction* action;
        std::function<bool()> read;
        std::function<void(bool)> write;
    };
    const std::vector<Toggle> toggles{
        {menus.plotter(), [&] { return model().showPlotter(); },
         [&](bool on) { model().setShowPlotter(on); }},
        {menus.autoscroll(), [&] { return model().autoscroll(); },
         [&](bool on) { model().setAutoscroll(on); }},
        {menus.timestamps(), [&] { return model().showTimestamps(); },
         [&](bool on) { model().setShowTimestamps(on); }},
        {menus.showRaw(), [&] { return model().showRawFrames(); },
         [&](bool on) { model().setShowRawFrames(on); }},
        {menus.showLog(), [&] { return app_->showLog().isOn(); },
         [&](bool on) { app_->showLog().set(on); }},
    };
    for (const Toggle& t : toggles) {
        const std::string name = t.action->objectName().toStdString();
        EXPECT_TRUE(t.action->isCheckable()) << name;
        EXPECT_TRUE(t.action->isEnabled()) << name;
        const bool before = t.read();
        EXPECT_EQ(t.action->isChecked(), before) << name;
        // Triggering the action must flip the state it mirrors, not only the action's own check
        // mark.
        t.action->trigger();
        EXPECT_EQ(t.read(), !before) << name;
        EXPECT_EQ(t.action->isChecked(), !before) << name;
        // Writing through the state, not the action, checks the other direction, and puts the
        // original value back for the next toggle and test.
        t.write(before);
        EXPECT_EQ(t.action->isChecked(), before) << name;
    }
}

TEST_F(MenusTest, ShowLogInTheMenuAndTheLogBarToggleAreOneChoice) {
    showActive();
    QAction* menuToggle = window().menus().showLog();
    ThemedButton& barToggle = window().logBar().logToggle();
    menuToggle->trigger();
    EXPECT_TRUE(app_->showLog().isOn());
    EXPECT_TRUE(barToggle.isChecked());
    EXPECT_TRUE(uitest::isShownIn(*child("logView"), window()));
    // The menu's Show Log has no shortcut, as the first test shows, so Ctrl+L reaches the log
    // bar's button.
    QTest::keyClick(&window(), Qt::Key_L, Qt::ControlModifier);
    // A button's shortcut presses it visibly before it flips.
    EXPECT_TRUE(uitest::runUntil([&] { return !app_->showLog().isOn(); }));
    EXPECT_FALSE(menuToggle->isChecked());
    EXPECT_FALSE(barToggle.isChecked());
    // A ShowLogSetting read from the reopened settings shows that the choice was stored, not just
    // held in memory.
    EXPECT_FALSE(ShowLogSetting(settings_.reopen()).isOn());
}

TEST_F(MenusTest, ClearGraphIsAlwaysEnabledAndEmptiesThePlotStore) {
    QAction* clearGraph = window().menus().clearGraph();
    EXPECT_TRUE(clearGraph->isEnabled());
    model().setShowPlotter(false);
    EXPECT_TRUE(clearGraph->isEnabled());
    Access::setRunning(model(), true);
    EXPECT_TRUE(clearGraph->isEnabled());
    Access::setRunning(model(), false);
    model().plot().record({{"AI 1", 1.5}, {"AI 2", 2.5}});
    // Asserted so that the zero after Clear Graph comes from clearing and not from an empty store.
    ASSERT_GT(model().plot().sampleIndex(), 0);
    clearGraph->trigger();
    EXPECT_EQ(model().plot().sampleIndex(), 0);
    // Clearing keeps the series but leaves each of them without points.
    for (const auto& series : model().plot().storedSeries()) {
        EXPECT_TRUE(series.points.empty());
    }
}

TEST_F(MenusTest, HelpOpensOneHelpWindowInFront) {
    QAction* help = window().menus().help();
    help->trigger();
    QWidget* first = app_->helpWindow();
    ASSERT_NE(first, nullptr);
    // One HelpView inside; a second trigger below must not add another.
    EXPECT_EQ(first->findChildren<HelpView*>().size(), 1);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->windowTitle(), QString::fromStdString(L10n::Help::windowTitle()));
    EXPECT_EQ(first->minimumSize(), QSize(720, 460));
    help->trigger();
    // The second trigger returns the same window rather than building a new one.
    EXPECT_EQ(app_->helpWindow(), first);
    EXPECT_EQ(first->findChildren<HelpView*>().size(), 1);
    int helpWindows = 0;
    // Counts visible top-level widgets named "helpWindow", so a second window that is not the one
    // the application returns would still be caught.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        helpWindows += top->objectName() == "helpWindow" && top->isVisible() ? 1 : 0;
    }
    EXPECT_EQ(helpWindows, 1);
}

TEST_F(MenusTest, ClosingTheMainWindowClosesTheHelpWindowAndQuittingStopsTheModel) {
    app_->showMainWindow();
    window().menus().help()->trigger();
    // A QPointer turns null if closing deletes the help window, so the check below never reads a
    // dangling pointer.
    QPointer<QWidget> help = app_->helpWindow();
    Access::setRunning(model(), true);
    QSignalSpy closed(&window(), &MainWindow::closed);
    window().close();
    EXPECT_EQ(closed.size(), 1);
    EXPECT_TRUE(help.isNull() || !help->isVisible());
    // Closing asked the application to quit; its event loop ends and announces it.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
    QCoreApplication::exec();
    // The model is checked only after the loop has ended, where quitting is expected to have
    // stopped it.
    EXPECT_FALSE(model().isRunning());
}

}  // namespace
}  // namespace delver::ui
