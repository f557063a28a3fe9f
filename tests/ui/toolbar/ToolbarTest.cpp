// The toolbar: enable rules and tooltips that follow the model, the address field's border, and
// fields bound both ways without disturbing typing.
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "localization/L10nToolbar.h"
#include "tests/ui/support/ShellFixture.h"
#include "ui/shell/Menus.h"
#include "ui/toolbar/AlarmsPopover.h"
#include "ui/toolbar/Toolbar.h"
#include "ui/widgets/Popover.h"
#include "ui/widgets/ThemedButton.h"

namespace delver::ui {
namespace {

// Shell fixture with a helper that brings the toolbar to the state where its alarms popover can
// open.
class ToolbarTest : public ShellTest {
  protected:
    // Opens the alarms popover of a ready, selected device in a running window; the toolbar.
    Toolbar& openAlarmsOfASelectedDevice() {
        // Device 3 is listed ready, selected and the model running: all three are needed for the
        // alarms button to be enabled, so the click opens the popover.
        app_->showMainWindow();
        Toolbar& bar = window().toolbar();
        Access::setDevices(model(), {device(3, DeviceEntry::Status::ready())});
        model().setSelectedDeviceID(model().devices().front().id);
        Access::setRunning(model(), true);
        bar.alarmsButton().click();
        return bar;
    }
};

// An empty text is valid but gives nothing to ask. Spaces around an address and an explicit port
// are accepted. An octet of 256, a host name, three octets, or port 0 mark the field invalid.
TEST_F(ToolbarTest, AddressTextsDecideTheBorderTooltipAndAsking) {
    struct Case {
        const char* text;
        bool invalid;
        bool askWhileRunning;
    };
    const Case cases[] = {
        {"", false, false},
        {"192.168.1.20", false, true},
        {"192.168.1.20:47809", false, true},
        {" 10.0.0.1 ", false, true},
        {"192.168.1.256", true, false},
        {"device.local", true, false},
        {"192.168.1", true, false},
        {"10.0.0.1:0", true, false},
    };
    Toolbar& bar = window().toolbar();
    // Each case checks Ask both stopped and running, then leaves the model stopped so the next
    // case starts the same way.
    for (const Case& c : cases) {
        model().setAddressText(c.text);
        EXPECT_EQ(bar.addressField().text(), QString::fromLatin1(c.text));
        EXPECT_EQ(bar.addressInvalid(), c.invalid) << c.text;
        const std::string expected =
            c.invalid ? L10n::Toolbar::invalidAddressHelp() : L10n::Toolbar::askAddressHelp();
        // The tooltip holds the help HTML-escaped, so the expected text is escaped before the
        // search.
        EXPECT_TRUE(
            bar.addressField().toolTip().contains(QString::fromStdString(expected).toHtmlEscaped()))
            << c.text;
        // The stylesheet carries that colour only while the text is invalid; that is how the
        // border is checked.
        EXPECT_EQ(bar.addressField().styleSheet().contains("rgba(255,59,48"), c.invalid) << c.text;
        Access::setRunning(model(), false);
        EXPECT_FALSE(bar.askButton().isEnabled()) << c.text;
        Access::setRunning(model(), true);
        EXPECT_EQ(bar.askButton().isEnabled(), c.askWhileRunning) << c.text;
        Access::setRunning(model(), false);
    }
}

TEST_F(ToolbarTest, AlarmsAndRefreshNeedARunningModelAndAReadySelectedDevice) {
    Toolbar& bar = window().toolbar();
    // Also checks that alarms and refresh always agree, then returns the shared state.
    const auto enabled = [&] {
        EXPECT_EQ(bar.alarmsButton().isEnabled(), bar.refreshButton().isEnabled());
        return bar.refreshButton().isEnabled();
    };
    // Devices in reading, failed and ready states: only selecting the ready one while running
    // enables the buttons.
    Access::setDevices(model(), {device(1, DeviceEntry::Status::reading(3, 10)),
                                 device(2, DeviceEntry::Status::failed("timeout")),
                                 device(3, DeviceEntry::Status::ready())});
    Access::setRunning(model(), true);
    model().setSelectedDeviceID(std::nullopt);
    EXPECT_FALSE(enabled());
    model().setSelectedDeviceID(model().devices()[0].id);
    EXPECT_FALSE(enabled());
    model().setSelectedDeviceID(model().devices()[1].id);
    EXPECT_FALSE(enabled());
    model().setSelectedDeviceID(model().devices()[2].id);
    EXPECT_TRUE(enabled());
    Access::setRunning(model(), false);
    EXPECT_FALSE(enabled());
    // The find-devices button shows the menus' findDevices action, so its state and tooltip come
    // from that action; here, with the model stopped, it is off.
    auto* find = bar.findChild<ThemedButton*>("findDevicesButton");
    ASSERT_NE(find, nullptr);
    EXPECT_EQ(find->defaultAction(), window().menus().findDevices());
    EXPECT_FALSE(find->isEnabled());
    EXPECT_TRUE(find->toolTip().contains(
        QString::fromStdString(L10n::Toolbar::findDevicesHelp()).toHtmlEscaped()));
    EXPECT_FALSE(find->icon().isNull());
}

// The CSV button is enabled only while the selected device has objects that pass the filter.
// "boiler" matches neither object, so it turns off again.
TEST_F(ToolbarTest, TheCsvButtonFollowsTheFilteredObjects) {
    Toolbar& bar = window().toolbar();
    EXPECT_EQ(bar.csvButton().text(), QStringLiteral("CSV"));
    EXPECT_FALSE(bar.csvButton().isEnabled());
    Access::setDevices(model(), {device(4, DeviceEntry::Status::ready(),
                                        {object(1, "Outside air"), object(2, "Return air")})});
    model().setSelectedDeviceID(model().devices().front().id);
    EXPECT_TRUE(bar.csvButton().isEnabled());
    model().setFilterText("boiler");
    EXPECT_FALSE(bar.csvButton().isEnabled());
}

TEST_F(ToolbarTest, TheFilterFieldWritesTheModelAndFollowsIt) {
    // The window must be active for typed keys to reach the focused field.
    showActive();
    QLineEdit& filter = window().toolbar().filterField();
    filter.setFocus();
    QTest::keyClicks(&filter, "ai 3");
    EXPECT_EQ(model().filterText(), "ai 3");
    // Typing "v" at cursor 1 makes "avi 3" and leaves the cursor at 2. The model's write-back must
    // not replace the text in a way that moves the cursor.
    filter.setCursorPosition(1);
    QTest::keyClicks(&filter, "v");
    EXPECT_EQ(model().filterText(), "avi 3");
    EXPECT_EQ(filter.cursorPosition(), 2);
    // Clearing the filter in the model empties the field, so the binding runs both ways.
    model().setFilterText("");
    EXPECT_TRUE(filter.text().isEmpty());
    EXPECT_EQ(filter.width(), 160);
}

TEST_F(ToolbarTest, ReturnInTheAddressFieldWhileStoppedSendsNothing) {
    showActive();
    QLineEdit& address = window().toolbar().addressField();
    address.setFocus();
    QTest::keyClicks(&address, "10.1.2.3");
    EXPECT_EQ(model().addressText(), "10.1.2.3");
    // Return while stopped must not start the model nor send anything: the statistics stay at
    // their default.
    QTest::keyClick(&address, Qt::Key_Return);
    EXPECT_FALSE(model().isRunning());
    EXPECT_EQ(model().statistics(), DelverStatistics{});
    // At least 200, and wide enough for its placeholder in the field's monospaced font.
    EXPECT_GE(address.width(), 200);
    EXPECT_GE(address.width(),
              address.fontMetrics().horizontalAdvance(address.placeholderText()) + 2 * (1 + 7 + 2));
}

// Stop turns off Read again and nothing else: the rows keep their colour and their click, which
// selects the object and closes the popover.
TEST_F(ToolbarTest, AfterStopOnlyReadAgainTurnsOffAndARowClickStillShowsTheObject) {
    Toolbar& bar = openAlarmsOfASelectedDevice();
    const ObjectID pump(ObjectType::analogInput, 2);
    Access::setEvents(model(), {EventRow{pump, "pump", "fault", "", std::nullopt}});
    ASSERT_TRUE(bar.alarmsPopover().isVisible());
    auto* view = qobject_cast<AlarmsView*>(bar.alarmsPopover().content());
    ASSERT_NE(view, nullptr);
    auto* readAgain = uitest::child<QToolButton>(*view, "alarmsReadAgain");
    ASSERT_NE(readAgain, nullptr);
    // Stopping leaves the popover open and enabled; only Read again and the toolbar's alarms
    // button turn off.
    Access::setRunning(model(), false);
    EXPECT_TRUE(bar.alarmsPopover().isVisible());
    EXPECT_FALSE(readAgain->isEnabled());
    EXPECT_FALSE(bar.alarmsButton().isEnabled());
    EXPECT_TRUE(bar.alarmsPopover().isEnabled());
    ASSERT_EQ(view->rows().size(), 1);
    AlarmRow* row = view->rows().front();
    EXPECT_TRUE(row->isEnabled());
    // A filter is set first, so that the click's clearing of it can be seen.
    model().setFilterText("zzz");
    QTest::mouseClick(row, Qt::LeftButton);
    EXPECT_EQ(model().filterText(), "");
    EXPECT_EQ(model().selectedObjectID(), pump);
    EXPECT_TRUE(uitest::runUntil([&] { return !bar.alarmsPopover().isVisible(); }));
}

// Reading the device again, a failed refresh or losing the device leave the popover open: only
// the user closes it.
TEST_F(ToolbarTest, TheAlarmsButtonOpensItsPopoverAndTheDevicesReadingLeavesItOpen) {
    Toolbar& bar = openAlarmsOfASelectedDevice();
    EXPECT_TRUE(bar.alarmsPopover().isVisible());
    ASSERT_NE(bar.alarmsPopover().content(), nullptr);
    EXPECT_NE(qobject_cast<AlarmsView*>(bar.alarmsPopover().content()), nullptr);
    EXPECT_EQ(bar.alarmsPopover().findChildren<AlarmsView*>().size(), 1);
    // Each new status of the selected device replaces the list, and the popover stays open through
    // all of them.
    for (DeviceEntry::Status status :
         {DeviceEntry::Status::reading(1, 4), DeviceEntry::Status::failed("No answer"),
          DeviceEntry::Status::ready()}) {
        Access::setDevices(model(), {device(3, status)});
        EXPECT_TRUE(bar.alarmsPopover().isVisible());
    }
    // Even an empty device list leaves it open; only Escape, the user's own close, hides it.
    Access::setDevices(model(), {});
    EXPECT_TRUE(bar.alarmsPopover().isVisible());
    QTest::keyClick(&bar.alarmsPopover(), Qt::Key_Escape);
    EXPECT_FALSE(bar.alarmsPopover().isVisible());
}

}  // namespace
}  // namespace delver::ui
