// The device list: one card per device with its lines, tooltip and controls, drawn only where
// seen, followed in place and reached from the keyboard.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/DeviceStore.h"
#include "localization/L10nControl.h"
#include "localization/L10nDevices.h"
#include "localization/L10nState.h"
#include "tests/ui/support/WorkFixture.h"
#include "ui/devices/DeviceCard.h"
#include "ui/devices/DeviceList.h"
#include "ui/devices/DeviceListModel.h"
#include "ui/devices/DeviceListView.h"

namespace delver::ui {
namespace {

using namespace worktest;

using uitest::q;

// U+2026, the single ellipsis character that elided lines must end with. Tests chop this one
// character to compare the rest of the text.
const QChar ellipsis(0x2026);

// Shows a DeviceList on the fixture's model_, then reads back the card layout the list reports
// once the event loop has run. Tests feed entries through setDevices and setRunning and check
// cards, rows and signals.
class DeviceListTest : public WorkFixture {
  protected:
    DeviceListTest() {
        // A shown list with a fixed size gives the viewport a real width, and every wrapping and
        // elision check below depends on it. Tests that resize change it from this 260 by 600.
        list_.resize(260, 600);
        list_.show();
    }
    // The card as the list lays it out now.
    DeviceCardLayout card(const DeviceEntry& entry) {
        settle();
        const auto shown = list_.cardLayout(entry.id);
        // A missing card fails here with its id, but an empty layout is returned, so the caller's
        // own expectation fails instead of the test crashing.
        EXPECT_TRUE(shown.has_value()) << entry.id;
        return shown.value_or(DeviceCardLayout{});
    }
    // The lines are joined with newlines, so a one-line status compares directly with a plain
    // string.
    QString status(const DeviceEntry& entry) { return card(entry).statusLines.join('\n'); }
    // Lets the turn's coalesced changes and the layout run.
    static void settle() {
        // Several rounds are needed because applying one turn's coalesced changes posts more work,
        // such as the layout. A single pass can leave a card in its old shape.
        for (int turn = 0; turn < 3; ++turn) {
            QCoreApplication::processEvents();
        }
    }
    DeviceListView& view() { return list_.view(); }
    DeviceListModel& rows() { return list_.view().rows(); }
    // rowOf returns -1 for an id not listed, which gives an invalid index.
    QModelIndex indexOf(const DeviceEntry& entry) { return rows().index(rows().rowOf(entry.id)); }
    QRect cardRect(const DeviceEntry& entry) { return card(entry).card; }
    void click(const DeviceEntry& entry) {
        // Clicks the card's center in viewport coordinates, the same coordinates cardLayout
        // reports.
        QTest::mouseClick(view().viewport(), Qt::LeftButton, {}, cardRect(entry).center());
    }
    // Visibility relative to the list, so the answer depends on the list showing the button and
    // not on the window's state.
    bool controlsShown() { return view().readAgainButton().isVisibleTo(&list_); }

