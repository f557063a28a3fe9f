// A trend log's records as the trend views and the trend export show them.
#pragma once

#include <vector>

#include "app/ModelTypes.h"
#include "protocol/LogRecord.h"
#include "protocol/TimeZone.h"

namespace delver {

// The records of one read as the trend views show them, in record order; dates in `zone`.
std::vector<TrendPoint> trendPoints(const std::vector<LogRecord>& records, const TimeZone& zone);

}  // namespace delver
