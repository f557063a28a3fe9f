// The main window by keyboard: where the focus shows, where Tab goes, and the commands and keys
// of the help window.
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "tests/ui/support/ShellFixture.h"
#include "ui/devices/DeviceListModel.h"
#include "ui/devices/DeviceListView.h"
#include "ui/header/HeaderBar.h"
#include "ui/log/ShowLogSetting.h"
#include "ui/shell/EmptyState.h"
#include "ui/toolbar/Toolbar.h"
#include "ui/widgets/Theme.h"
#include "ui/widgets/ThemedButton.h"

namespace delver::ui {
namespace {

using KeyboardTest = ShellTest;

bool near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 40 && std::abs(a.green() - b.green()) <= 40 &&
           std::abs(a.blue() - b.blue()) <= 40;
}

TEST_F(KeyboardTest, TheFocusShowsAsARingInTheThemesStyleOnItsButtons) {
    showActive();
    struct Case {
        const char* name;
        QWidget* button;
        QColor ring;
    };
    const QColor light(255, 255, 255);
    QWidget* emptyState = child("emptyState");
    ASSERT_NE(emptyState, nullptr);
    // On the work area's light backdrop the empty state's ring is dark: a light one would vanish.
    const std::vector<Case> cases{
        {"themed button", &window().toolbar().csvButton(),
         Theme::themeForeground(window().palette())},
        {"Start/Stop", &window().headerBar().startStopButton(), light},
        {"empty state's button", child<QPushButton>("emptyStateButton"),
         emptyState->palette().color(QPalette::WindowText)},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.button, nullptr) << c.name;
        c.button->setEnabled(true);
        // Tab gives the focus; a click never does.
        EXPECT_EQ(c.button->focusPolicy(), Qt::TabFocus) << c.name;
        c.button->clearFocus();
        const QImage plain = c.button->grab().toImage();
        c.button->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(c.button->hasFocus()) << c.name;
        const QImage focused = c.button->grab().toImage();
        EXPECT_NE(plain, focused) << c.name;
        const QPoint edge(1, focused.height() / 2);
        EXPECT_TRUE(near(focused.pixelColor(edge), c.ring))
            << c.name << ": " << focused.pixelColor(edge).name().toStdString();
    }
    // The empty state's ring stands out from the area around the button.
    const QColor area = emptyState->palette().color(QPalette::Window);
    const QColor ring = emptyState->palette().color(QPalette::WindowText);
    EXPECT_GE(std::abs(area.lightness() - ring.lightness()), 128)
        << area.name().toStdString() << " " << ring.name().toStdString();
}

TEST_F(KeyboardTest, ThemedTextFieldsShowTheFocusAsAFrame) {
    Access::setDevices(model(), {device(1, DeviceEntry::Status::ready(), {object(1, "Supply")})});
    model().setSelectedDeviceID(model().devices()[0].id);
    model().setSelectedObjectID(ObjectID(ObjectType(0), 1));
    Access::setProperties(
        model(),
        {PropertyRow{PropertyID(28), "Air", {BACnetValue::characterString("Air")}, false}});
    model().setSelectedPropertyID(PropertyID(28));
    Access::setRunning(model(), true);
    const auto stop = qScopeGuard([&] { Access::setRunning(model(), false); });
    showActive();
    for (const char* name : {"addressField", "filterField", "writeValue"}) {
        auto* field = child<QLineEdit>(name);
        ASSERT_NE(field, nullptr) << name;
        ASSERT_TRUE(field->isVisible() && field->isEnabled()) << name;
        field->clearFocus();
        const QImage plain = field->grab().toImage();
        field->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(field->hasFocus()) << name;
        const QImage focused = field->grab().toImage();
        // The same size, and a frame of two opaque pixels where a pale border and the pale fill
        // were (the grab is drawn on nothing, so paleness shows as transparency).
        EXPECT_EQ(focused.size(), plain.size()) << name;
        const int y = focused.height() / 2;
        for (int x : {0, 1}) {
            const QColor before = plain.pixelColor(x, y);
            const QColor after = focused.pixelColor(x, y);
            EXPECT_LE(before.alpha(), 160) << name << " x=" << x;
            EXPECT_GE(after.alpha(), 250) << name << " x=" << x;
        }
    }
}

