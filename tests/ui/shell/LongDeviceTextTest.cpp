// A device's huge texts: every cell, card, tooltip and banner is handed a bounded text to lay
// out, whatever reached the model.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <string>
#include <vector>

#include "tests/ui/shell/ShownPlaces.h"
#include "tests/ui/support/WorkFixture.h"
#include "ui/devices/DeviceList.h"
#include "ui/objects/ObjectTable.h"
#include "ui/objects/ObjectTableModel.h"
#include "ui/widgets/TextStyles.h"

namespace delver::ui {
namespace {

using namespace worktest;

constexpr std::size_t fourMegabytes = 4 * 1024 * 1024;
const QChar ellipsis(0x2026);

// Every word numbered, so a cut shows where it fell.
std::string hugeText(const std::string& word) {
    std::string out;
    out.reserve(fourMegabytes + 32);
    for (int i = 0; out.size() < fourMegabytes; ++i) {
        out += word + " " + std::to_string(i) + " ";
    }
    out.resize(fourMegabytes);
    return out;
}

class LongDeviceTextTest : public WorkFixture {
  protected:
    LongDeviceTextTest() {
        ObjectEntry row =
            object(analogInput, 1, hugeText("name"), hugeText("value"), hugeText("status"));
        row.description = hugeText("about");
        row.units = hugeText("unit");
        DeviceEntry entry = device(5, hugeText("device"), {row});
        entry.vendor = hugeText("vendor");
        entry.model = hugeText("model");
        entry_ = entry;
        setDevices({entry});
        model_.setSelectedDeviceID(entry.id);
    }

    DeviceEntry entry_;
};

struct Place {
    const char* name;
    Shown shown;
    // The start of what it shows: the device's text, not a replacement.
    QString start;
    // Tooltips are rich text that wraps; they may hold a few times the characters they show.
    std::size_t limit = shownTextCharacters + 1;
};

TEST_F(LongDeviceTextTest, EveryPlaceIsHandedABoundedText) {
    const ShownPlaces at(model_, hugeText("property"), hugeText("problem"));
    const std::size_t tooltip = 8 * shownTextCharacters;
    const std::vector<Place> places{
        {"name cell", at.cell(0, ObjectTableModel::nameColumn), "name 0 name 1"},
        {"value cell", at.cell(0, ObjectTableModel::valueColumn), "value 0 value 1"},
        {"unit cell", at.cell(0, ObjectTableModel::unitColumn), "unit 0 unit 1"},
        {"status cell", at.cell(0, ObjectTableModel::statusColumn), "status 0 status 1"},
        {"description cell", at.cell(0, ObjectTableModel::descriptionColumn), "about 0 about 1"},
        {"name tooltip", at.cell(0, ObjectTableModel::nameColumn, Qt::ToolTipRole), "<", tooltip},
        {"value tooltip", at.cell(0, ObjectTableModel::valueColumn, Qt::ToolTipRole), "<", tooltip},
        {"description tooltip", at.cell(0, ObjectTableModel::descriptionColumn, Qt::ToolTipRole),
         "<", tooltip},
        {"card name", at.cardName(), "device 0 device 1"},
        {"card ready line", at.cardStatus(), "vendor 0 vendor 1", 2 * shownTextCharacters + 20},
        {"card row", at.card(Qt::DisplayRole), "device 0 device 1"},
        {"card tooltip", at.card(Qt::ToolTipRole), "<", tooltip},
        {"property cell", at.property(), "property 0 property 1"},
        {"problem banner", at.problemBanner(), "problem 0 problem 1"},
        {"trend record", ShownPlaces::trendRecord(hugeText("record"), hugeText("flags")),
         "record 0 record 1", 2 * shownTextCharacters + 4},
        {"alarm row", ShownPlaces::alarmRow(hugeText("alarm")), "AI 1", shownTextCharacters + 10},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        const QString shown = place.shown();
        EXPECT_TRUE(shown.startsWith(place.start)) << shown.left(80).toStdString();
        EXPECT_LE(static_cast<std::size_t>(shown.size()), place.limit);
        if (place.limit == shownTextCharacters + 1) {
            EXPECT_TRUE(shown.endsWith(ellipsis));
        }
    }
}

// The card lays out only the cut name: its shown line stays an elided start of the device's text.
TEST_F(LongDeviceTextTest, TheCardShowsTheStartOfAHugeName) {
    DeviceList list(model_);
    list.resize(260, 400);
    list.show();
    for (int turn = 0; turn < 3; ++turn) {
        QCoreApplication::processEvents();
    }
    const auto shown = list.cardLayout(entry_.id);
    ASSERT_TRUE(shown.has_value());
    EXPECT_TRUE(shown->name.startsWith("device 0 device 1")) << shown->name.toStdString();
    EXPECT_TRUE(shown->name.endsWith(ellipsis));
    EXPECT_LT(shown->name.size(), 200);
}

}  // namespace
}  // namespace delver::ui
