// The device list: one card per device with its lines, tooltip and controls, kept in place.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QTest>
#include <QToolButton>

#include "localization/L10nControl.h"
#include "localization/L10nDevices.h"
#include "tests/ui/work/WorkFixture.h"
#include "ui/DeviceCard.h"
#include "ui/DeviceList.h"
#include "ui/ElidedLabel.h"

namespace delver::ui {
namespace {

using namespace worktest;
using uitest::child;

// Turns the localization functions' std::string results into QString for comparison.
QString q(const std::string& text) {
    return QString::fromStdString(text);
}

class DeviceListTest : public WorkFixture {
  protected:
    // A narrow list, about as wide as a side pane, built on the fixture's model.
    DeviceListTest() { list_.resize(260, 600); }
    DeviceCard& card(const DeviceEntry& entry) {
        // Looks up the card by entry id. The EXPECT records a missing card without stopping the
        // test.
        DeviceCard* found = list_.cardFor(entry.id);
        EXPECT_NE(found, nullptr);
        return *found;
    }
    // The status the card shows: a failure's wrapping label or the one-line status.
    QString status(const DeviceEntry& entry) {
        // Exactly one of the two status labels may be visible, so the helper also checks that the
        // other one is hidden.
        if (shown(entry, "deviceStatus")) {
            EXPECT_FALSE(shown(entry, "deviceStatusLine"));
            return child<QLabel>(card(entry), "deviceStatus")->text();
        }
        EXPECT_TRUE(shown(entry, "deviceStatusLine"));
        return child<ElidedLabel>(card(entry), "deviceStatusLine")->text();
    }
    bool shown(const DeviceEntry& entry, const char* name) {
        // isVisibleTo is taken relative to the card, so it gives an answer before the list window
        // is ever shown.
        return child<QWidget>(card(entry), name)->isVisibleTo(&card(entry));
    }
    DeviceList list_{model_};
};

TEST_F(DeviceListTest, StatusLinesFollowReadingFailureAndReady) {
    DeviceEntry fresh = device(1);
    fresh.status = DeviceEntry::Status::reading(0, 0);
    DeviceEntry counting = device(2);
    counting.status = DeviceEntry::Status::reading(50, 120);
    DeviceEntry failed = device(3);
    failed.status = DeviceEntry::Status::failed("No answer");
    DeviceEntry bare = device(4, "", {object(analogInput, 1, "a")});
    DeviceEntry named =
        device(5, "AHU", {object(analogInput, 1, "a"), object(analogInput, 2, "b")});
    named.vendor = "Acme";
    named.model = "Box 9";
    setDevices({fresh, counting, failed, bare, named});

    // reading(0, 0) has no total, so the card shows the plain reading text with the spinner;
    // reading(50, 120) shows the counted progress.
    EXPECT_EQ(status(fresh), q(L10n::Devices::reading()));
    EXPECT_TRUE(shown(fresh, "deviceSpinner"));
    EXPECT_EQ(status(counting), q(L10n::Devices::readingProgress(50, 120)));
    EXPECT_TRUE(status(counting).endsWith("50/120"));
    EXPECT_EQ(status(failed), "No answer");
    EXPECT_TRUE(shown(failed, "deviceFailedIcon"));
    EXPECT_FALSE(shown(failed, "deviceSpinner"));
    // A failure message may wrap, but the label is capped at two lines of its font.
    EXPECT_LE(child<QLabel>(card(failed), "deviceStatus")->maximumHeight(),
              2 * child<QLabel>(card(failed), "deviceStatus")->fontMetrics().lineSpacing());
    // A device without vendor or model shows only its object count, and named shows all three
    // parts joined by middle dots.
    EXPECT_EQ(status(bare), "1 object");
    EXPECT_EQ(status(named), "Acme · Box 9 · 2 objects");
    EXPECT_FALSE(shown(named, "deviceSpinner"));
    EXPECT_FALSE(shown(named, "deviceFailedIcon"));
}

TEST_F(DeviceListTest, ALongReadyLineEndsInAnEllipsisOnANarrowList) {
    DeviceEntry entry = device(7, "AHU", {object(analogInput, 1, "a")});
    entry.vendor = "Example Controls International";
    entry.model = "Zone Controller ZC-200 Extended";
    setDevices({entry});
    list_.resize(200, 600);
    list_.show();
    // The events are processed so the layout gives the label its narrow width before its shown
    // text is read.
    QCoreApplication::processEvents();
    auto* line = child<ElidedLabel>(card(entry), "deviceStatusLine");
    EXPECT_EQ(line->text(),
              "Example Controls International · Zone Controller ZC-200 Extended · "
              "1 object");
    // text() keeps the full line, while shownText() is cut at the right with U+2026.
    EXPECT_TRUE(line->shownText().endsWith(QChar(0x2026))) << line->shownText().toStdString();
    EXPECT_TRUE(line->shownText().startsWith("Example"));
}

TEST_F(DeviceListTest, NameAndAddressLinesAndTooltip) {
    DeviceEntry unnamed = device(12);
    DeviceEntry otherPort = device(13, "Chiller");
    // The port change alters the device, so the entry id is derived again to match what the model
    // would give.
    otherPort.device.address.endpoint.port = 47809;
    otherPort.id = DelverModel::deviceEntryID(otherPort.device);
    otherPort.status = DeviceEntry::Status::reading(0, 0);
    setDevices({unnamed, otherPort});

    EXPECT_EQ(child<QLabel>(card(unnamed), "deviceName")->text(), "Device 12");
    // The unnamed device takes its default name from its instance number. The address line is the
    // instance and the address, and the port shows only in the second case.
    EXPECT_EQ(child<ElidedLabel>(card(unnamed), "deviceAddress")->text(), "12 · 192.168.1.10");
    EXPECT_EQ(child<QLabel>(card(otherPort), "deviceName")->text(), "Chiller");
    EXPECT_EQ(child<ElidedLabel>(card(otherPort), "deviceAddress")->text(),
              "13 · 192.168.1.10:47809");
    // The tooltip names the vendor, APDU and segmentation also while the device is read.
    const QString tip = card(otherPort).toolTip();
    EXPECT_TRUE(tip.contains(q(L10n::Devices::vendor(7)))) << tip.toStdString();
    // The APDU text is compared in escaped form because the card's tooltip passes through
    // plainTooltip.
    EXPECT_TRUE(tip.contains(q(L10n::Devices::maxAPDU(480, "segmented-both")).toHtmlEscaped()))
        << tip.toStdString();
}

TEST_F(DeviceListTest, DeviceTextsAreNeverMarkup) {
    setDevices({device(1, "<b>bold</b> & <img src=x>")});
    DeviceEntry entry = device(1);
    auto* name = child<QLabel>(card(entry), "deviceName");
    // The name label uses plain text, so tags and ampersands are shown exactly as typed.
    EXPECT_EQ(name->textFormat(), Qt::PlainText);
    EXPECT_EQ(name->text(), "<b>bold</b> & <img src=x>");
}

TEST_F(DeviceListTest, ControlsOnlyOnTheSelectedCardWhileRunning) {
    const DeviceEntry a = device(1);
    const DeviceEntry b = device(2);
    setDevices({a, b});
    EXPECT_FALSE(card(a).isSelected());
    EXPECT_FALSE(card(b).isSelected());
    // A click selects through the model, and the card's highlight follows the model's selection.
    QTest::mouseClick(&card(b), Qt::LeftButton);
    EXPECT_EQ(model_.selectedDeviceID(), b.id);
    EXPECT_TRUE(card(b).isSelected());
    EXPECT_FALSE(card(a).isSelected());
    EXPECT_FALSE(shown(b, "readAgainButton"));
    EXPECT_FALSE(shown(b, "deviceMenuButton"));
    // The two controls need both selection and running; the selection itself outlives the switch
    // back to not running.
    setRunning(true);
    EXPECT_TRUE(shown(b, "readAgainButton"));
    EXPECT_TRUE(shown(b, "deviceMenuButton"));
    EXPECT_FALSE(shown(a, "readAgainButton"));
    EXPECT_FALSE(shown(a, "deviceMenuButton"));
    setRunning(false);
    EXPECT_TRUE(card(b).isSelected());
    EXPECT_FALSE(shown(b, "readAgainButton"));
    EXPECT_FALSE(shown(b, "deviceMenuButton"));
}

TEST_F(DeviceListTest, TappingTheSelectedCardAgainKeepsObjectAndFilter) {
    const DeviceEntry a = device(1, "", {object(analogInput, 1, "a")});
    setDevices({a});
    QTest::mouseClick(&card(a), Qt::LeftButton);
    model_.setFilterText("a");
    model_.setSelectedObjectID(ObjectID(analogInput, 1));
    // A second click on the already selected card must not reset the filter or the object chosen
    // inside it.
    QTest::mouseClick(&card(a), Qt::LeftButton);
    EXPECT_EQ(model_.filterText(), "a");
    EXPECT_EQ(model_.selectedObjectID(), ObjectID(analogInput, 1));
}

TEST_F(DeviceListTest, ManagementMenuItemsInOrder) {
    const DeviceEntry a = device(1);
    setDevices({a});
    const QList<QAction*> actions = card(a).managementMenu().actions();
    // Three communication commands, a separator, then warm and cold restart, in that order.
    ASSERT_EQ(actions.size(), 6);
    EXPECT_EQ(actions[0]->text(), q(L10n::Control::enableCommunicationButton()));
    EXPECT_EQ(actions[1]->text(), q(L10n::Control::disableCommunicationButton()));
    EXPECT_EQ(actions[2]->text(), q(L10n::Control::disableInitiationButton()));
    EXPECT_TRUE(actions[3]->isSeparator());
    EXPECT_EQ(actions[4]->text(), q(L10n::Control::restartWarmButton()));
    EXPECT_EQ(actions[5]->text(), q(L10n::Control::restartColdButton()));
    auto* button = child<QToolButton>(card(a), "deviceMenuButton");
    EXPECT_EQ(button->accessibleName(), q(L10n::Control::title()));
    EXPECT_TRUE(button->toolTip().contains(q(L10n::Control::menuHelp())));
}

// Progress updates reuse each card rather than replacing it, so a card's open menu stays visible
// through eight more updates.
TEST_F(DeviceListTest, CardsAreKeptInPlaceSoAnOpenMenuSurvivesProgress) {
    DeviceEntry a = device(1);
    a.status = DeviceEntry::Status::reading(1, 10);
    const DeviceEntry b = device(3);
    setDevices({a, b});
    DeviceCard* first = list_.cardFor(a.id);
    list_.show();
    first->managementMenu().popup(QPoint(10, 10));
    ASSERT_TRUE(first->managementMenu().isVisible());
    for (int done = 2; done <= 9; ++done) {
        a.status = DeviceEntry::Status::reading(done, 10);
        setDevices({a, b});
    }
    // The pointer comparison proves the card object itself survived the updates.
    EXPECT_EQ(list_.cardFor(a.id), first);
    EXPECT_TRUE(first->managementMenu().isVisible());
    EXPECT_EQ(status(a), q(L10n::Devices::readingProgress(9, 10)));
    first->managementMenu().hide();

    // A device joining in the middle is placed in the model's order; one leaving loses its card.
    const DeviceEntry middle = device(2);
    setDevices({a, middle, b});
    std::vector<DeviceCard*> cards = list_.cards();
    ASSERT_EQ(cards.size(), 3U);
    EXPECT_EQ(cards[0]->deviceID(), a.id);
    EXPECT_EQ(cards[1]->deviceID(), middle.id);
    EXPECT_EQ(cards[2]->deviceID(), b.id);
    setDevices({middle});
    // After the last update only middle remains, and the cards of a and b are gone from both
    // lookup and list.
    EXPECT_EQ(list_.cardFor(a.id), nullptr);
    EXPECT_EQ(list_.cards().size(), 1U);
}

}  // namespace
}  // namespace delver::ui
