// The rows of the objects CSV and of the trend CSV, header row first.
#pragma once

#include <string>
#include <vector>

#include "app/ModelTypes.h"

namespace delver {

// The rows of the objects CSV (header row first) and of the trend CSV, in the current
// language.
std::vector<std::vector<std::string>> objectsCSVRows(const std::vector<ObjectEntry>& objects);
std::vector<std::vector<std::string>> trendCSVRows(const std::vector<TrendPoint>& trend);

}  // namespace delver
