// The object table: rows in place, the filter, hints, marks, the context menu and the selection.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "localization/L10nCOV.h"
#include "localization/L10nObjects.h"
#include "localization/L10nPlotter.h"
#include "localization/L10nProperties.h"
#include "protocol/BACnetNames.h"
#include "tests/ui/support/WorkFixture.h"
#include "ui/objects/ObjectTable.h"
#include "ui/objects/ObjectTableModel.h"
#include "ui/properties/PropertyPane.h"
#include "ui/widgets/PaneHint.h"
#include "ui/widgets/TableFitter.h"

namespace delver::ui {
namespace {

using namespace worktest;

using uitest::q;

// The fixture holds six objects of different kinds on one device: a device object, two analog
// inputs, a binary value, a trend log and a schedule, listed in the table's row order.
class ObjectTableTest : public WorkFixture {
  protected:
    ObjectTableTest() {
        objects_ = {object(deviceType, 1, "Controller", "operational", ""),
                    object(analogInput, 1, "Supply temp", "21.5"),
                    object(analogInput, 2, "Return temp", "19.0", "in-alarm"),
                    object(binaryValue, 7, "Pump run", "active"),
                    object(trendLog, 1, "Supply log", "", ""),
                    object(schedule, 1, "Week plan", "occupied")};
        // A fixed size gives the hint and the column fitting a definite area.
        table_.resize(900, 500);
    }
    // Lists device 1 with the fixture's objects and an empty device 2, then selects device 1 so
    // the table fills.
    void selectDevice() {
        setDevices({device(1, "Plant", objects_), device(2, "Other", {})});
        model_.setSelectedDeviceID(device(1).id);
    }
    // Reads the table's rows back as object ids; every row must map to an object, since the
    // optional is dereferenced.
    std::vector<ObjectID> shownIDs() const {
        std::vector<ObjectID> ids;
        for (int row = 0; row < table_.rows().rowCount(); ++row) {
            ids.push_back(*table_.rows().objectAt(row));
        }
        return ids;
    }
    // Takes the ids of the given entries in their order, for comparison with shownIDs.
    static std::vector<ObjectID> idsOf(const std::vector<ObjectEntry>& rows) {
        std::vector<ObjectID> ids;
        for (const ObjectEntry& row : rows) {
            ids.push_back(row.id);
        }
        return ids;
    }
    // Reads a cell's data for a role as text, the display text by default.
    QString cell(int row, int column, int role = Qt::DisplayRole) const {
        return table_.rows().index(row, column).data(role).toString();
    }
    // True only when the hint would be visible within the table and shows exactly the given text.
    bool hintShows(const std::string& text) const {
        return table_.hint().isVisibleTo(&table_) && table_.hint().text() == q(text);
    }
    // The returned menu is taken over by a unique_ptr, which deletes it; null means the object
    // gets no menu.
    std::unique_ptr<QMenu> menuFor(ObjectID id) {
        return std::unique_ptr<QMenu>(table_.contextMenuFor(id));
    }

