// The plotter's number texts in English, German and French locales.
#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>
#include <limits>

#include "localization/L10nCore.h"
#include "ui/plotter/PlotStatistics.h"
#include "ui/widgets/PlotTexts.h"

namespace delver::ui {
namespace {

// One value with its expected text in each of the three locales.
struct ValueCase {
    double value;
    const char* english;
    const char* german;
    const char* french;
};

// The locales are fixed here, so the expected texts do not depend on the machine's default locale.
const QLocale english(QLocale::English, QLocale::UnitedStates);
const QLocale german(QLocale::German, QLocale::Germany);
const QLocale french(QLocale::French, QLocale::France);

TEST(FormatPlotValue, WholeValuesAreAsciiDigitsAndFractionsFollowTheLocale) {
    const double inf = std::numeric_limits<double>::infinity();
    // Whole values print as plain digits without grouping, even 999999999999999, and −0 prints as
    // 0. Other values keep six significant digits with the locale's decimal comma or point:
    // 3.14159265 gives 3.14159, and 1234567.5 gives 1234570 without an exponent. Values that round
    // to a whole number lose the fraction, so 99.99996 gives 100.
    const ValueCase cases[] = {
        {42.0, "42", "42", "42"},
        {-7.0, "-7", "-7", "-7"},
        {-0.0, "0", "0", "0"},
        {1000.0, "1000", "1000", "1000"},
        {123456789.0, "123456789", "123456789", "123456789"},
        {999999999999999.0, "999999999999999", "999999999999999", "999999999999999"},
        {2.5, "2.5", "2,5", "2,5"},
        {-2.5, "-2.5", "-2,5", "-2,5"},
        {3.14159265, "3.14159", "3,14159", "3,14159"},
        {0.1 + 0.2, "0.3", "0,3", "0,3"},
        {21.5, "21.5", "21,5", "21,5"},
        {0.000012345678, "0.0000123457", "0,0000123457", "0,0000123457"},
        // Six significant digits and no grouping, never an exponent.
        {1234567.5, "1234570", "1234570", "1234570"},
        {1e15, "1000000000000000", "1000000000000000", "1000000000000000"},
        {-2.5e16, "-25000000000000000", "-25000000000000000", "-25000000000000000"},
        {1.0000004, "1", "1", "1"},
        {99.99996, "100", "100", "100"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN", "NaN", "NaN"},
        {inf, "∞", "∞", "∞"},
        {-inf, "-∞", "-∞", "-∞"},
    };
    for (const ValueCase& c : cases) {
        EXPECT_EQ(formatPlotValue(c.value, english).toStdString(), c.english) << c.value;
        EXPECT_EQ(formatPlotValue(c.value, german).toStdString(), c.german) << c.value;
        EXPECT_EQ(formatPlotValue(c.value, french).toStdString(), c.french) << c.value;
    }
}

TEST(FormatPlotValue, HalvesJustBelowOneHalfAreNotWhole) {
    // Both values come out in the six-significant-digit form instead of as whole digits.
    EXPECT_EQ(formatPlotValue(0.49999999999999994, english).toStdString(), "0.5");
    EXPECT_EQ(formatPlotValue(4503599627370497.0, english).toStdString(), "4503600000000000");
}

// The fields are: a value, the decimals of its data, and the expected English and German texts.
struct StatisticCase {
    double value;
    int decimals;
    const char* english;
    const char* german;
};

TEST(FormatStatistic, OneDecimalMoreThanTheDataAtMostFour) {
    // Shown decimals are the data's decimals plus one, kept between one and four. Decimals of 0
    // give "20.0", 3 and 9 give four decimals, and −3 gives one. 12345.5 shows no grouping.
    const StatisticCase cases[] = {
        {20.0, 0, "20.0", "20,0"},
        {21.25, 1, "21.25", "21,25"},
        {21.125, 3, "21.1250", "21,1250"},
        {21.125, 4, "21.1250", "21,1250"},
        {2.3333333, 0, "2.3", "2,3"},
        {12345.5, 0, "12345.5", "12345,5"},
        {-3.75, 2, "-3.750", "-3,750"},
        {1.5, 9, "1.5000", "1,5000"},
        {1.5, -3, "1.5", "1,5"},
        {std::numeric_limits<double>::quiet_NaN(), 1, "NaN", "NaN"},
    };
    for (const StatisticCase& c : cases) {
        EXPECT_EQ(formatStatistic(c.value, c.decimals, english).toStdString(), c.english)
            << c.value << " " << c.decimals;
        EXPECT_EQ(formatStatistic(c.value, c.decimals, german).toStdString(), c.german)
            << c.value << " " << c.decimals;
        // French is checked against the German column, since both expect a decimal comma and no
        // grouping.
        EXPECT_EQ(formatStatistic(c.value, c.decimals, french).toStdString(), c.german)
            << c.value << " " << c.decimals;
    }
}

TEST(CardStatisticsLine, MinMaxAndAverageWithTheirSeparators) {
    // The scoped English language fixes the words Min, Max and Avg, while the locale argument sets
    // only the number format. The average follows the statistic rule: 20.75 with decimals 1 keeps
    // two decimals, and 7/3 with decimals 0 becomes "2,3".
    L10n::ScopedLanguage language(Language::en);
    EXPECT_EQ(cardStatisticsLine(PlotStatistics{18.0, 23.5, 20.75, 1}, english).toStdString(),
              "Min 18  \u00B7  Max 23.5  \u00B7  Avg 20.75");
    EXPECT_EQ(cardStatisticsLine(PlotStatistics{1.0, 4.0, 7.0 / 3.0, 0}, german).toStdString(),
              "Min 1  \u00B7  Max 4  \u00B7  Avg 2,3");
}

}  // namespace
}  // namespace delver::ui
