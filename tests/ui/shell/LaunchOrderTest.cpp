// The program shows and paints its main window before it makes the panes the window hides, and
// completes the window right after its first paint: the completed window is the window made whole
// at once, in every widget, place, visibility and Tab stop, with any restored choice of plotter and
// log.
#include <QApplication>
#include <QEvent>
#include <QSplitter>
#include <QTest>
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/DelverModel.h"
#include "tests/app/support/ModelTestAccess.h"
#include "tests/ui/support/UiTestSupport.h"
#include "ui/devices/DeviceList.h"
#include "ui/log/LogView.h"
#include "ui/log/ShowLogSetting.h"
#include "ui/objects/ObjectTable.h"
#include "ui/plotter/PlotterPane.h"
#include "ui/properties/PropertyPane.h"
#include "ui/shell/Application.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/WorkArea.h"
#include "ui/shell/WorkAreaGroup.h"

namespace delver::ui {
namespace {

using Access = DelverModelTestAccess;

// A widget as a test sees it: its class, objectName and its named ancestors' names.
std::string path(const QWidget& widget, const QWidget& window) {
    std::string named = widget.metaObject()->className();
    named += ":" + widget.objectName().toStdString();
    for (const QWidget* up = widget.parentWidget(); up != nullptr && up != &window;
         up = up->parentWidget()) {
        if (!up->objectName().isEmpty()) {
            named = up->objectName().toStdString() + "/" + named;
        }
    }
    return named;
}

// Every widget of the window by its path (how many of each), with whether it is shown and where.
std::multimap<std::string, std::string> widgets(const QWidget& window) {
    std::multimap<std::string, std::string> found;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (widget->isWindow()) {
            continue;
        }
        std::string where = "hidden";
        if (widget->isVisibleTo(&window)) {
            const QRect rect(widget->mapTo(&window, QPoint(0, 0)), widget->size());
            where = std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " +
                    std::to_string(rect.width()) + "x" + std::to_string(rect.height());
        }
        found.emplace(path(*widget, window), where);
    }
    return found;
}

// The widgets Tab reaches, in the window's focus chain from the window on.
std::vector<std::string> tabStops(QWidget& window) {
    std::vector<std::string> stops;
    for (QWidget* next = window.nextInFocusChain(); next != &window;
         next = next->nextInFocusChain()) {
        if ((next->focusPolicy() & Qt::TabFocus) != 0) {
            stops.push_back(path(*next, window));
        }
    }
    return stops;
}

DeviceEntry device(std::uint32_t instance) {
    DeviceEntry entry;
    entry.device.instance = instance;
    entry.id = std::to_string(instance) + "@10.0.0.1";
    entry.name = "Device " + std::to_string(instance);
    entry.status = DeviceEntry::Status::reading(0, 0);
    return entry;
}

struct Start {
    bool plotter;
    bool log;
};

// One program start over settings of its own that hold these choices.
struct Launch {
    Launch(Start start, bool later) {
        SettingsStore store = settings.store();
        store.setBoolean("showPlotter", start.plotter);
        store.setBoolean("showLog", start.log);
        app = std::make_unique<Application>(settings.store(), uitest::testTimings(), later);
    }
    MainWindow& window() const { return app->mainWindow(); }

    uitest::TestSettings settings;
    std::unique_ptr<Application> app;
};

// Until the window has painted and made every pane, its layouts done.
void settle(const Launch& launch) {
    MainWindow& window = launch.window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.findChild<QWidget*>("logView") != nullptr; }));
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::processEvents();
}

TEST(LaunchOrderTest, TheWindowCompletedAfterShowingIsTheWindowMadeWhole) {
    for (const Start start :
         {Start{false, false}, Start{true, false}, Start{false, true}, Start{true, true}}) {
        SCOPED_TRACE(testing::Message() << "plotter " << start.plotter << " log " << start.log);
        Launch whole(start, false);
        Launch later(start, true);
        whole.app->showMainWindow();
        later.app->showMainWindow();
        settle(whole);
        settle(later);
        EXPECT_EQ(widgets(later.window()), widgets(whole.window()));
        EXPECT_EQ(tabStops(later.window()), tabStops(whole.window()));

        // What the user does next finds the same window too: the panes and devices shown.
        for (const Launch* launch : {&whole, &later}) {
            launch->app->model().setShowPlotter(true);
            launch->app->showLog().set(true);
            Access::setDevices(launch->app->model(), {device(7)});
        }
        settle(whole);
        settle(later);
        EXPECT_EQ(widgets(later.window()), widgets(whole.window()));
        EXPECT_EQ(tabStops(later.window()), tabStops(whole.window()));
    }
}

// The names of the widgets that were shown, however briefly, while it watched.
class ShowWatch : public QObject {
  public:
    ShowWatch() { qApp->installEventFilter(this); }
    ~ShowWatch() override { qApp->removeEventFilter(this); }
    std::vector<std::string> shown;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            shown.push_back(watched->objectName().toStdString());
        }
        return false;
    }
};