    std::vector<ObjectEntry> objects_;
    // Built after the base fixture's model, which it takes as its source.
    ObjectTable table_{model_};
};

TEST_F(ObjectTableTest, ColumnsShowTheRowsInTheModelsOrder) {
    selectDevice();
    // Six rows, one per object of device 1, in the model's order; row 1 is AI 1.
    ASSERT_EQ(table_.rows().rowCount(), 6);
    const QStringList titles{q(L10n::Objects::typeColumn()),       q(L10n::Objects::numberColumn()),
                             q(L10n::Objects::nameColumn()),       q(L10n::Objects::valueColumn()),
                             q(L10n::Objects::unitColumn()),       q(L10n::Objects::statusColumn()),
                             q(L10n::Objects::descriptionColumn())};
    for (int column = 0; column < 7; ++column) {
        EXPECT_EQ(table_.rows().headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(),
                  titles[column]);
    }
    // Row 1 is "Supply temp": the type column shows the short "AI" and carries the full type name
    // in its tooltip.
    EXPECT_EQ(cell(1, ObjectTableModel::typeColumn), "AI");
    EXPECT_TRUE(cell(1, ObjectTableModel::typeColumn, Qt::ToolTipRole).contains("analog-input"));
    EXPECT_EQ(cell(1, ObjectTableModel::numberColumn), "1");
    EXPECT_EQ(cell(1, ObjectTableModel::nameColumn), "Supply temp");
    EXPECT_EQ(cell(1, ObjectTableModel::valueColumn), "21.5");
    EXPECT_EQ(cell(1, ObjectTableModel::unitColumn), "°C");
    EXPECT_EQ(cell(1, ObjectTableModel::descriptionColumn), "desc 1");
    // "–" in the secondary colour, any other status in orange, an empty one without colour.
    const QPalette palette = table_.palette();
    const auto colour = [&](int row) {
        return table_.rows().index(row, ObjectTableModel::statusColumn).data(Qt::ForegroundRole);
    };
    // AI 2's "in-alarm" status must not share AI 1's status colour, and AI 1's status uses the
    // same colour as its unit cell.
    EXPECT_NE(colour(1).value<QColor>(), colour(2).value<QColor>());
    EXPECT_FALSE(colour(0).isValid());
    EXPECT_EQ(colour(1).value<QColor>(), table_.rows()
                                             .index(1, ObjectTableModel::unitColumn)
                                             .data(Qt::ForegroundRole)
                                             .value<QColor>());
    // Markup in a device's texts stays text (the tooltip escapes it).
    objects_[1].name = "<b>x</b>";
    // The new list reaches the table while device 1 stays selected.
    setDevices({device(1, "Plant", objects_)});
    EXPECT_EQ(cell(1, ObjectTableModel::nameColumn), "<b>x</b>");
    EXPECT_TRUE(cell(1, ObjectTableModel::nameColumn, Qt::ToolTipRole).contains("&lt;b&gt;"));
}

TEST_F(ObjectTableTest, FilterShowsTheSameRowsAsTheModel) {
    selectDevice();
    // Covers substrings, a type abbreviation, a type with a number, no match, an empty filter and
    // upper case; each time the table must list exactly the model's filtered objects.
    for (const char* filter : {"temp", "ai", "pump", "ai 2", "nothing here", "", "SUPPLY"}) {
        model_.setFilterText(filter);
        EXPECT_EQ(shownIDs(), idsOf(model_.filteredObjects())) << filter;
    }
}

TEST_F(ObjectTableTest, HintsForNoDeviceAndNoMatchOnly) {
    table_.show();
    // With no device selected the table is empty and asks for a device.
    EXPECT_EQ(table_.rows().rowCount(), 0);
    EXPECT_TRUE(hintShows(L10n::Objects::selectDevice()));
    setDevices({device(1, "Plant", {})});
    model_.setSelectedDeviceID(device(1).id);
    // Objects still being read and no filter: an empty table without a hint.
    EXPECT_FALSE(table_.hint().isVisibleTo(&table_));
    setDevices({device(1, "Plant", objects_)});
    // With objects listed, a filter that matches none gives the no-match hint, and clearing the
    // filter hides the hint again.
    model_.setFilterText("no such object");
    EXPECT_EQ(table_.rows().rowCount(), 0);
    EXPECT_TRUE(hintShows(L10n::Objects::noObjectsMatch()));
    model_.setFilterText("");
    EXPECT_FALSE(table_.hint().isVisibleTo(&table_));
    // A selected id that names no listed device counts as none.
    model_.setSelectedDeviceID(std::string("99@nowhere"));
    EXPECT_TRUE(hintShows(L10n::Objects::selectDevice()));
}

TEST_F(ObjectTableTest, TheHintStaysCentredOverTheTableAsItResizesAndItsTextChanges) {
    table_.show();
    // Checks that the hint has its preferred size and that its centre lies within two pixels of
    // its parent's centre.
    const auto centred = [this] {
        const PaneHint& hint = table_.hint();
        const QRect area = hint.parentWidget()->rect();
        // Whole pixels: each centre may round half a pixel its own way.
        return hint.size() == hint.sizeHint() &&
               (hint.geometry().center() - area.center()).manhattanLength() <= 2;
    };
    // A medium, a smaller and a larger size; events run after each resize so the hint can lay
    // itself out again.
    for (const QSize size : {QSize(900, 500), QSize(420, 260), QSize(1200, 700)}) {
        table_.resize(size);
        QApplication::processEvents();
        EXPECT_TRUE(centred()) << size.width();
    }
    // Changing the text to the no-match message must keep the hint centred too.
    selectDevice();
    model_.setFilterText("no such object");
    ASSERT_TRUE(hintShows(L10n::Objects::noObjectsMatch()));
    EXPECT_TRUE(centred());
}

TEST_F(ObjectTableTest, ContextMenuOnlyForObjectsWithAPresentValue) {
    selectDevice();
    // The device object and the trend log, whose value is empty, get no menu, and neither does an
    // empty id.
    EXPECT_EQ(menuFor(ObjectID(deviceType, 1)), nullptr);
    EXPECT_EQ(menuFor(ObjectID(trendLog, 1)), nullptr);
    EXPECT_EQ(std::unique_ptr<QMenu>(table_.contextMenuFor(std::nullopt)), nullptr);
    // Analog, schedule and binary objects each get the same two items: show in graph first, then
    // COV subscribe.
    for (ObjectID id :
         {ObjectID(analogInput, 1), ObjectID(schedule, 1), ObjectID(binaryValue, 7)}) {
        auto menu = menuFor(id);
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->actions().size(), 2);
        EXPECT_EQ(menu->actions()[0]->text(), q(L10n::Plotter::showInGraphButton()));
        EXPECT_EQ(menu->actions()[1]->text(), q(L10n::COV::subscribeButton()));
        // While stopped the COV item is there but disabled; the graph item works.
        EXPECT_TRUE(menu->actions()[0]->isEnabled());
        EXPECT_FALSE(menu->actions()[1]->isEnabled());
    }
}

TEST_F(ObjectTableTest, GraphAndCovMarksAndMenuTextsFollowTheModel) {
    selectDevice();
    const ObjectID supply(analogInput, 1);
    // Marks live on the value cell as two roles, plotted and COV.
    const int row = table_.rows().rowOf(supply);
    const auto marks = [&] {
        const QModelIndex value = table_.rows().index(row, ObjectTableModel::valueColumn);
        return std::pair{value.data(ObjectTableModel::plottedRole).toBool(),
                         value.data(ObjectTableModel::covRole).toBool()};
    };
    EXPECT_EQ(marks(), std::pair(false, false));
    // The first menu item adds the object to the graph; the COV mark comes only from the device
    // data, through objects_[1].cov.
    menuFor(supply)->actions()[0]->trigger();
    EXPECT_TRUE(model_.isPlotted(supply));
    EXPECT_EQ(marks(), std::pair(true, false));
    objects_[1].cov = true;
    setDevices({device(1, "Plant", objects_), device(2, "Other", {})});
    EXPECT_EQ(marks(), std::pair(true, true));
    // Running enables the COV item; with the object plotted and subscribed, both items offer the
    // reverse action.
    setRunning(true);
    auto menu = menuFor(supply);
    EXPECT_EQ(menu->actions()[0]->text(), q(L10n::Plotter::removeFromGraphButton()));
    EXPECT_EQ(menu->actions()[1]->text(), q(L10n::COV::unsubscribeButton()));
    EXPECT_TRUE(menu->actions()[1]->isEnabled());
    // Removing the object from the graph clears only the plotted mark; the COV mark stays.
    menu->actions()[0]->trigger();
    EXPECT_FALSE(model_.isPlotted(supply));
    EXPECT_EQ(marks(), std::pair(false, true));
    setRunning(false);
}

TEST_F(ObjectTableTest, SelectionIsBoundBothWays) {
    selectDevice();
    table_.show();
    QTableView& view = table_.view();
    const int row = table_.rows().rowOf(ObjectID(binaryValue, 7));
    // Column 2 is the name column; a left click there selects the row's object in the model.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                      view.visualRect(table_.rows().index(row, 2)).center());
    EXPECT_EQ(model_.selectedObjectID(), ObjectID(binaryValue, 7));
    // The other way round: setting the model's object selects exactly its one row in the view.
    model_.setSelectedObjectID(ObjectID(analogInput, 2));
    const QModelIndexList selected = view.selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(table_.rows().objectAt(selected.first().row()), ObjectID(analogInput, 2));
    // A right click leaves the selection alone.
    QTest::mouseClick(view.viewport(), Qt::RightButton, {},
                      view.visualRect(table_.rows().index(0, 2)).center());
    EXPECT_EQ(model_.selectedObjectID(), ObjectID(analogInput, 2));
    // Another device clears the selection and the filter; the table follows.
    model_.setFilterText("temp");
    // Device 2 has no objects, so the table ends up empty as well as unselected.
    model_.setSelectedDeviceID(device(2).id);
    EXPECT_EQ(model_.selectedObjectID(), std::nullopt);
    EXPECT_TRUE(view.selectionModel()->selectedRows().isEmpty());
    EXPECT_EQ(table_.rows().rowCount(), 0);
}

TEST_F(ObjectTableTest, RefreshOfEveryValueKeepsSelectionScrollAndRowsInPlace) {
    std::vector<ObjectEntry> many;
    // 400 objects make the table scroll, so keeping the scroll position can be tested.
    for (std::uint32_t i = 0; i < 400; ++i) {
        many.push_back(object(analogInput, i, "Point " + std::to_string(i), "1.0"));
    }
    objects_ = many;
    selectDevice();
    table_.show();
    QTableView& view = table_.view();
    model_.setSelectedObjectID(ObjectID(analogInput, 300));
    // Selecting AI 300 scrolls the view to it; the test waits until it has.
    ASSERT_TRUE(uitest::runUntil([&] { return view.verticalScrollBar()->value() > 0; }));
    const int scroll = view.verticalScrollBar()->value();
    QSignalSpy resets(&table_.rows(), &QAbstractItemModel::modelReset);
    QSignalSpy removed(&table_.rows(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&table_.rows(), &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&table_.rows(), &QAbstractItemModel::dataChanged);
    QSignalSpy selections(&model_, &DelverModel::selectedObjectIDChanged);
    // Every row changes value and status at once.
    for (ObjectEntry& entry : many) {
        entry.value = "2.5";
        entry.status = "fault";
    }
    setDevices({device(1, "Plant", many), device(2, "Other", {})});
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(removed.count(), 0);
    EXPECT_EQ(inserted.count(), 0);
    // The whole refresh arrives as a single dataChanged, with no reset and no rows moved, so the
    // view keeps its scroll and selection and the model sees no new selection.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(cell(399, ObjectTableModel::valueColumn), "2.5");
    EXPECT_EQ(selections.count(), 0);
    EXPECT_EQ(view.verticalScrollBar()->value(), scroll);
    EXPECT_EQ(table_.rows().objectAt(view.selectionModel()->selectedRows().first().row()),
              ObjectID(analogInput, 300));

    // The filter removes and brings back rows in ranges; the model's selection is never lost.
    model_.setFilterText("point 1");
    // "point 1" keeps Points 1, 10 to 19 and 100 to 199, so AI 300 leaves the table while the
    // model still holds it.
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(model_.selectedObjectID(), ObjectID(analogInput, 300));
    model_.setFilterText("");
    EXPECT_EQ(shownIDs(), idsOf(model_.filteredObjects()));
    EXPECT_EQ(resets.count(), 0);
    // Once the filter is cleared, the view selects AI 300's row again.
    ASSERT_EQ(view.selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(table_.rows().objectAt(view.selectionModel()->selectedRows().first().row()),
              ObjectID(analogInput, 300));
}

TEST_F(ObjectTableTest, OneChangedRowIsTheOnlyRowUpdatedAndAFilterStillHolds) {
    std::vector<ObjectEntry> many;
    for (std::uint32_t i = 0; i < 400; ++i) {
        many.push_back(object(analogInput, i, "Point " + std::to_string(i), "1.0"));
    }
    objects_ = many;
    selectDevice();
    QSignalSpy changed(&table_.rows(), &QAbstractItemModel::dataChanged);
    QSignalSpy removed(&table_.rows(), &QAbstractItemModel::rowsRemoved);
    // Only object 123 changes, so dataChanged must span exactly row 123 from its first index to
    // its last.
    many[123].value = "7.25";
    setDevices({device(1, "Plant", many), device(2, "Other", {})});
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.front().at(0).value<QModelIndex>().row(), 123);
    EXPECT_EQ(changed.front().at(1).value<QModelIndex>().row(), 123);
    EXPECT_EQ(cell(123, ObjectTableModel::valueColumn), "7.25");
    // A change elsewhere in the list leaves the table alone.
    setDevices({device(1, "Plant", many), device(2, "Renamed", {})});
    EXPECT_EQ(changed.count(), 1);

    // Under a filter a changed value may bring a row in or take it out.
    model_.setFilterText("7.25");
    // Only AI 123 carries the value 7.25, so the filter on that value shows that one row.
    ASSERT_EQ(shownIDs(), (std::vector<ObjectID>{ObjectID(analogInput, 123)}));
    removed.clear();
    // Moving 7.25 from AI 123 to AI 200 must swap the shown row, with one removal for AI 123.
    many[123].value = "1.0";
    many[200].value = "7.25";
    setDevices({device(1, "Plant", many), device(2, "Renamed", {})});
    EXPECT_EQ(shownIDs(), (std::vector<ObjectID>{ObjectID(analogInput, 200)}));
    EXPECT_EQ(removed.count(), 1);
}

TEST_F(ObjectTableTest, TheHighlightIsTheModelsObjectOrNoneWhenARefreshFiltersItOut) {
    // Four analog inputs, all named with "temp"; apart from AI 5's number, AI 2's value 21.5 is
    // the only place a 5 appears.
    objects_ = {object(analogInput, 1, "Supply temp", "19.0"),
                object(analogInput, 2, "Return temp", "21.5"),
                object(analogInput, 5, "Outside temp", "3.0"),
                object(analogInput, 6, "Room temp", "20.0")};
    selectDevice();
    table_.show();
    // A property pane on the same model shows which object every write would go to.
    PropertyPane pane(model_);
    QTableView& view = table_.view();
    const auto highlighted = [&]() -> std::optional<ObjectID> {
        const QModelIndexList rows = view.selectionModel()->selectedRows();
        return rows.isEmpty() ? std::nullopt : table_.rows().objectAt(rows.first().row());
    };
    // The cell the view marks as current (its focus frame), if any.
    const auto current = [&]() -> std::optional<ObjectID> {
        const QModelIndex index = view.currentIndex();
        return index.isValid() ? table_.rows().objectAt(index.row()) : std::nullopt;
    };
    // "5" matches AI 5 by its number and AI 2 by its value.
    model_.setFilterText("analog input 5");
    ASSERT_EQ(shownIDs(),
              (std::vector<ObjectID>{ObjectID(analogInput, 2), ObjectID(analogInput, 5)}));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                      view.visualRect(table_.rows().index(0, 2)).center());
    // Under this filter row 0 is AI 2; clicking it selects AI 2 in the model and makes it the
    // current cell.
    ASSERT_EQ(model_.selectedObjectID(), ObjectID(analogInput, 2));
    ASSERT_EQ(current(), ObjectID(analogInput, 2));
    QSignalSpy selections(&model_, &DelverModel::selectedObjectIDChanged);

    // A refresh of AI 2's value or the filter takes the selected row out or brings it back.
    struct Step {
        const char* filter;
        const char* value;  // AI 2's value after the refresh
        std::vector<ObjectID> shown;
        std::optional<ObjectID> highlighted;
    };
    // 21.0 and 22.0 lose the 5 and hide AI 2, 21.5 brings it back, "outside" hides it by name and
    // "temp" shows all four; AI 2 is highlighted only while shown.
    const std::vector<Step> steps{
        {"analog input 5", "21.0", {ObjectID(analogInput, 5)}, std::nullopt},
        {"analog input 5", "22.0", {ObjectID(analogInput, 5)}, std::nullopt},
        {"analog input 5",
         "21.5",
         {ObjectID(analogInput, 2), ObjectID(analogInput, 5)},
         ObjectID(analogInput, 2)},
        {"outside", "21.5", {ObjectID(analogInput, 5)}, std::nullopt},
        {"temp",
         "21.5",
         {ObjectID(analogInput, 1), ObjectID(analogInput, 2), ObjectID(analogInput, 5),
          ObjectID(analogInput, 6)},
         ObjectID(analogInput, 2)},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << step.filter << " / " << step.value);
        model_.setFilterText(step.filter);
        // The filter is set first and the value refresh comes second, so each step tests a refresh
        // under that step's filter.
        objects_[1].value = step.value;
        setDevices({device(1, "Plant", objects_), device(2, "Other", {})});
        EXPECT_EQ(shownIDs(), step.shown);
        EXPECT_EQ(highlighted(), step.highlighted);
        // No neighbour carries the current cell's frame while the selected row is out.
        EXPECT_EQ(current(), step.highlighted);
        // The pane, and so every write, stays on the model's object.
        EXPECT_EQ(model_.selectedObjectID(), ObjectID(analogInput, 2));
        EXPECT_EQ(pane.title(), q(L10n::Properties::title() + " · " +
                                  BACnetNames::shortText(ObjectID(analogInput, 2))));
    }
    // Across all steps the model's selection never changed, even while its row was hidden.
    EXPECT_EQ(selections.count(), 0);
}

