#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/CSVTable.h"

namespace delver {
namespace {

const std::string bom = "\xEF\xBB\xBF";

// The text of a one-cell table, without the byte-order mark and the line end.
std::string single(const std::string& cell, bool semicolon) {
    const std::string full = CSVTable::text({{cell}}, semicolon);
    EXPECT_EQ(full.substr(0, 3), bom);
    EXPECT_EQ(full.substr(full.size() - 2), "\r\n");
    return full.substr(3, full.size() - 5);
}

struct CellCase {
    std::string cell;
    std::string comma;      // written in comma mode
    std::string semicolon;  // written in semicolon mode
};

TEST(CSVTableTest, CellTexts) {
    const std::vector<CellCase> cases{
        // Numbers: kept as they are, the decimal mark follows the mode, never prefixed.
        {"21.5", "21.5", "21,5"},
        {"-3", "-3", "-3"},
        {"-12.5", "-12.5", "-12,5"},
        {"-.5", "-.5", "-,5"},
        {"0", "0", "0"},
        // Only number characters, but not a number: neither numeric nor prefixed nor quoted.
        {"1.2.3", "1.2.3", "1.2.3"},
        {"1-2", "1-2", "1-2"},
        // Not numeric and starting like a formula: an apostrophe goes in front.
        {"-", "'-", "'-"},
        {"-inf", "'-inf", "'-inf"},
        {"-5 °C", "'-5 °C", "'-5 °C"},
        {"=SUM(A1)", "'=SUM(A1)", "'=SUM(A1)"},
        {"+1+2", "'+1+2", "'+1+2"},
        {"@home", "'@home", "'@home"},
        {"\t=1+1", "'\t=1+1", "'\t=1+1"},
        // A carriage return is both a formula lead and a reason to quote.
        {"\r=1+1", "\"'\r=1+1\"", "\"'\r=1+1\""},
        // A formula lead behind a blank is not prefixed.
        {" =1", " =1", " =1"},
        // Separators, quotes and line breaks are quoted, quotes doubled.
        {"3,5", "\"3,5\"", "3,5"},
        {"a;b", "a;b", "\"a;b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\"", "\"two\nlines\""},
        {"-a,b", "\"'-a,b\"", "'-a,b"},
        {"plain text", "plain text", "plain text"},
        {"1e5", "1e5", "1e5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(single(c.cell, false), c.comma);
        EXPECT_EQ(single(c.cell, true), c.semicolon);
    }
}

// Device texts may hold any character: NUL, ESC and the other controls never reach the file raw,
// while tab, line feed and carriage return stay (quoted where they must be) and so do the rows'
// CR LF and every other character.
TEST(CSVTableTest, ControlCharactersAreWrittenAsVisibleEscapes) {
    const std::vector<CellCase> cases{
        {std::string("a\0b", 3), "a\\u{00}b", "a\\u{00}b"},
        {"\x1B[31mred", "\\u{1B}[31mred", "\\u{1B}[31mred"},
        {"bell\x07", "bell\\u{07}", "bell\\u{07}"},
        {"del\x7F", "del\\u{7F}", "del\\u{7F}"},
        // C1 controls, as UTF-8: next line U+0085 and CSI U+009B.
        {"next\u0085line", "next\\u{85}line", "next\\u{85}line"},
        {"\u009B2J", "\\u{9B}2J", "\\u{9B}2J"},
        // Only what follows the escape decides the quoting and the formula rule.
        {std::string("\0=1+1", 5), "\\u{00}=1+1", "\\u{00}=1+1"},
        {"a\x1B,b", "\"a\\u{1B},b\"", "a\\u{1B},b"},
        {"=1\x01", "'=1\\u{01}", "'=1\\u{01}"},
        // Kept: tab, line breaks, and characters next to the C1 range.
        {"a\tb", "a\tb", "a\tb"},
        {"two\r\nlines", "\"two\r\nlines\"", "\"two\r\nlines\""},
        {"\u00A0nbsp \u00E9", "\u00A0nbsp \u00E9", "\u00A0nbsp \u00E9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(single(c.cell, false), c.comma);
        EXPECT_EQ(single(c.cell, true), c.semicolon);
    }
    EXPECT_EQ(CSVTable::text({{std::string("x\0", 2), "\x1B"}, {"ok"}}, false),
              bom + "x\\u{00},\\u{1B}\r\nok\r\n");
}

TEST(CSVTableTest, RowsEndWithCRLFAfterTheByteOrderMark) {
    const std::vector<std::vector<std::string>> rows{
        {"Object", "Value", "Units"},
        {"AI 1", "21.5", "°C"},
        {"BV 2"},  // shorter rows keep their own cells
        {"AV 3", "", "%"},
    };
    EXPECT_EQ(CSVTable::text(rows, false),
              "\xEF\xBB\xBF"
              "Object,Value,Units\r\n"
              "AI 1,21.5,°C\r\n"
              "BV 2\r\n"
              "AV 3,,%\r\n");
    EXPECT_EQ(CSVTable::text(rows, true),
              "\xEF\xBB\xBF"
              "Object;Value;Units\r\n"
              "AI 1;21,5;°C\r\n"
              "BV 2\r\n"
              "AV 3;;%\r\n");
}

TEST(CSVTableTest, EmptyTableIsTheByteOrderMarkAndOneLineEnd) {
    EXPECT_EQ(CSVTable::text({}, false), "\xEF\xBB\xBF\r\n");
    EXPECT_EQ(CSVTable::text({{}}, true), "\xEF\xBB\xBF\r\n");
}

TEST(CSVTableTest, SemicolonFollowsTheDecimalComma) {
    EXPECT_TRUE(CSVTable::usesSemicolon(","));
    EXPECT_FALSE(CSVTable::usesSemicolon("."));
    EXPECT_FALSE(CSVTable::usesSemicolon(""));
    EXPECT_FALSE(CSVTable::usesSemicolon("٫"));  // Arabic decimal separator
}

TEST(CSVTableTest, NumberCharacters) {
    EXPECT_TRUE(CSVTable::hasOnlyNumberCharacters(""));
    EXPECT_TRUE(CSVTable::hasOnlyNumberCharacters("-12.5"));
    EXPECT_TRUE(CSVTable::hasOnlyNumberCharacters("1.2.3"));
    EXPECT_FALSE(CSVTable::hasOnlyNumberCharacters("1e5"));
    EXPECT_FALSE(CSVTable::hasOnlyNumberCharacters("+1"));
    EXPECT_FALSE(CSVTable::hasOnlyNumberCharacters("3,5"));
    EXPECT_FALSE(CSVTable::hasOnlyNumberCharacters(" 1"));
}

}  // namespace
}  // namespace delver