// Which of the hidden panes existed when the watched window began its first paint.
class FirstPaintWatch : public QObject {
  public:
    explicit FirstPaintWatch(QWidget& window) : window_(window) { window.installEventFilter(this); }
    bool painted = false;
    std::vector<std::string> madeBeforeIt;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted) {
            painted = true;
            for (const char* name : {"workAreaPanes", "plotterPane", "logView"}) {
                if (window_.findChild<QWidget*>(name) != nullptr) {
                    madeBeforeIt.push_back(name);
                }
            }
        }
        return false;
    }

  private:
    QWidget& window_;
};

TEST(LaunchOrderTest, PanesStartingHiddenAreMadeOnlyAfterTheWindowsFirstPaint) {
    Launch later(Start{false, false}, true);
    MainWindow& window = later.window();
    for (const char* name : {"emptyState", "headerBar", "toolbar", "logBar"}) {
        EXPECT_NE(window.findChild<QWidget*>(name), nullptr) << name;
    }
    for (const char* name : {"workAreaPanes", "plotterPane", "logView"}) {
        EXPECT_EQ(window.findChild<QWidget*>(name), nullptr) << name;
    }
    ShowWatch watch;
    FirstPaintWatch firstPaint(window);
    later.app->showMainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.findChild<QWidget*>("logView") != nullptr; }));
    // Their making cannot delay the first frame.
    EXPECT_TRUE(firstPaint.painted);
    EXPECT_EQ(firstPaint.madeBeforeIt, std::vector<std::string>{});
    for (const char* name : {"workAreaPanes", "plotterPane", "logView"}) {
        const QWidget* pane = window.findChild<QWidget*>(name);
        ASSERT_NE(pane, nullptr) << name;
        EXPECT_FALSE(pane->isVisibleTo(&window)) << name;
        // Not even for a moment: a pane shown lays itself out, and the chart replots, for nobody.
        EXPECT_EQ(std::count(watch.shown.begin(), watch.shown.end(), name), 0) << name;
    }
}

TEST(LaunchOrderTest, ARestoredLogIsMadeWithTheWindowTheDevicePanesStillAfter) {
    Launch later(Start{false, true}, true);
    MainWindow& window = later.window();
    const QWidget* log = window.findChild<QWidget*>("logView");
    ASSERT_NE(log, nullptr);
    EXPECT_TRUE(log->isVisibleTo(&window));
    EXPECT_EQ(window.findChild<QWidget*>("workAreaPanes"), nullptr);
    later.app->showMainWindow();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window.findChild<QWidget*>("workAreaPanes") != nullptr; }));
    const QWidget* panes = window.findChild<QWidget*>("workAreaPanes");
    ASSERT_NE(panes, nullptr);
    EXPECT_FALSE(panes->isVisibleTo(&window));
}

TEST(LaunchOrderTest, APaneShownBeforeTheWindowIsMadeThen) {
    Launch later(Start{false, false}, true);
    MainWindow& window = later.window();
    later.app->model().setShowPlotter(true);
    const QWidget* plotter = window.findChild<QWidget*>("plotterPane");
    ASSERT_NE(plotter, nullptr);
    EXPECT_TRUE(plotter->isVisibleTo(&window));
    Access::setDevices(later.app->model(), {device(3)});
    const QWidget* panes = window.findChild<QWidget*>("workAreaPanes");
    ASSERT_NE(panes, nullptr);
    EXPECT_TRUE(panes->isVisibleTo(&window));
}

TEST(LaunchOrderTest, EachPaneAccessorGivesItsPaneBeforeTheFirstPaint) {
    struct Case {
        const char* name;
        QWidget& (*pane)(MainWindow&);
    };
    const std::vector<Case> cases{
        {"deviceList",
         [](MainWindow& w) -> QWidget& { return w.workAreaGroup().workArea().deviceList(); }},
        {"objectTable",
         [](MainWindow& w) -> QWidget& { return w.workAreaGroup().workArea().objectTable(); }},
        {"propertyPane",
         [](MainWindow& w) -> QWidget& { return w.workAreaGroup().workArea().propertyPane(); }},
        {"plotterPane", [](MainWindow& w) -> QWidget& { return w.workAreaGroup().plotter(); }},
        {"logView", [](MainWindow& w) -> QWidget& { return w.workAreaGroup().log(); }},
    };
    Launch whole(Start{false, false}, false);
    whole.app->showMainWindow();
    settle(whole);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Launch later(Start{false, false}, true);
        MainWindow& window = later.window();
        ASSERT_EQ(window.findChild<QWidget*>(c.name), nullptr);
        QWidget& pane = c.pane(window);
        EXPECT_EQ(&pane, window.findChild<QWidget*>(c.name));
        EXPECT_EQ(&c.pane(window), &pane);
        EXPECT_FALSE(pane.isVisibleTo(&window));
        // Made on demand, it stands where the whole window has it, and the window still completes
        // to the same one.
        later.app->showMainWindow();
        settle(later);
        EXPECT_EQ(widgets(later.window()), widgets(whole.window()));
        EXPECT_EQ(tabStops(later.window()), tabStops(whole.window()));
    }
}

}  // namespace
}  // namespace delver::ui
