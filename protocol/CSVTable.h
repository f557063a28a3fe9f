#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace delver::CSVTable {

// Spreadsheets in locales that write a decimal comma expect ";" between cells. The caller
// passes the locale's decimal separator; an empty one (the locale gives none) means ",".
bool usesSemicolon(std::string_view decimalSeparator);

// The text of a CSV file: byte-order mark, then every row ended by CR LF. Rows may differ in
// length. Numeric cells take the locale's decimal mark; cells a spreadsheet would evaluate as a
// formula get an apostrophe in front. Control characters other than tab, line feed and carriage
// return (C0, DEL, C1) are written as the log writes them, "\u{1B}", never as raw bytes.
std::string text(const std::vector<std::vector<std::string>>& rows, bool semicolon);

// True when every character is a digit, "-" or "." (also for the empty text).
bool hasOnlyNumberCharacters(std::string_view text);

}  // namespace delver::CSVTable
