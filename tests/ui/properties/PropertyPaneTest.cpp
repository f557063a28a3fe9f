// The property pane: heading, toggles and tabs following the model, and the property list.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>

#include "localization/L10nDetail.h"
#include "localization/L10nPlotter.h"
#include "localization/L10nProperties.h"
#include "tests/ui/support/WorkFixture.h"
#include "ui/properties/PropertyPane.h"
#include "ui/properties/PropertyTableModel.h"
#include "ui/properties/WriteBar.h"
#include "ui/widgets/PaneHint.h"
#include "ui/widgets/Theme.h"

namespace delver::ui {
namespace {

using namespace worktest;
using uitest::child;
using uitest::q;

// Fixture with one device, "Plant", whose object list is a device object, a trend log, a schedule
// and then analog inputs 1 to 17. It selects that device and sizes the pane, which is bound to the
// fixture's model.
class PropertyPaneTest : public WorkFixture {
  protected:
    PropertyPaneTest() {
        std::vector<ObjectEntry> objects{object(deviceType, 1, "Controller"),
                                         object(trendLog, 1, "Log"), object(schedule, 1, "Week")};
        // Seventeen inputs, so the plot test can plot inputs 1 to 16 and still have a 17th to try.
        for (std::uint32_t i = 1; i <= 17; ++i) {
            objects.push_back(object(analogInput, i, "Input " + std::to_string(i)));
        }
        // Kept as a member so a test can change one entry and publish the list again through
        // setDevices.
        objects_ = objects;
        setDevices({device(1, "Plant", objects_)});
        // Only the device is selected, not an object, so a fresh pane starts in the
        // nothing-selected state.
        model_.setSelectedDeviceID(device(1).id);
        pane_.resize(400, 600);
    }
    // isVisibleTo checks visibility relative to the pane, so these checks work while the pane is
    // never shown on screen.
    bool shown(const char* name) { return child<QWidget>(pane_, name)->isVisibleTo(&pane_); }
    QToolButton* tab(const char* name) { return child<QToolButton>(pane_, name); }

