// The places the windows show a device's texts in, opened over one model, for the tests of what
// reaches them: object table cells and tooltips, the device card, the property table, the problem
// banner, a trend record and an alarm row.
#pragma once

#include <QCoreApplication>
#include <QWidget>
#include <functional>
#include <string>
#include <utility>

#include "app/DelverModel.h"
#include "protocol/ObjectID.h"
#include "protocol/ObjectType.h"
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

namespace delver::ui::worktest {

// What one place shows, read when called.
using Shown = std::function<QString()>;

// Opens the object table, the device list, the property pane and the notice banners over `model`
// (its device selected), selects analog input 1, gives it one property (77) of `property` and
// sets the model's problem to `problem`.
class ShownPlaces {
  public:
    ShownPlaces(DelverModel& model, const std::string& property, const std::string& problem)
        : model_(model), table_(model), list_(model), pane_(model), banners_(model, covered_) {
        banners_.setAnimationMs(0);
        model.setSelectedObjectID(ObjectID(analogInput, 1));
        DelverModelTestAccess::setProperties(model, {propertyRow(77, property)});
        model.setProblem(problem);
        for (int turn = 0; turn < 3; ++turn) {
            QCoreApplication::processEvents();
        }
    }

    Shown cell(int row, int column, int role = Qt::DisplayRole) const {
        return [this, row, column, role] {
            return table_.rows().index(row, column).data(role).toString();
        };
    }
    // The first device's row of the device list.
    Shown card(int role) const {
        return [this, role] { return list_.view().rows().index(0).data(role).toString(); };
    }
    Shown cardName() const {
        return [this] { return DeviceCardTexts::of(model_.devices().front()).name; };
    }
    Shown cardStatus() const {
        return [this] { return DeviceCardTexts::of(model_.devices().front()).status; };
    }
    // The first property row's value.
    Shown property(int role = Qt::DisplayRole) const {
        return [this, role] { return pane_.rows().index(0, 1).data(role).toString(); };
    }
    Shown problemBanner() const {
        return [this] {
            return banners_.banners().empty() ? QString() : banners_.banners().front()->text();
        };
    }
    // A trend record of this text and status.
    static Shown trendRecord(std::string text, std::string status) {
        TrendPoint point;
        point.text = std::move(text);
        point.status = std::move(status);
        return [point] { return TrendRecordsModel::valueText(point); };
    }
    // An alarm of analog input 1 with this name.
    static Shown alarmRow(std::string name) {
        EventRow event;
        event.id = ObjectID(analogInput, 1);
        event.name = std::move(name);
        return [event] { return AlarmRow::firstLineText(event); };
    }

  private:
    DelverModel& model_;
    ObjectTable table_;
    DeviceList list_;
    PropertyPane pane_;
    QWidget covered_;
    NoticeBanners banners_;
};

}  // namespace delver::ui::worktest
