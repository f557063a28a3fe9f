// Operations whose behaviour is built by later changes (object table and refresh, property
// pane, writing, subscriptions, device management, trend logs and alarms, files). Until then
// each does nothing and reports nothing, so the setter rules and timers that call them are safe.
#include "app/DelverModel.h"

namespace delver {

std::vector<ObjectEntry> DelverModel::filteredObjects() const {
    return {};
}
void DelverModel::refresh() {}
bool DelverModel::canWrite() const {
    return false;
}
void DelverModel::write(bool) {}
bool DelverModel::isSubscribed(ObjectID) const {
    return false;
}
void DelverModel::setSubscription(bool, ObjectID, const std::string&) {}
void DelverModel::communicationControl(int, const std::string&) {}
void DelverModel::reinitialize(int, const std::string&) {}
void DelverModel::loadTrend() {}
void DelverModel::loadEvents() {}
std::optional<std::vector<ScheduleEntry::Day>> DelverModel::weeklySchedule() const {
    return std::nullopt;
}
void DelverModel::saveLog() {}
void DelverModel::exportObjectsCSV() {}
void DelverModel::exportTrendCSV() {}
void DelverModel::loadProperties(bool) {}
void DelverModel::renewSubscriptions() {}

}  // namespace delver