    std::vector<ObjectEntry> objects_;
    // Declared last, so it is built after objects_ and after the model it watches.
    PropertyPane pane_{model_};
};

TEST_F(PropertyPaneTest, NothingSelectedShowsTheTitleAloneAndTheHint) {
    EXPECT_EQ(pane_.title(), q(L10n::Properties::title()));
    EXPECT_FALSE(shown("plotToggle"));
    EXPECT_FALSE(shown("covToggle"));
    EXPECT_FALSE(shown("detailTabs"));
    EXPECT_FALSE(shown("writeBar"));
    EXPECT_TRUE(pane_.hint().isVisibleTo(&pane_));
    EXPECT_EQ(pane_.hint().text(), q(L10n::Properties::selectObject()));
}

// Each case selects one object and checks what the pane derives from its type. The title is the
// type's short form and the instance number, for example "AI 3" for analog input 3.
TEST_F(PropertyPaneTest, TogglesAndTabsPerObjectType) {
    struct Case {
        ObjectID object;
        const char* title;
        bool toggles;
        std::vector<const char*> tabs;
    };
    // Device: no toggles and no tabs. Analog input: toggles only. Trend log: tabs only. Schedule:
    // both.
    const Case cases[] = {
        {ObjectID(deviceType, 1), "Properties · DEV 1", false, {}},
        {ObjectID(analogInput, 3), "Properties · AI 3", true, {}},
        {ObjectID(trendLog, 1), "Properties · TL 1", false, {"tab_properties", "tab_trend"}},
        {ObjectID(schedule, 1), "Properties · SCH 1", true, {"tab_properties", "tab_schedule"}},
    };
    for (const Case& c : cases) {
        model_.setSelectedObjectID(c.object);
        EXPECT_EQ(pane_.title(), QString::fromUtf8(c.title)) << c.title;
        EXPECT_EQ(shown("plotToggle"), c.toggles) << c.title;
        EXPECT_EQ(shown("covToggle"), c.toggles) << c.title;
        // The tab strip appears only when the object offers more than the property list.
        EXPECT_EQ(shown("detailTabs"), !c.tabs.empty()) << c.title;
        for (const char* name : c.tabs) {
            EXPECT_TRUE(tab(name)->isVisibleTo(&pane_)) << c.title << name;
        }
        // A trend log or schedule opens on its own tab, which has no write bar.
        EXPECT_EQ(shown("writeBar"), c.tabs.empty()) << c.title;
        EXPECT_FALSE(pane_.hint().isVisibleTo(&pane_));
    }
}

// Selecting a trend log opens it on its trend tab. A click on the properties button writes the
// choice into the model, and both buttons then take their checked state from it.
TEST_F(PropertyPaneTest, TabsShowTheEffectiveTabAndSetTheModels) {
    model_.setSelectedObjectID(ObjectID(trendLog, 1));
    EXPECT_EQ(model_.detailTab(), DetailTab::trend);
    EXPECT_TRUE(tab("tab_trend")->isChecked());
    EXPECT_FALSE(tab("tab_properties")->isChecked());
    EXPECT_EQ(tab("tab_trend")->text(), q(L10n::Detail::trendTab()));
    QTest::mouseClick(tab("tab_properties"), Qt::LeftButton);
    EXPECT_EQ(model_.detailTab(), DetailTab::properties);
    EXPECT_TRUE(tab("tab_properties")->isChecked());
    EXPECT_FALSE(tab("tab_trend")->isChecked());
    // A stored choice the object does not offer shows the property list.
    model_.setDetailTab(DetailTab::schedule);
    // Schedule is not a tab of a trend log, so the effective tab falls back to properties while
    // the model keeps the stored value.
    EXPECT_EQ(pane_.effectiveTab(), DetailTab::properties);
    EXPECT_TRUE(tab("tab_properties")->isChecked());
    EXPECT_TRUE(shown("propertyList"));
    // A click on the shown tab's button leaves it on: the button keeps no state of its own.
    QTest::mouseClick(tab("tab_properties"), Qt::LeftButton);
    EXPECT_TRUE(tab("tab_properties")->isChecked());
}

// A click on a checkable button would flip it by itself. These checks show the button instead
// follows the model's plotted state, including when the model refuses.
TEST_F(PropertyPaneTest, PlotToggleFollowsTheModelAlsoWhenItRefuses) {
    auto* plot = child<QToolButton>(pane_, "plotToggle");
    model_.setSelectedObjectID(ObjectID(analogInput, 1));
    QTest::mouseClick(plot, Qt::LeftButton);
    EXPECT_TRUE(model_.isPlotted(ObjectID(analogInput, 1)));
    EXPECT_TRUE(plot->isChecked());
    QTest::mouseClick(plot, Qt::LeftButton);
    EXPECT_FALSE(model_.isPlotted(ObjectID(analogInput, 1)));
    EXPECT_FALSE(plot->isChecked());
    // Inputs 1 to 16 are plotted here. The click for input 17 is then refused with an error
    // message, and the button stays unchecked.
    for (std::uint32_t i = 1; i <= 16; ++i) {
        model_.togglePlot(ObjectID(analogInput, i));
    }
    model_.setSelectedObjectID(ObjectID(analogInput, 17));
    QTest::mouseClick(plot, Qt::LeftButton);
    EXPECT_FALSE(model_.isPlotted(ObjectID(analogInput, 17)));
    EXPECT_TRUE(model_.errorMessage().has_value());
    EXPECT_FALSE(plot->isChecked());
}

// The cov toggle reflects the row's flag from the device data. It is enabled only while running.
TEST_F(PropertyPaneTest, CovToggleShowsTheRowsFlagAndIsDisabledWhileStopped) {
    auto* cov = child<QToolButton>(pane_, "covToggle");
    model_.setSelectedObjectID(ObjectID(analogInput, 2));
    EXPECT_FALSE(cov->isEnabled());
    EXPECT_FALSE(cov->isChecked());
    // Index 4 is analog input 2, because the device, trend log and schedule take indices 0 to 2
    // and input 1 takes index 3.
    objects_[4].cov = true;  // analog input 2
    // Publishing the devices again is how the changed flag reaches the pane.
    setDevices({device(1, "Plant", objects_)});
    EXPECT_TRUE(cov->isChecked());
    setRunning(true);
    EXPECT_TRUE(cov->isEnabled());
    // Without a reader the model subscribes nothing: the toggle keeps showing the flag.
    QTest::mouseClick(cov, Qt::LeftButton);
    EXPECT_TRUE(cov->isChecked());
    setRunning(false);
}

TEST_F(PropertyPaneTest, RowsFailedInOrangeSpinnerAndSelectionKeptAcrossSilentRereads) {
    model_.setSelectedObjectID(ObjectID(analogInput, 1));
    setPropertiesLoading(true);
    EXPECT_TRUE(child<QProgressBar>(pane_, "propertiesSpinner")->isVisibleTo(&pane_));
    // The trailing true marks the third row as failed. The checks below expect its value text in
    // the theme's orange.
    setProperties({propertyRow(77, "Input 1"), propertyRow(85, "21.5", {BACnetValue::real(21.5F)}),
                   propertyRow(28, "No answer from the device.", {}, true)});
    setPropertiesLoading(false);
    EXPECT_FALSE(child<QProgressBar>(pane_, "propertiesSpinner")->isVisibleTo(&pane_));
    PropertyTableModel& rows = pane_.rows();
    ASSERT_EQ(rows.rowCount(), 3);
    // Property 77 is shown by its name in column 0.
    EXPECT_EQ(rows.index(0, 0).data().toString(), "object-name");
    EXPECT_EQ(rows.index(1, 1).data().toString(), "21.5");
    EXPECT_EQ(rows.index(2, 1).data(Qt::ForegroundRole).value<QColor>(),
              Theme::orange(pane_.palette()));
    // A row that did not fail has no foreground role, so it keeps the palette's default colour.
    EXPECT_FALSE(rows.index(1, 1).data(Qt::ForegroundRole).isValid());

    // The pane must be shown so visualRect gives real geometry for the click.
    pane_.show();
    QTableView& table = pane_.table();
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {},
                      table.visualRect(rows.index(1, 1)).center());
    EXPECT_EQ(model_.selectedPropertyID(), PropertyID(85));
    // A reread of the same rows updates cells in place. So there is no model reset, the new value
    // "22.0" appears, and the table keeps row 1 selected.
    QSignalSpy resets(&rows, &QAbstractItemModel::modelReset);
    setProperties({propertyRow(77, "Input 1"), propertyRow(85, "22.0", {BACnetValue::real(22.0F)}),
                   propertyRow(28, "No answer from the device.", {}, true)});
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(rows.index(1, 1).data().toString(), "22.0");
    ASSERT_EQ(table.selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(table.selectionModel()->selectedRows().first().row(), 1);
    // Selection also flows from the model to the table: property 28 is row 2.
    model_.setSelectedPropertyID(PropertyID(28));
    EXPECT_EQ(table.selectionModel()->selectedRows().first().row(), 2);
}

TEST_F(PropertyPaneTest, VeryLongValuesAreCutForCellAndTooltip) {
    model_.setSelectedObjectID(ObjectID(analogInput, 1));
    std::string huge;
    // About two megabytes of text, far beyond any cell or tooltip limit.
    for (int i = 0; i < 100'000; ++i) {
        huge += "(analog-input " + std::to_string(i) + "), ";
    }
    // A combining accent on every letter: 2000 user-perceived characters, not code units.
    std::string accented;
    for (int i = 0; i < 2500; ++i) {
        accented += "e\u0301";
    }
    setProperties({propertyRow(76, huge), propertyRow(28, accented)});
    const QString cell = pane_.rows().index(0, 1).data().toString();
    // The cell keeps the opening of the value and at most one character beyond cellCharacters.
    EXPECT_LE(cell.size(), PropertyTableModel::cellCharacters + 1);
    EXPECT_TRUE(cell.startsWith("(analog-input 0), "));
    // The tooltip is also bounded, to under 6000 UTF-16 units, whatever the value's size.
    EXPECT_LT(pane_.rows().index(0, 1).data(Qt::ToolTipRole).toString().size(), 3000 * 2);
    // firstCharacters counts user-perceived characters. 2000 accented letters are 4000 code units,
    // and a shorter string comes back whole.
    const QString cut = firstCharacters(QString::fromStdString(accented), 2000);
    EXPECT_EQ(cut.size(), 4000);
    EXPECT_EQ(firstCharacters(QStringLiteral("short"), 2000), "short");
}

// The text a tooltip shows: its markup read as a document, without the zero-width break chances.
QString tooltipText(const QModelIndex& index) {
    // Parsing the tooltip as HTML gives the text a user would read rather than its markup.
    QTextDocument document;
    document.setHtml(index.data(Qt::ToolTipRole).toString());
    // A wrapped tooltip is a table, which the plain text sets apart with line breaks.
    return document.toPlainText().remove(QChar(0x200B)).trimmed();
}

TEST_F(PropertyPaneTest, ACutTooltipEndsInAnEllipsisAndAWholeOneDoesNot) {
    model_.setSelectedObjectID(ObjectID(analogInput, 1));
    // The limit counts user-perceived characters, so the accented cases carry twice as many code
    // units as the ASCII ones.
    constexpr int limit = PropertyTableModel::tooltipCharacters;
    const QString ellipsis(QChar(0x2026));
    // A letter with a combining accent: one character of two code units.
    const auto accented = [](int count) {
        std::string text;
        for (int i = 0; i < count; ++i) {
            text += "e\u0301";
        }
        return text;
    };
    // Fewer characters than the limit in more bytes than the tooltip decodes: letters of 201
    // bytes each, so the decoded bytes end inside a character and inside a code point.
    std::string heavy;
    // 1000 letters of 1 + 100 × 2 bytes give 201,000 bytes.
    for (int i = 0; i < 1000; ++i) {
        heavy += "e";
        for (int mark = 0; mark < 100; ++mark) {
            heavy += "\u0301";
        }
    }
    struct Case {
        const char* what;
        std::string value;
        bool cut;
    };
    // Each kind of text is tried exactly at the limit and one character past it. This checks that
    // the boundary is counted in characters, not bytes or code units.
    const std::vector<Case> cases{
        {"ASCII at the limit", std::string(limit, 'x'), false},
        {"ASCII one past it", std::string(limit + 1, 'x'), true},
        {"accents at the limit", accented(limit), false},
        {"accents one past it", accented(limit + 1), true},
        {"more bytes than are decoded", heavy, true},
        {"short", "21.5", false},
    };
    for (const Case& c : cases) {
        setProperties({propertyRow(85, c.value)});
        const QString shown = tooltipText(pane_.rows().index(0, 1));
        const QString value = QString::fromStdString(c.value);
        // A cut tooltip must end in an ellipsis. The text before it must be a strict prefix of the
        // value, no longer than the limit in characters.
        if (c.cut) {
            ASSERT_TRUE(shown.endsWith(ellipsis)) << c.what;
            const QString kept = shown.chopped(1);
            EXPECT_TRUE(value.startsWith(kept)) << c.what;
            EXPECT_LT(kept.size(), value.size()) << c.what;
            EXPECT_EQ(firstCharacters(kept, limit), kept) << c.what;
        } else {
            // A tooltip that is not cut shows the whole value, with no ellipsis.
            EXPECT_EQ(shown, value) << c.what;
        }
    }
}

}  // namespace
}  // namespace delver::ui