TEST_F(ObjectTableTest, ColumnsAreFittedToThePaneWithinTheirLimits) {
    selectDevice();
    table_.show();
    QTableView& view = table_.view();
    // Sums the widths of all seven columns.
    const auto total = [&] {
        int sum = 0;
        for (int c = 0; c < 7; ++c) {
            sum += view.columnWidth(c);
        }
        return sum;
    };
    // The fitting is not immediate, so the test waits until the columns fill the viewport exactly.
    ASSERT_TRUE(uitest::runUntil([&] { return total() == view.viewport()->width(); }));
    // Columns are fitted, not stretched: the name column stays resizable by the user and the last
    // column does not stretch.
    EXPECT_EQ(view.horizontalHeader()->sectionResizeMode(2), QHeaderView::Interactive);
    EXPECT_FALSE(view.horizontalHeader()->stretchLastSection());
    EXPECT_LE(view.columnWidth(ObjectTableModel::numberColumn), 90);
    EXPECT_GE(view.columnWidth(ObjectTableModel::typeColumn), 44);
    // With 3000 pixels to share, the name column stops at 500 and the description at 600.
    table_.resize(3000, 500);
    ASSERT_TRUE(
        uitest::runUntil([&] { return view.columnWidth(ObjectTableModel::nameColumn) == 500; }));
    EXPECT_EQ(view.columnWidth(ObjectTableModel::descriptionColumn), 600);
}