    // model_ belongs to the WorkFixture base, which is built before this member, so the list is
    // always made on a live model.
    DeviceList list_{model_};
};

TEST_F(DeviceListTest, StatusLinesFollowReadingFailureAndReady) {
    DeviceEntry fresh = device(1);
    // reading(0, 0) has no count yet: the card shows the plain reading text and a spinner.
    // reading(50, 120) instead shows progress ending in "50/120".
    fresh.status = DeviceEntry::Status::reading(0, 0);
    DeviceEntry counting = device(2);
    counting.status = DeviceEntry::Status::reading(50, 120);
    DeviceEntry failed = device(3);
    failed.status = DeviceEntry::Status::failed("No answer");
    // A ready card with no vendor shows only the object count, in singular form for one object.
    DeviceEntry bare = device(4, "", {object(analogInput, 1, "a")});
    DeviceEntry named =
        device(5, "AHU", {object(analogInput, 1, "a"), object(analogInput, 2, "b")});
    named.vendor = "Acme";
    named.model = "Box 9";
    setDevices({fresh, counting, failed, bare, named});

    EXPECT_EQ(status(fresh), q(L10n::Devices::reading()));
    EXPECT_FALSE(card(fresh).spinnerRect.isEmpty());
    EXPECT_EQ(status(counting), q(L10n::Devices::readingProgress(50, 120)));
    EXPECT_TRUE(status(counting).endsWith("50/120"));
    EXPECT_EQ(status(failed), "No answer");
    EXPECT_FALSE(card(failed).iconRect.isEmpty());
    EXPECT_TRUE(card(failed).spinnerRect.isEmpty());
    EXPECT_EQ(status(bare), "1 object");
    // With vendor and model, the ready line is vendor · model · count, and the count is plural for
    // two objects.
    EXPECT_EQ(status(named), "Acme · Box 9 · 2 objects");
    EXPECT_TRUE(card(named).spinnerRect.isEmpty());
    EXPECT_TRUE(card(named).iconRect.isEmpty());
    // While a card is being read and seen, its spinner turns.
    EXPECT_TRUE(uitest::runUntil([&] { return view().spinnersTurning(); }));
}

// The failure text wraps to at most two lines, and the second ends in an ellipsis. The card's
// height grows, and the neighbour is pushed below it.
TEST_F(DeviceListTest, AFailureWrapsOntoTwoLinesAtMostAndItsCardGrows) {
    DeviceEntry entry = device(3);
    const DeviceEntry neighbour = device(4);
    setDevices({entry, neighbour});
    // Measured while the entry still has the status device() gives it, before the failure is set.
    const int readyHeight = cardRect(entry).height();
    entry.status = DeviceEntry::Status::failed(
        "The device refused the request: the service is not supported by this device at all, "
        "whatever the property, the object or the priority asked for");
    // The same id is given again, so the existing row is updated in place with the new status.
    setDevices({entry, neighbour});
    const DeviceCardLayout shown = card(entry);
    ASSERT_EQ(shown.statusLines.size(), 2);
    EXPECT_TRUE(shown.statusLines[1].endsWith(ellipsis)) << shown.statusLines[1].toStdString();
    EXPECT_GT(shown.card.height(), readyHeight);
    // The rows below moved down with it: cards never overlap.
    EXPECT_GT(cardRect(neighbour).top(), shown.card.bottom());
}

TEST_F(DeviceListTest, ALongReadyLineEndsInAnEllipsisOnANarrowList) {
    DeviceEntry entry = device(7, "AHU", {object(analogInput, 1, "a")});
    entry.vendor = "Example Controls International";
    entry.model = "Zone Controller ZC-200 Extended";
    setDevices({entry});
    // The resize comes after setDevices, but status() settles first, so the card is laid out at
    // the narrower width.
    list_.resize(200, 600);
    const QString line = status(entry);
    EXPECT_TRUE(line.endsWith(ellipsis)) << line.toStdString();
    EXPECT_TRUE(line.startsWith("Example"));
    // The card's text data keeps the whole line; only the drawn line is elided.
    EXPECT_EQ(DeviceCardTexts::of(entry).status,
              "Example Controls International · Zone Controller ZC-200 Extended · 1 object");
}

TEST_F(DeviceListTest, NameAndAddressLinesAndTooltip) {
    DeviceEntry unnamed = device(12);
    DeviceEntry otherPort = device(13, "Chiller");
    // Only otherPort leaves the fixture's port. Its address line gains ":47809", while device 12's
    // line shows the address alone.
    otherPort.device.address.endpoint.port = 47809;
    // The entry id is derived from the device, which now holds the new port, so it is worked out
    // again to match.
    otherPort.id = DelverModel::deviceEntryID(otherPort.device);
    otherPort.status = DeviceEntry::Status::reading(0, 0);
    setDevices({unnamed, otherPort});

    EXPECT_EQ(card(unnamed).name, "Device 12");
    EXPECT_EQ(card(unnamed).address, "12 · 192.168.1.10");
    EXPECT_EQ(card(otherPort).name, "Chiller");
    EXPECT_EQ(card(otherPort).address, "13 · 192.168.1.10:47809");
    // The tooltip names the vendor, APDU and segmentation also while the device is read.
    const QString tip = rows().data(indexOf(otherPort), Qt::ToolTipRole).toString();
    EXPECT_TRUE(tip.contains(q(L10n::Devices::vendor(7)))) << tip.toStdString();
    // The tooltip text is HTML-escaped, so the expected piece is escaped too before the search.
    EXPECT_TRUE(tip.contains(q(L10n::Devices::maxAPDU(480, "segmented-both")).toHtmlEscaped()))
        << tip.toStdString();
    EXPECT_TRUE(tip.contains("Chiller"));
}

// The card cuts the name with an ellipsis. The tooltip holds the whole name with its angle
// brackets escaped, so no raw "<plant" appears.
TEST_F(DeviceListTest, ALongNameIsCutWithAnEllipsisAndWholeInTheTooltip) {
    const std::string name = "Air handling unit 4 of the north wing, second floor <plant room>";
    const DeviceEntry entry = device(21, name);
    setDevices({entry});
    const QString shown = card(entry).name;
    EXPECT_TRUE(shown.endsWith(ellipsis)) << shown.toStdString();
    // chopped(1) drops the ellipsis, and what is left must be the start of the full name.
    EXPECT_TRUE(q(name).startsWith(shown.chopped(1)));
    const QString tip = rows().data(indexOf(entry), Qt::ToolTipRole).toString();
    EXPECT_TRUE(tip.contains(q(name).toHtmlEscaped())) << tip.toStdString();
    EXPECT_FALSE(tip.contains("<plant")) << tip.toStdString();
}

// Markup in a name is shown literally on the card and in DisplayRole. Only the rich-text tooltip
// escapes &, < and >.
TEST_F(DeviceListTest, DeviceTextsAreNeverMarkup) {
    const DeviceEntry entry = device(1, "<b>bold</b> & <img src=x>");
    setDevices({entry});
    EXPECT_EQ(card(entry).name, "<b>bold</b> & <img src=x>");
    EXPECT_EQ(rows().data(indexOf(entry), Qt::DisplayRole).toString(), "<b>bold</b> & <img src=x>");
    const QString tip = rows().data(indexOf(entry), Qt::ToolTipRole).toString();
    EXPECT_TRUE(tip.contains("&lt;b&gt;bold&lt;/b&gt; &amp; &lt;img src=x&gt;"))
        << tip.toStdString();
}

TEST_F(DeviceListTest, ControlsOnlyOnTheSelectedCardWhileRunning) {
    const DeviceEntry a = device(1);
    const DeviceEntry b = device(2);
    setDevices({a, b});
    settle();
    // Grabbed before the click, so each card's pixels can be compared with themselves after
    // selection.
    const QImage before = view().viewport()->grab().toImage();
    click(b);
    EXPECT_EQ(model_.selectedDeviceID(), b.id);
    settle();
    // The selected card is tinted; the other is not.
    const QImage after = view().viewport()->grab().toImage();
    // A point 4 px inside each card's left edge at mid height. Only b's pixel may change there,
    // which shows that the tint follows the selection.
    const QPoint inB = cardRect(b).topLeft() + QPoint(4, cardRect(b).height() / 2);
    const QPoint inA = cardRect(a).topLeft() + QPoint(4, cardRect(a).height() / 2);
    EXPECT_NE(after.pixel(inB), before.pixel(inB));
    EXPECT_EQ(after.pixel(inA), before.pixel(inA));
    EXPECT_FALSE(controlsShown());
    // Controls appear only while running and only on the selected card; stopping hides them but
    // keeps the selection.
    setRunning(true);
    settle();
    EXPECT_TRUE(controlsShown());
    EXPECT_TRUE(cardRect(b).contains(view().readAgainButton().geometry().center() +
                                     view().readAgainButton().parentWidget()->pos()));
    EXPECT_TRUE(view().menuButton().isVisibleTo(&list_));
    // The name line makes room for the controls.
    EXPECT_LT(card(b).nameRect.right(), card(a).nameRect.right());
    setRunning(false);
    settle();
    EXPECT_EQ(model_.selectedDeviceID(), b.id);
    EXPECT_FALSE(controlsShown());
}

// A second click on the card already selected must not reset the filter or the selected object.
TEST_F(DeviceListTest, TappingTheSelectedCardAgainKeepsObjectAndFilter) {
    const DeviceEntry a = device(1, "", {object(analogInput, 1, "a")});
    setDevices({a});
    click(a);
    model_.setFilterText("a");
    model_.setSelectedObjectID(ObjectID(analogInput, 1));
    click(a);
    EXPECT_EQ(model_.filterText(), "a");
    EXPECT_EQ(model_.selectedObjectID(), ObjectID(analogInput, 1));
}

TEST_F(DeviceListTest, ManagementMenuItemsInOrder) {
    const DeviceEntry a = device(1);
    setDevices({a});
    const QList<QAction*> actions = view().managementMenu().actions();
    // Six entries: three communication actions, a separator at index 3, then warm and cold
    // restart.
    ASSERT_EQ(actions.size(), 6);
    EXPECT_EQ(actions[0]->text(), q(L10n::Control::enableCommunicationButton()));
    EXPECT_EQ(actions[1]->text(), q(L10n::Control::disableCommunicationButton()));
    EXPECT_EQ(actions[2]->text(), q(L10n::Control::disableInitiationButton()));
    EXPECT_TRUE(actions[3]->isSeparator());
    EXPECT_EQ(actions[4]->text(), q(L10n::Control::restartWarmButton()));
    EXPECT_EQ(actions[5]->text(), q(L10n::Control::restartColdButton()));
    QToolButton& button = view().menuButton();
    // The menu button has no text, so its accessible name and tooltip come from the localized
    // strings.
    EXPECT_EQ(button.accessibleName(), q(L10n::Control::title()));
    EXPECT_TRUE(button.toolTip().contains(q(L10n::Control::menuHelp())));
}

// Progress on a card with its menu open updates the row in place: no model reset, and the open
// menu stays open.
TEST_F(DeviceListTest, RowsFollowTheListInPlaceSoAnOpenMenuSurvivesProgress) {
    DeviceEntry a = device(1);
    a.status = DeviceEntry::Status::reading(1, 10);
    const DeviceEntry b = device(3);
    setDevices({a, b});
    model_.setSelectedDeviceID(a.id);
    setRunning(true);
    settle();
    // Set up before the progress loop and checked only at the very end, so a reset from progress,
    // a join or a leave all count.
    QSignalSpy resets(&rows(), &QAbstractItemModel::modelReset);
    view().managementMenu().popup(QPoint(10, 10));
    ASSERT_TRUE(view().managementMenu().isVisible());
    // Eight progress steps, each laid out, with the menu open throughout.
    for (int done = 2; done <= 9; ++done) {
        a.status = DeviceEntry::Status::reading(done, 10);
        setDevices({a, b});
        settle();
    }
    EXPECT_TRUE(view().managementMenu().isVisible());
    EXPECT_EQ(status(a), q(L10n::Devices::readingProgress(9, 10)));
    view().managementMenu().hide();

    // A device joining in the middle is placed in the model's order; one leaving loses its row.
    QSignalSpy inserted(&rows(), &QAbstractItemModel::rowsInserted);
    const DeviceEntry middle = device(2);
    // b is still at row 2 after middle takes row 1, so the insertion moved b without rebuilding
    // the rows.
    setDevices({a, middle, b});
    ASSERT_EQ(rows().rowCount(), 3);
    EXPECT_EQ(rows().rowOf(middle.id), 1);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(rows().data(rows().index(2), DeviceListModel::deviceIDRole).toString(), q(b.id));
    // a and b leave together; the rows shrink to one, still without a reset.
    setDevices({middle});
    EXPECT_EQ(rows().rowOf(a.id), -1);
    EXPECT_EQ(rows().rowCount(), 1);
    EXPECT_EQ(resets.count(), 0);
}

TEST_F(DeviceListTest, ManyDevicesAreRowsNotWidgets) {
    std::vector<DeviceEntry> many;
    for (std::uint32_t instance = 1; instance <= 2000; ++instance) {
        many.push_back(device(instance, "Device number " + std::to_string(instance)));
    }
    // Counted before the devices arrive, so any widget made for a card would raise the count.
    const int widgetsBefore = static_cast<int>(list_.findChildren<QWidget*>().size());
    setDevices(many);
    settle();
    EXPECT_EQ(rows().rowCount(), 2000);
    // Only the cards in view are drawn; no device has a widget of its own.
    EXPECT_EQ(static_cast<int>(list_.findChildren<QWidget*>().size()), widgetsBefore);
    // The list scrolls to its last card.
    view().scrollToBottom();
    settle();
    // The last card intersects the viewport after scrolling, so even rows far below the first
    // screen have a laid-out rect.
    EXPECT_TRUE(view().viewport()->rect().intersects(cardRect(many.back())));
}

// Twenty rounds of setDevices in one turn are coalesced into a single dataChanged covering rows 0
// to 49, sent only once the event loop runs.
TEST_F(DeviceListTest, ChangesOfOneTurnAreOneUpdate) {
    std::vector<DeviceEntry> devices;
    for (std::uint32_t instance = 1; instance <= 50; ++instance) {
        devices.push_back(device(instance));
    }
    setDevices(devices);
    settle();
    // Started after the first settle, so the initial listing is not counted.
    QSignalSpy updates(&rows(), &QAbstractItemModel::dataChanged);
    for (int step = 1; step <= 20; ++step) {
        for (DeviceEntry& entry : devices) {
            entry.status = DeviceEntry::Status::reading(step, 20);
        }
        setDevices(devices);
    }
    // Nothing until the turn ends, then one update for all of it.
    EXPECT_EQ(updates.count(), 0);
    settle();
    ASSERT_EQ(updates.count(), 1);
    EXPECT_EQ(updates.front().at(0).value<QModelIndex>().row(), 0);
    EXPECT_EQ(updates.front().at(1).value<QModelIndex>().row(), 49);
    EXPECT_EQ(status(devices[10]), q(L10n::Devices::readingProgress(20, 20)));
    // A change of the object rows alone does not touch the cards.
    devices[3].objects = {object(analogInput, 1, "a")};
    setDevices(devices);
    settle();
    devices[3].objects[0].value = "2.0";
    setDevices(devices);
    settle();
    EXPECT_EQ(updates.count(), 2);
}

using Runs = std::vector<std::pair<int, int>>;

// rowsRestyled carries runs of (first, last) rows. They must name exactly the rows whose name
// changed, at the positions they hold once the turn's joins and leaves are applied.
TEST_F(DeviceListTest, RestyledRowsAreWhereTheirDevicesAreAtTheEndOfTheTurn) {
    // Devices 10, 20, …, 200 listed; in one turn some change, then others join or leave.
    struct Case {
        const char* what;
        std::vector<std::uint32_t> changing;
        std::vector<std::uint32_t> joining;
        std::vector<std::uint32_t> leaving;
    };
    // Example for the second case: with 5, 35 and 36 joining, 30 moves from row 2 to row 3, 40
    // moves from 3 to 6, and 150 moves from 14 to 17. The expected runs are (3,3), (6,6) and
    // (17,17).
    const std::vector<Case> cases{
        {"no row moves", {30, 150, 40}, {}, {}},
        {"rows join above and between", {30, 150, 40}, {5, 35, 36}, {}},
        {"rows leave above, and a changed one", {30, 150, 40}, {}, {10, 40}},
        {"most rows change, one joins", {20, 30, 40, 50, 60, 70, 80, 90, 100}, {1}, {}},
        {"most rows change, one of them leaves", {20, 30, 40, 50, 60, 70, 80, 90}, {}, {50}},
        {"all change, in runs, then the first and last leave",
         {10,  20,  30,  40,  50,  60,  70,  80,  90,  100,
          110, 120, 130, 140, 150, 160, 170, 180, 190, 200},
         {},
         {10, 200}},
        {"runs out of order, one joins inside a run", {100, 110, 120, 30, 40, 50, 130}, {115}, {}},
    };
    for (const Case& change : cases) {
        std::vector<DeviceEntry> devices;
        for (std::uint32_t instance = 10; instance <= 200; instance += 10) {
            devices.push_back(device(instance));
        }
        setDevices(devices);
        settle();
        // The spy is made after the first listing is settled, so only this case's one turn is
        // counted.
        QSignalSpy restyled(&rows(), &DeviceListModel::rowsRestyled);
        for (DeviceEntry& entry : devices) {
            if (std::find(change.changing.begin(), change.changing.end(), entry.device.instance) !=
                change.changing.end()) {
                entry.name = "changed";
            }
        }
        // The renamed entries are sent first, and the joins and leaves are sent in the same turn,
        // so the rows reported must already account for the second call.
        setDevices(devices);
        for (const std::uint32_t instance : change.joining) {
            devices.push_back(device(instance));
        }
        std::erase_if(devices, [&](const DeviceEntry& entry) {
            return std::find(change.leaving.begin(), change.leaving.end(), entry.device.instance) !=
                   change.leaving.end();
        });
        // Joiners are appended, so the list is sorted back into the store's order before it is
        // sent.
        std::sort(devices.begin(), devices.end(), DeviceStore::precedes);
        setDevices(devices);
        settle();
        std::vector<int> expected;
        for (int row = 0; row < rows().rowCount(); ++row) {
            if (rows().entryAt(row).name == "changed") {
                expected.push_back(row);
            }
        }
        ASSERT_EQ(restyled.count(), 1) << change.what;
        std::vector<int> shown;
        // -2 lets the first run start at row 0. Each later run must start past before + 1, so two
        // runs that touch would fail; they should have been one run.
        int before = -2;
        for (const auto& [first, last] : restyled.front().at(0).value<Runs>()) {
            // In order, apart.
            EXPECT_GT(first, before + 1) << change.what;
            EXPECT_LE(first, last) << change.what;
            for (int row = first; row <= last; ++row) {
                shown.push_back(row);
            }
            before = last;
        }
        EXPECT_EQ(shown, expected) << change.what;
        // Cleared so each case starts from the same twenty rows.
        setDevices({});
    }
}

TEST_F(DeviceListTest, TheKeyboardMovesSelectsAndOpensTheMenu) {
    // Line edits before and after the list give Tab somewhere to come from and somewhere to go.
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* before = new QLineEdit(&window);
    auto* list = new DeviceList(model_, &window);
    auto* after = new QLineEdit(&window);
    column->addWidget(before);
    column->addWidget(list);
    column->addWidget(after);
    window.resize(260, 600);
    window.show();
    // Key clicks reach the focus widget only in an active window.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    DeviceListView& cards = list->view();

    const DeviceEntry a = device(1);
    const DeviceEntry b = device(2);
    const DeviceEntry c = device(3);
    setDevices({a, b, c});
    model_.setSelectedDeviceID(a.id);
    settle();

    // Tab comes into the list, on the selected card.
    before->setFocus();
    // Tab enters on the selected card a, not on the first card by position.
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_TRUE(cards.hasFocus());
    EXPECT_EQ(cards.focusedDeviceID(), a.id);

    // Arrows move the focus, not the selection; Space and Return select.
    QTest::keyClick(&cards, Qt::Key_Down);
    // Two Downs move the focus from a to c, while the selection stays on a until Space.
    QTest::keyClick(&cards, Qt::Key_Down);
    EXPECT_EQ(cards.focusedDeviceID(), c.id);
    EXPECT_EQ(model_.selectedDeviceID(), a.id);
    QTest::keyClick(&cards, Qt::Key_Space);
    EXPECT_EQ(model_.selectedDeviceID(), c.id);
    QTest::keyClick(&cards, Qt::Key_Up);
    // Up moves the focus back to b, and Return selects it.
    QTest::keyClick(&cards, Qt::Key_Return);
    EXPECT_EQ(model_.selectedDeviceID(), b.id);

    // No menu while stopped; while running the Menu key and Shift+F10 open the menu of the
    // focused card, which becomes the selected one.
    QTest::keyClick(&cards, Qt::Key_Menu);
    settle();
    EXPECT_FALSE(cards.managementMenu().isVisible());
    setRunning(true);
    QTest::keyClick(&cards, Qt::Key_Up);
    // Focus is on b, so Up moves it to a. Shift+F10 then opens a's menu and makes a the selected
    // card.
    QTest::keyClick(&cards, Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(uitest::runUntil([&] { return cards.managementMenu().isVisible(); }));
    EXPECT_EQ(model_.selectedDeviceID(), a.id);
    cards.managementMenu().hide();
    settle();
    cards.setFocus();
    QTest::keyClick(&cards, Qt::Key_Down);
    // Down moves the focus to b, and the Menu key both selects b and opens its menu.
    QTest::keyClick(&cards, Qt::Key_Menu);
    ASSERT_TRUE(uitest::runUntil([&] { return cards.managementMenu().isVisible(); }));
    EXPECT_EQ(model_.selectedDeviceID(), b.id);
    cards.managementMenu().hide();
    settle();

    // Tab leaves the list: past the selected card's two buttons at most, never card by card.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    cards.setFocus();
    // At most three Tabs: one for each of the selected card's two buttons, and one to leave the
    // list. The loop stops as soon as the focus is outside the list.
    for (int press = 0; press < 3 && list->isAncestorOf(window.focusWidget()); ++press) {
        QTest::keyClick(window.focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(window.focusWidget(), after);
    EXPECT_EQ(model_.selectedDeviceID(), b.id);
}

// Passes the view's questions on to the cards, counting the heights asked.
class CountingDelegate : public QStyledItemDelegate {
  public:
    // Keeps a reference to the view's own card delegate, which must outlive this object.
    explicit CountingDelegate(DeviceCardDelegate& cards) : cards_(cards) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        cards_.paint(painter, option, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // sizeHint is const, so the counter is mutable. The count covers every height the view
        // asks for, the measure of how many rows are laid out again.
        ++heightsAsked;
        return cards_.sizeHint(option, index);
    }
    mutable int heightsAsked = 0;

  private:
    DeviceCardDelegate& cards_;
};

// The row height must equal itemHeight for its entry. Being first or last in the list, and showing
// the controls, both take part in that height.
TEST_F(DeviceListTest, EveryRowIsAsTallAsItsCardLaidOut) {
    const std::string longFailure =
        "The device refused the request: the service is not supported by this device at all";
    const std::vector<DeviceEntry::Status> statuses{
        DeviceEntry::Status::reading(0, 0), DeviceEntry::Status::ready(),
        DeviceEntry::Status::failed("No answer"), DeviceEntry::Status::failed(longFailure),
        DeviceEntry::Status::failed(L10n::State::stopped())};
    std::vector<DeviceEntry> devices;
    for (std::size_t k = 0; k < statuses.size(); ++k) {
        DeviceEntry entry = device(static_cast<std::uint32_t>(k + 1));
        entry.status = statuses[k];
        devices.push_back(entry);
    }
    setDevices(devices);
    for (const bool running : {false, true}) {
        setRunning(running);
        // Row 3 carries the long failure, so the card that shows the controls is also one that
        // wraps.
        model_.setSelectedDeviceID(devices[3].id);
        for (const int width : {150, 260, 420, 900}) {
            list_.resize(width, 600);
            settle();
            // The cards are laid out in the viewport's width, which can be narrower than the width
            // given to the list.
            const int shown = view().viewport()->width();
            for (std::size_t row = 0; row < devices.size(); ++row) {
                const bool first = row == 0;
                const bool last = row + 1 == devices.size();
                // Controls only count while running and only on the selected row 3.
                const bool controls = running && row == 3;
                EXPECT_EQ(view().visualRect(rows().index(static_cast<int>(row))).height(),
                          view().cards().itemHeight(devices[row], shown, first, last, controls))
                    << "row " << row << " at width " << width << (running ? " running" : "");
            }
        }
    }
}

TEST_F(DeviceListTest, ACardThatKeepsItsHeightLaysNoOtherRowOutAgain) {
    std::vector<DeviceEntry> many;
    for (std::uint32_t instance = 1; instance <= 2000; ++instance) {
        DeviceEntry entry = device(instance);
        entry.status = DeviceEntry::Status::reading(0, 0);
        many.push_back(entry);
    }
    setDevices(many);
    settle();
    // The counter is installed as the view's delegate and settled, and its count reset, so only
    // heights caused by the change below are counted.
    CountingDelegate counting(view().cards());
    view().setItemDelegate(&counting);
    settle();
    counting.heightsAsked = 0;

    many[1000].status = DeviceEntry::Status::reading(3, 9);
    setDevices(many);
    settle();
    // The rows in view and those the selected card's scrolling looks at, never the whole list
    // (2,014 heights were asked when every change laid every row out again).
    EXPECT_LT(counting.heightsAsked, 40);
    EXPECT_EQ(status(many[1000]), q(L10n::Devices::readingProgress(3, 9)));

    // A failure that wraps makes its card taller: the rows below it move down.
    many[1000].status = DeviceEntry::Status::failed(
        "The device refused the request: the service is not supported by this device at all, "
        "whatever the property, the object or the priority asked for");
    setDevices(many);
    settle();
    const DeviceCardLayout taller = card(many[1000]);
    EXPECT_EQ(taller.statusLines.size(), 2);
    EXPECT_GT(cardRect(many[1001]).top(), taller.card.bottom());
    // The view's own delegate is put back before `counting`, a local, is destroyed.
    view().setItemDelegate(&view().cards());
}

// Every row as tall as its card laid out, each right under the one before it.
void expectRowsTile(DeviceListView& view, const DeviceListModel& rows) {
    const int width = view.viewport()->width();
    const int count = rows.rowCount();
    int top = view.visualRect(rows.index(0)).top();
    for (int row = 0; row < count; ++row) {
        const QRect rect = view.visualRect(rows.index(row));
        ASSERT_EQ(rect.top(), top) << "row " << row << " of " << count;
        // Stopped: no card shows the controls.
        ASSERT_EQ(rect.height(), view.cards().itemHeight(rows.entryAt(row), width, row == 0,
                                                         row == count - 1, false))
            << "row " << row << " of " << count;
        top = rect.bottom() + 1;
    }
}

TEST_F(DeviceListTest, RowsThatJoinOrLeaveAreTheOnlyOnesLaidOut) {
    std::vector<DeviceEntry> many;
    // 1,000 devices at even instances from 10 to 2008, so joiners with odd or out-of-range
    // instances always get new rows.
    for (std::uint32_t instance = 10; instance < 2010; instance += 2) {
        many.push_back(device(instance));
    }
    setDevices(many);
    settle();
    CountingDelegate counting(view().cards());
    view().setItemDelegate(&counting);
    settle();
    expectRowsTile(view(), rows());

    struct Case {
        const char* what;
        std::vector<std::uint32_t> joining;
        std::vector<std::uint32_t> leaving;
    };
    const std::vector<Case> cases{
        {"one in the middle", {1001}, {}},
        {"a run in the middle", {1003, 1005, 1007}, {}},
        {"one before the first", {1}, {}},
        {"one after the last", {5000}, {}},
        {"the first and the last leave", {}, {1, 5000}},
        {"one in the middle leaves", {}, {1003}},
    };
    for (const Case& change : cases) {
        for (const std::uint32_t instance : change.joining) {
            DeviceEntry entry = device(instance);
            // Joiners carry a failure that wraps, so their height differs from their neighbours'
            // and a row laid out at the wrong height would break the tiling.
            entry.status = DeviceEntry::Status::failed(
                "The device refused the request: the service is not supported by this device at "
                "all, whatever the property, the object or the priority asked for");
            many.push_back(entry);
        }
        // The cases build on each other. 1 and 5000 leave after joining in earlier cases, and 1003
        // joined in the second case.
        std::erase_if(many, [&](const DeviceEntry& entry) {
            return std::find(change.leaving.begin(), change.leaving.end(), entry.device.instance) !=
                   change.leaving.end();
        });
        std::sort(many.begin(), many.end(), DeviceStore::precedes);
        counting.heightsAsked = 0;
        setDevices(many);
        settle();
        // The rows that joined, the first and the last, and those in view as they are drawn;
        // never the whole list (1,000 and more heights when every change laid every row out).
        EXPECT_LT(counting.heightsAsked, 40) << change.what;
        ASSERT_EQ(rows().rowCount(), static_cast<int>(many.size())) << change.what;
        expectRowsTile(view(), rows());
    }
    view().setItemDelegate(&view().cards());
}

// Stopping ends the run and fails every card in one turn. Heights are asked for only where the
// status alone does not tell them, yet the rows must still tile.
TEST_F(DeviceListTest, StopMeasuresNoCardWhoseHeightItsStatusTells) {
    // Stop's failure text, and one as long as a language could make it, which wraps.
    struct Case {
        std::string failure;
        qsizetype lines;
    };
    const std::vector<Case> cases{
        {L10n::State::stopped(), 1},
        {"The device refused the request: the service is not supported by this device at all", 2}};
    for (const auto& [failure, lines] : cases) {
        std::vector<DeviceEntry> many;
        for (std::uint32_t instance = 1; instance <= 2000; ++instance) {
            DeviceEntry entry = device(instance);
            entry.status = DeviceEntry::Status::reading(0, 0);
            many.push_back(entry);
        }
        // Running before the devices arrive, so the selected card many[7] shows controls that Stop
        // must take away.
        setRunning(true);
        setDevices(many);
        model_.setSelectedDeviceID(many[7].id);
        settle();
        ASSERT_TRUE(controlsShown());
        CountingDelegate counting(view().cards());
        view().setItemDelegate(&counting);
        settle();
        counting.heightsAsked = 0;

        // As Stop announces it: the run ends, then every device still being read fails.
        setRunning(false);
        for (DeviceEntry& entry : many) {
            entry.status = DeviceEntry::Status::failed(failure);
        }
        setDevices(many);
        settle();
        // The first and last rows, the card that loses its controls and those in view as they
        // are drawn (2,000 and more when Stop laid every row out again).
        EXPECT_LT(counting.heightsAsked, 40) << failure;
        expectRowsTile(view(), rows());
        EXPECT_FALSE(controlsShown());
        const QStringList shown = card(many[1]).statusLines;
        ASSERT_EQ(shown.size(), lines) << failure;
        // The first drawn line is a prefix of the failure text, whether it wrapped or not.
        EXPECT_TRUE(q(failure).startsWith(shown.front())) << failure;
        // The view's delegate is put back before `counting` goes out of scope at the end of this
        // round.
        view().setItemDelegate(&view().cards());
        // Cleared so the next case starts with an empty list.
        setDevices({});
    }
}

TEST_F(DeviceListTest, ACardThatChangesKindGetsItsNewHeight) {
    const std::string longFailure =
        "The device refused the request: the service is not supported by this device at all";
    std::vector<DeviceEntry> devices;
    for (std::uint32_t instance = 1; instance <= 40; ++instance) {
        DeviceEntry entry = device(instance);
        entry.status = DeviceEntry::Status::reading(0, 0);
        devices.push_back(entry);
    }
    setDevices(devices);
    settle();
    const std::vector<DeviceEntry::Status> steps{
        DeviceEntry::Status::failed(longFailure), DeviceEntry::Status::reading(2, 7),
        DeviceEntry::Status::failed("No answer"), DeviceEntry::Status::ready(),
        DeviceEntry::Status::failed(longFailure)};
    for (const DeviceEntry::Status& status : steps) {
        // The first, a middle and the last row, since first and last take part in a card's height.
        for (const std::size_t row : {std::size_t{0}, std::size_t{17}, std::size_t{39}}) {
            devices[row].status = status;
        }
        setDevices(devices);
        settle();
        expectRowsTile(view(), rows());
    }
    // The last step left row 17 with the long failure, which wraps to two lines.
    EXPECT_EQ(card(devices[17]).statusLines.size(), 2);
}

// Assistive tools see a list with one item per card, named by the card's lines.
TEST_F(DeviceListTest, TheCardsAreAListForAssistiveTools) {
    const std::vector<DeviceEntry> devices{device(1), device(2, "Boiler"), device(3)};
    setDevices(devices);
    settle();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&view());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    // One accessible child per card, and no more for the buttons or the rows.
    ASSERT_EQ(list->childCount(), 3);
    for (int row = 0; row < 3; ++row) {
        const QString name = list->child(row)->text(QAccessible::Name);
        EXPECT_EQ(name, DeviceCardTexts::of(devices[static_cast<std::size_t>(row)]).accessibleText)
            << row;
        // Where the card is, as the view lays it out.
        EXPECT_EQ(list->child(row)->rect().topLeft(),
                  view().viewport()->mapToGlobal(view().visualRect(rows().index(row)).topLeft()))
            << row;
    }
}

}  // namespace
}  // namespace delver::ui