// The relative luminance of a colour (sRGB), 0 for black to 1 for white.
double luminance(const QColor& colour) {
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// The contrast ratio of two colours, 1 (the same lightness) to 21 (black and white).
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The pixels of two pictures of the same place whose colours stand apart by at least `ratio`.
int pixelsApart(const QImage& a, const QImage& b, double ratio) {
    const QImage first = a.convertToFormat(QImage::Format_RGB32);
    const QImage second = b.convertToFormat(QImage::Format_RGB32);
    int apart = 0;
    for (int y = 0; y < std::min(first.height(), second.height()); ++y) {
        for (int x = 0; x < std::min(first.width(), second.width()); ++x) {
            if (contrast(first.pixelColor(x, y), second.pixelColor(x, y)) >= ratio) {
                ++apart;
            }
        }
    }
    return apart;
}

QPalette darkPalette() {
    QPalette dark = QApplication::style()->standardPalette();
    const QColor window(36, 36, 38);
    const QColor text(235, 235, 240);
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        dark.setColor(group, QPalette::Window, window);
        dark.setColor(group, QPalette::WindowText, text);
        dark.setColor(group, QPalette::Base, QColor(28, 28, 30));
        dark.setColor(group, QPalette::AlternateBase, window);
        dark.setColor(group, QPalette::Text, text);
        dark.setColor(group, QPalette::Button, QColor(58, 58, 60));
        dark.setColor(group, QPalette::ButtonText, text);
    }
    return dark;
}

// Every control Tab reaches, in a window that shows them all (running, plotter and log shown; the
// empty state, then a device chosen with, in the right-hand pane, the property list with a
// property chosen or a trend log's records), marks the focus so that it can be found: focused and
// not, the pictures of its place differ in at least as many pixels as its width and height
// together, each by a contrast of 2:1 or more. Sizes follow the fonts, so the measure does too.
TEST_F(KeyboardTest, EveryTabStopShowsTheFocusPlainlyInLightAndDark) {
    const ObjectID input(ObjectType(0), 1);
    const ObjectID trendLog(ObjectType(20), 1);
    ObjectEntry supply = object(1, "Supply");
    supply.value = "21.5";
    supply.number = 21.5;
    ObjectEntry log = object(1, "Log");
    log.id = trendLog;
    Access::setRunning(model(), true);
    model().setShowPlotter(true);
    app_->showLog().set(true);
    const QPalette saved = QApplication::palette();
    const auto stop = qScopeGuard([&] {
        Access::setRunning(model(), false);
        QApplication::setPalette(saved);
    });
    showActive();

    struct Scene {
        const char* name;
        std::function<void()> open;
        std::vector<std::string> stops;  // among the stops Tab must reach
    };
    const std::vector<Scene> scenes{
        {"no device yet", [] {}, {"settingsButton", "emptyStateButton", "logText"}},
        {"property list",
         [&] {
             Access::setDevices(model(), {device(1, DeviceEntry::Status::ready(), {supply, log})});
             model().setSelectedDeviceID(model().devices()[0].id);
             model().setSelectedObjectID(input);
             Access::setProperties(
                 model(),
                 {PropertyRow{
                      PropertyID(77), "Supply", {BACnetValue::characterString("Supply")}, false},
                  PropertyRow{
                      PropertyID(28), "Air", {BACnetValue::characterString("Air")}, false}});
             model().setSelectedPropertyID(PropertyID(28));
             model().togglePlot(input);
         },
         {"settingsButton", "deviceCards", "objectTableView", "propertyTable", "writeValue",
          "writePriority", "legendChip", "logText"}},
        {"trend log",
         [&] {
             model().setSelectedObjectID(trendLog);
             std::vector<TrendPoint> records;
             for (std::int64_t i = 0; i < 3; ++i) {
                 records.push_back(TrendPoint{i, std::nullopt, "t" + std::to_string(i),
                                              std::to_string(i), static_cast<double>(i), ""});
             }
             Access::setTrend(model(), records);
         },
         {"objectTableView", "trendTable", "trendLimitPicker"}},
    };
    for (const Scene& scene : scenes) {
        scene.open();
        // The plotter brings its legend in on its next refresh.
        ASSERT_TRUE(uitest::runUntil([&] {
            return std::all_of(
                scene.stops.begin(), scene.stops.end(), [&](const std::string& name) {
                    return window().findChild<QWidget*>(QString::fromStdString(name)) != nullptr;
                });
        })) << scene.name;
        for (const auto& [look, palette] :
             {std::pair{"light", QApplication::style()->standardPalette()},
              std::pair{"dark", darkPalette()}}) {
            SCOPED_TRACE(testing::Message() << scene.name << ", " << look);
            QApplication::setPalette(palette);
            QCoreApplication::processEvents();
            std::vector<std::string> visited;
            QWidget* first = child("addressField");
            ASSERT_NE(first, nullptr);
            QWidget* at = first;
            at->setFocus(Qt::TabFocusReason);
            do {
                ASSERT_TRUE(at->hasFocus());
                const std::string name = at->objectName().toStdString();
                visited.push_back(name);
                const QRect place(at->mapTo(&window(), QPoint(0, 0)), at->size());
                const QImage focused = window().grab(place).toImage();
                at->clearFocus();
                const QImage plain = window().grab(place).toImage();
                at->setFocus(Qt::TabFocusReason);
                EXPECT_GE(pixelsApart(plain, focused, 2.0), at->width() + at->height())
                    << name << " " << at->width() << "x" << at->height()
                    << ", pixels apart by 1.5:1: " << pixelsApart(plain, focused, 1.5);
                QTest::keyClick(at, Qt::Key_Tab);
                at = QApplication::focusWidget();
            } while (at != nullptr && at != first && visited.size() < 100);
            EXPECT_EQ(at, first) << "Tab never came round";
            for (const std::string& name : scene.stops) {
                EXPECT_NE(std::find(visited.begin(), visited.end(), name), visited.end()) << name;
            }
        }
    }
}

