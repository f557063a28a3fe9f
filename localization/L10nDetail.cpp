/*
 * Tab names for the detail pane and the trend's time column, each a plain pick() with no values
 * inserted.
 */
#include "localization/L10nDetail.h"

#include "localization/L10nCore.h"

namespace delver::L10n::Detail {

std::string trendTab() {
    return pick("Trend", "Trend", "Trend", "Tendance", "Tendencia");
}

std::string scheduleTab() {
    return pick("Schedule", "Schema", "Zeitplan", "Programme", "Horario");
}

std::string timeColumn() {
    return pick("Time", "Tijd", "Zeit", "Heure", "Hora");
}

}  // namespace delver::L10n::Detail
