// The names the save panels propose.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

#include "app/FileNames.h"

namespace delver {
namespace {

TEST(FileNamesTest, TheLogNameCarriesTheLocalDateAndTimeWithoutColons) {
    // 3 March, 9:05:07 in the morning, local time.
    const QDateTime local(QDate(2026, 3, 3), QTime(9, 5, 7, 600), Qt::LocalTime);
    const auto moment =
        std::chrono::system_clock::time_point(std::chrono::milliseconds(local.toMSecsSinceEpoch()));
    EXPECT_EQ(logFileName(moment), "bacnet-delver-log-2026-03-03T090507.txt");
}

TEST(FileNamesTest, CSVNamesAreCleanedOfSeparatorsControlsAndLeadingDots) {
    struct Case {
        std::string given;
        std::string proposed;
    };
    const std::vector<Case> cases{
        {"Boiler house-objects", "Boiler house-objects.csv"},
        {"AHU 1/2-objects", "AHU 1-2-objects.csv"},
        // Two separators in a row give two dashes.
        {"a//b:c\\d", "a--b-c-d.csv"},
        // Only leading dots change: without separators the rest cannot climb out of the folder.
        {"../../etc/passwd", "---..-etc-passwd.csv"},
        {".hidden", "-hidden.csv"},
        {"...", "---.csv"},
        // Dots inside the name stay.
        {"v1.2 trend", "v1.2 trend.csv"},
        {"line\nbreak\ttab\x7F", "line-break-tab-.csv"},
        {std::string("nul\0byte", 8), "nul-byte.csv"},
        // A right-to-left override would show "evil\u202Etxt.csv" as "evilvsc.txt".
        {"evil\u202Etxt", "evil-txt.csv"},
        {"isolate\u2066x\u2069", "isolate-x-.csv"},
        // No tag: the file dialog's "already exists" question would render it.
        {"<b>x</b> Boiler <i>plant</i>-objects", "-b-x--b- Boiler -i-plant--i--objects.csv"},
        {"<a href=\"http://x\">link</a>", "-a href=-http---x--link--a-.csv"},
        // Quotes: the save panel would read `AHU "North" wing` as the names "AHU ", "North" and
        // " wing" and save to the second.
        {"AHU \"North\" wing-objects", "AHU -North- wing-objects.csv"},
        {"\"a\" \"b\"", "-a- -b-.csv"},
        // A leading tilde would name a home folder; inside the name it stays.
        {"~root", "-root.csv"},
        {"~.hidden~", "--hidden~.csv"},
        {"Kessel \u00DCberwachung \u00B0C", "Kessel \u00DCberwachung \u00B0C.csv"},
        // Broken UTF-8 becomes the replacement character.
        {"bad\xC3", "bad\uFFFD.csv"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(csvFileName(c.given), c.proposed) << c.given;
    }
}

TEST(FileNamesTest, ALongNameIsCutAtACharacterAndKeepsItsExtension) {
    const std::string umlauts(600, 'x');
    EXPECT_EQ(csvFileName(umlauts), std::string(251, 'x') + ".csv");
    std::string wide;
    for (int i = 0; i < 200; ++i) {
        wide += "\u00FC";  // two bytes each
    }
    const std::string name = csvFileName("x" + wide);
    EXPECT_LE(name.size(), maxFileNameBytes);
    EXPECT_EQ(name, "x" + wide.substr(0, 250) + ".csv");
}

}  // namespace
}  // namespace delver
