// A device's text with a right-to-left override or isolate: every one-line text the windows make
// of it shows the control as an escape, so nothing after it reads reversed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/shell/ShownPlaces.h"
#include "tests/ui/support/WorkFixture.h"
#include "ui/objects/ObjectTable.h"
#include "ui/objects/ObjectTableModel.h"

namespace delver::ui {
namespace {

using namespace worktest;

// "report", a right-to-left override, "vsc.exe": shown raw it reads "reportexe.csv".
const std::string forged = "report\u202Evsc.exe";
const QString escaped = QStringLiteral("report\\u{202E}vsc.exe");
// A right-to-left isolate and a line feed inside a name.
const std::string isolated = "AHU\u2067 1\n2";

// Device 5 carries the forged text in its name, its vendor, and object 1's description, units and
// the texts passed to object. The isolate and line feed go into the device's model and object 2's
// name.
class BidiControlsTest : public WorkFixture {
  protected:
    BidiControlsTest() {
        ObjectEntry row = object(analogInput, 1, forged, forged, forged);
        row.description = forged;
        row.units = forged;
        DeviceEntry entry = device(5, forged, {row, object(analogInput, 2, isolated)});
        entry.vendor = forged;
        entry.model = isolated;
        setDevices({entry});
        model_.setSelectedDeviceID(entry.id);
    }
};

// shown is called to produce the current text of one place.
struct Place {
    const char* name;
    Shown shown;
    QString expected;  // held by what is shown
};

TEST_F(BidiControlsTest, EveryPlaceShowsTheControlsAsEscapes) {
    const ShownPlaces at(model_, forged, "Reading " + forged + " failed: no answer");
    const std::vector<Place> places{
        {"name cell", at.cell(0, ObjectTableModel::nameColumn), escaped},
        {"value cell", at.cell(0, ObjectTableModel::valueColumn), escaped},
        {"unit cell", at.cell(0, ObjectTableModel::unitColumn), escaped},
        {"status cell", at.cell(0, ObjectTableModel::statusColumn), escaped},
        {"description cell", at.cell(0, ObjectTableModel::descriptionColumn), escaped},
        {"name cell with an isolate and a line feed", at.cell(1, ObjectTableModel::nameColumn),
         QStringLiteral("AHU\\u{2067} 1\\u{0A}2")},
        {"name tooltip", at.cell(0, ObjectTableModel::nameColumn, Qt::ToolTipRole), escaped},
        {"value tooltip", at.cell(0, ObjectTableModel::valueColumn, Qt::ToolTipRole), escaped},
        {"card name", at.cardName(), escaped},
        {"card ready line", at.cardStatus(),
         escaped + QStringLiteral(" \u00B7 AHU\\u{2067} 1\\u{0A}2")},
        {"card row", at.card(Qt::DisplayRole), escaped},
        {"card tooltip", at.card(Qt::ToolTipRole), escaped},
        {"property cell", at.property(), escaped},
        {"property tooltip", at.property(Qt::ToolTipRole), escaped},
        {"problem banner", at.problemBanner(),
         QStringLiteral("Reading ") + escaped + QStringLiteral(" failed")},
        {"trend record", ShownPlaces::trendRecord(forged, forged),
         escaped + QStringLiteral("  ") + escaped},
        {"alarm row", ShownPlaces::alarmRow(forged), QStringLiteral("AI 1 \u00B7 ") + escaped},
    };
    // SCOPED_TRACE labels any failure with the place it came from.
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        const QString shown = place.shown();
        EXPECT_TRUE(shown.contains(place.expected)) << shown.toStdString();
        // Both controls are checked in every place. Finding the escape alone would pass even if a
        // raw control were still shown beside it.
        for (const QChar control : {QChar(0x202E), QChar(0x2067)}) {
            EXPECT_FALSE(shown.contains(control)) << shown.toStdString();
        }
    }
}

}  // namespace
}  // namespace delver::ui
