// The rows of the objects CSV and the trend CSV: their headers and cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CSVRows.h"
#include "localization/L10nDetail.h"
#include "localization/L10nObjects.h"

namespace delver {
namespace {

TEST(CSVRows, ExportRowsHaveTheirHeadersAndCells) {
    ObjectEntry flagged;
    flagged.id = ObjectID(ObjectType(19), 4);
    flagged.name = "Mode";
    flagged.value = "\u2013";
    flagged.units = "";
    flagged.status = "\u2013";
    flagged.description = "Operating mode";
    const auto rows = objectsCSVRows({flagged});
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0],
              (std::vector<std::string>{L10n::Objects::typeColumn(), L10n::Objects::numberColumn(),
                                        L10n::Objects::nameColumn(), L10n::Objects::valueColumn(),
                                        L10n::Objects::unitColumn(), L10n::Objects::statusColumn(),
                                        L10n::Objects::descriptionColumn()}));
    // The lone dash of "no flag set" is an empty cell; a value of "–" stays.
    EXPECT_EQ(rows[1], (std::vector<std::string>{"multi-state-value", "4", "Mode", "\u2013", "", "",
                                                 "Operating mode"}));

    TrendPoint point;
    point.time = "2026-03-03 09:05:07";
    point.text = "21.5";
    point.status = "fault";
    const auto trendRows = trendCSVRows({point});
    const std::vector<std::vector<std::string>> expected{
        {L10n::Detail::timeColumn(), L10n::Objects::valueColumn(), L10n::Objects::statusColumn()},
        {"2026-03-03 09:05:07", "21.5", "fault"}};
    EXPECT_EQ(trendRows, expected);
    EXPECT_EQ(trendCSVRows({}).size(), 1U);
}

}  // namespace
}  // namespace delver
