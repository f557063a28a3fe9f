// Operations whose behaviour is built by later changes (device management, trend logs and
// alarms, files). Until then each does nothing and reports nothing, so the setter rules and
// timers that call them are safe.
#include "app/DelverModel.h"

namespace delver {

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

}  // namespace delver