TEST_F(KeyboardTest, TabLeavesThePropertyListForTheValueFieldAndNeverPicksAProperty) {
    Access::setDevices(model(), {device(1, DeviceEntry::Status::ready(), {object(1, "Supply")})});
    model().setSelectedDeviceID(model().devices()[0].id);
    model().setSelectedObjectID(ObjectID(ObjectType(0), 1));
    Access::setProperties(
        model(),
        {PropertyRow{PropertyID(77), "Supply", {BACnetValue::characterString("Supply")}, false},
         PropertyRow{PropertyID(117), "degrees-celsius", {BACnetValue::enumerated(62)}, false},
         PropertyRow{PropertyID(28), "Air", {BACnetValue::characterString("Air")}, false}});
    Access::setRunning(model(), true);
    const auto stop = qScopeGuard([&] { Access::setRunning(model(), false); });
    showActive();
    auto* table = child<QTableView>("propertyTable");
    auto* value = child<QLineEdit>("writeValue");
    ASSERT_NE(table, nullptr);
    ASSERT_NE(value, nullptr);
    model().setSelectedPropertyID(PropertyID(117));
    ASSERT_TRUE(value->isEnabled());
    table->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(table->hasFocus());
    struct Step {
        const char* what;
        QWidget* from;
        int key;
        QWidget* focus;
        PropertyID selected;
    };
    const std::vector<Step> steps{
        {"Tab from the list", table, Qt::Key_Tab, value, PropertyID(117)},
        {"Backtab from the field", value, Qt::Key_Backtab, table, PropertyID(117)},
        {"Down in the list", table, Qt::Key_Down, table, PropertyID(28)},
        {"Up in the list", table, Qt::Key_Up, table, PropertyID(117)},
        {"Tab again", table, Qt::Key_Tab, value, PropertyID(117)},
    };
    for (const Step& step : steps) {
        QTest::keyClick(step.from, static_cast<Qt::Key>(step.key));
        EXPECT_TRUE(step.focus->hasFocus())
            << step.what << ": "
            << (QApplication::focusWidget()
                    ? QApplication::focusWidget()->objectName().toStdString()
                    : "none");
        EXPECT_EQ(model().selectedPropertyID(), step.selected) << step.what;
    }
}

