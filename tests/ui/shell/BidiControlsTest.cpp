// A device's text with a right-to-left override or isolate: every one-line text the windows make
// of it shows the control as an escape, so nothing after it reads reversed.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "tests/app/support/ModelTestAccess.h"
#include "tests/ui/support/WorkFixture.h"
#include "ui/devices/DeviceCard.h"
#include "ui/devices/DeviceList.h"
#include "ui/devices/DeviceListModel.h"
#include "ui/devices/DeviceListView.h"
#include "ui/objects/ObjectTable.h"
#include "ui/objects/ObjectTableModel.h"
#include "ui/properties/PropertyPane.h"
#include "ui/properties/PropertyTableModel.h"
#include "ui/properties/TrendView.h"
#include "ui/shell/NoticeBanners.h"
#include "ui/toolbar/AlarmsPopover.h"
#include "ui/widgets/TextStyles.h"

namespace delver::ui {
namespace {

using namespace worktest;

// "report", a right-to-left override, "vsc.exe": shown raw it reads "reportexe.csv".
const std::string forged = "report\u202Evsc.exe";
const QString escaped = QStringLiteral("report\\u{202E}vsc.exe");
// A right-to-left isolate and a line feed inside a name.
const std::string isolated = "AHU\u2067 1\n2";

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

struct Place {
    const char* name;
    std::function<QString()> shown;
    QString expected;  // held by what is shown
};

TEST_F(BidiControlsTest, EveryPlaceShowsTheControlsAsEscapes) {
    ObjectTable table(model_);
    DeviceList list(model_);
    PropertyPane pane(model_);
    QWidget covered;
    NoticeBanners banners(model_, covered);
    banners.setAnimationMs(0);
    model_.setSelectedObjectID(ObjectID(analogInput, 1));
    DelverModelTestAccess::setProperties(model_, {propertyRow(77, forged)});
    model_.setProblem("Reading " + forged + " failed: no answer");
    for (int turn = 0; turn < 3; ++turn) {
        QCoreApplication::processEvents();
    }
    const auto cell = [&table](int row, int column, int role = Qt::DisplayRole) {
        return [&table, row, column, role] {
            return table.rows().index(row, column).data(role).toString();
        };
    };
    const auto card = [&list](int role) {
        return [&list, role] { return list.view().rows().index(0).data(role).toString(); };
    };
    const DeviceCardTexts cardTexts = DeviceCardTexts::of(model_.devices().front());
    TrendPoint point;
    point.text = forged;
    point.status = forged;
    EventRow event;
    event.id = ObjectID(analogInput, 1);
    event.name = forged;
    const std::vector<Place> places{
        {"name cell", cell(0, ObjectTableModel::nameColumn), escaped},
        {"value cell", cell(0, ObjectTableModel::valueColumn), escaped},
        {"unit cell", cell(0, ObjectTableModel::unitColumn), escaped},
        {"status cell", cell(0, ObjectTableModel::statusColumn), escaped},
        {"description cell", cell(0, ObjectTableModel::descriptionColumn), escaped},
        {"name cell with an isolate and a line feed", cell(1, ObjectTableModel::nameColumn),
         QStringLiteral("AHU\\u{2067} 1\\u{0A}2")},
        {"name tooltip", cell(0, ObjectTableModel::nameColumn, Qt::ToolTipRole), escaped},
        {"value tooltip", cell(0, ObjectTableModel::valueColumn, Qt::ToolTipRole), escaped},
        {"card name", [&] { return cardTexts.name; }, escaped},
        {"card ready line", [&] { return cardTexts.status; },
         escaped + QStringLiteral(" \u00B7 AHU\\u{2067} 1\\u{0A}2")},
        {"card row", card(Qt::DisplayRole), escaped},
        {"card tooltip", card(Qt::ToolTipRole), escaped},
        {"property cell", [&] { return pane.rows().index(0, 1).data().toString(); }, escaped},
        {"property tooltip",
         [&] { return pane.rows().index(0, 1).data(Qt::ToolTipRole).toString(); }, escaped},
        {"problem banner",
         [&] { return banners.banners().empty() ? QString() : banners.banners().front()->text(); },
         QStringLiteral("Reading ") + escaped + QStringLiteral(" failed")},
        {"trend record", [&] { return TrendRecordsModel::valueText(point); },
         escaped + QStringLiteral("  ") + escaped},
        {"alarm row", [&] { return AlarmRow::firstLineText(event); },
         QStringLiteral("AI 1 \u00B7 ") + escaped},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        const QString shown = place.shown();
        EXPECT_TRUE(shown.contains(place.expected)) << shown.toStdString();
        for (const QChar control : {QChar(0x202E), QChar(0x2067)}) {
            EXPECT_FALSE(shown.contains(control)) << shown.toStdString();
        }
    }
}

}  // namespace
}  // namespace delver::ui