TEST_F(ObjectTableTest, TabLeavesTheTableAndTheArrowsMoveBetweenRows) {
    selectDevice();
    QWidget window;
    // A line edit on each side of the table gives Tab somewhere to go in both directions.
    auto* layout = new QVBoxLayout(&window);
    auto* before = new QLineEdit(&window);
    layout->addWidget(before);
    table_.setParent(&window);
    // The table is this fixture's: out of the window again before the window goes.
    const auto detach = qScopeGuard([&] { table_.setParent(nullptr); });
    layout->addWidget(&table_);
    auto* after = new QLineEdit(&window);
    layout->addWidget(after);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    table_.view().setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(table_.view().hasFocus());
    // Down moves within the table and keeps the focus; Tab and Backtab then move to the
    // neighbouring edits.
    QTest::keyClick(&table_.view(), Qt::Key_Down);
    EXPECT_TRUE(table_.view().hasFocus());
    QTest::keyClick(&table_.view(), Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());
    QTest::keyClick(after, Qt::Key_Backtab);
    EXPECT_TRUE(table_.view().hasFocus());
    QTest::keyClick(&table_.view(), Qt::Key_Backtab);
    EXPECT_TRUE(before->hasFocus());
}

TEST_F(ObjectTableTest, WithTheFocusARingShowsWhereverTheCurrentRowIs) {
    std::vector<ObjectEntry> many;
    for (std::uint32_t i = 0; i < 200; ++i) {
        many.push_back(object(analogInput, i, "Point " + std::to_string(i), "1.0"));
    }
    objects_ = many;
    selectDevice();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new QLineEdit(&window);
    layout->addWidget(before);
    table_.setParent(&window);
    // The table is this fixture's: out of the window again before the window goes.
    const auto detach = qScopeGuard([&] { table_.setParent(nullptr); });
    layout->addWidget(&table_);
    window.resize(900, 500);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTableView& view = table_.view();
    QScrollBar& scroll = *view.verticalScrollBar();
    // The pixels of the table's rows that tell focused from not.
    const auto marked = [&] {
        before->setFocus(Qt::TabFocusReason);
        const QImage plain = view.viewport()->grab().toImage();
        view.setFocus(Qt::TabFocusReason);
        const QImage focused = view.viewport()->grab().toImage();
        int apart = 0;
        for (int y = 0; y < plain.height(); ++y) {
            for (int x = 0; x < plain.width(); ++x) {
                const QColor a = plain.pixelColor(x, y);
                const QColor b = focused.pixelColor(x, y);
                apart +=
                    std::abs(a.lightness() - b.lightness()) + std::abs(a.alpha() - b.alpha()) >= 64;
            }
        }
        return apart;
    };
    struct Case {
        const char* what;
        std::optional<ObjectID> selected;
        int scrollTo;  // -1: where the selection put it
    };
    // No current row, the current row in sight, and the current row scrolled out of the viewport;
    // 1,000,000 is clamped to the scroll bar's maximum.
    const std::vector<Case> cases{
        {"no row current", std::nullopt, 0},
        {"current row in sight", ObjectID(analogInput, 3), -1},
        {"current row scrolled away", ObjectID(analogInput, 3), 1'000'000},
    };
    for (const Case& c : cases) {
        model_.setSelectedObjectID(c.selected);
        if (c.scrollTo >= 0) {
            scroll.setValue(std::min(c.scrollTo, scroll.maximum()));
        }
        QCoreApplication::processEvents();
        // There must be at least as many changed pixels as the viewport is wide, so the focus mark
        // has to show in every case.
        EXPECT_GE(marked(), view.viewport()->width()) << c.what;
    }
}

}  // namespace
}  // namespace delver::ui