TEST_F(KeyboardTest, TheSelectedCardIsScrolledIntoViewAsCardsComeBeforeIt) {
    showActive();
    // The first device that answers is selected; many with smaller instances come after it.
    Access::setDevices(model(), {device(500, DeviceEntry::Status::ready())});
    model().setSelectedDeviceID(model().devices()[0].id);
    const std::string selected = model().devices()[0].id;
    std::vector<DeviceEntry> devices;
    for (std::uint32_t instance = 1; instance <= 60; ++instance) {
        devices.push_back(device(instance, DeviceEntry::Status::ready()));
    }
    devices.push_back(device(500, DeviceEntry::Status::ready()));
    Access::setDevices(model(), devices);
    auto* cards = child<DeviceListView>("deviceCards");
    ASSERT_NE(cards, nullptr);
    const auto selectedInView = [&] {
        const int row = cards->rows().rowOf(selected);
        return row >= 0 &&
               cards->viewport()->rect().contains(cards->visualRect(cards->rows().index(row)));
    };
    EXPECT_TRUE(uitest::runUntil(selectedInView));
    // The first Tab into the list lands on the selected card, which can be seen.
    cards->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(cards->focusedDeviceID(), selected);
    EXPECT_TRUE(selectedInView());
    // A card the user scrolled away stays away while more cards come.
    cards->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    ASSERT_TRUE(uitest::runUntil([&] { return !selectedInView(); }));
    devices.insert(devices.begin(), device(0, DeviceEntry::Status::ready()));
    Access::setDevices(model(), devices);
    for (int turn = 0; turn < 3; ++turn) {
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(selectedInView());
}

// Shows the help window and makes it the active one.
QWidget& helpInFront(Application& app) {
    app.openHelp();
    QWidget* help = app.helpWindow();
    EXPECT_NE(help, nullptr);
    QApplication::setActiveWindow(help);
    EXPECT_TRUE(uitest::runUntil([help] { return QApplication::activeWindow() == help; }));
    return *help;
}

TEST_F(KeyboardTest, TheMenusShortcutsWorkWhileTheHelpWindowIsInFront) {
    showActive();
    QWidget& help = helpInFront(*app_);
    Access::setStatistics(model(), DelverStatistics{5, 4, 1, 0});
    Access::setOutputIsEmpty(model(), false);
    QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &help;
    // Clear Log (Ctrl+K), a command of the main window's menu.
    QTest::keyClick(target, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(model().statistics(), DelverStatistics{});
    EXPECT_TRUE(model().outputIsEmpty());
    // Help (F1) from the help window leaves the one help window in front.
    QTest::keyClick(target, Qt::Key_F1);
    EXPECT_EQ(app_->helpWindow(), &help);
    EXPECT_TRUE(help.isVisible());
}

TEST_F(KeyboardTest, TheHelpWindowClosesWithCtrlWAndEscape) {
    showActive();
    for (const QKeySequence& keys :
         {QKeySequence(Qt::ControlModifier | Qt::Key_W), QKeySequence(Qt::Key_Escape)}) {
        QPointer<QWidget> help = &helpInFront(*app_);
        QWidget* target =
            QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : help.data();
        QTest::keySequence(target, keys);
        EXPECT_TRUE(uitest::runUntil([&] { return help.isNull() || !help->isVisible(); }))
            << keys.toString().toStdString();
        // The main window stays.
        EXPECT_TRUE(window().isVisible());
    }
}

TEST_F(KeyboardTest, EscapeInTheHelpSearchClearsItBeforeItClosesTheWindow) {
    showActive();
    QPointer<QWidget> help = &helpInFront(*app_);
    auto* search = uitest::child<QLineEdit>(*help, "helpSearchField");
    ASSERT_NE(search, nullptr);
    search->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(search->hasFocus());
    QTest::keyClicks(search, "cov");
    ASSERT_EQ(search->text(), "cov");
    // With text in the field, Escape clears the search; the window stays.
    QTest::keyClick(search, Qt::Key_Escape);
    EXPECT_EQ(search->text(), QString());
    for (int turn = 0; turn < 3; ++turn) {
        QCoreApplication::processEvents();
    }
    ASSERT_FALSE(help.isNull());
    EXPECT_TRUE(help->isVisible());
    // In an empty field Escape closes the window.
    QTest::keyClick(search, Qt::Key_Escape);
    EXPECT_TRUE(uitest::runUntil([&] { return help.isNull() || !help->isVisible(); }));
    EXPECT_TRUE(window().isVisible());
}

}  // namespace
}  // namespace delver::ui
