#include "protocol/CSVTable.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace delver::CSVTable {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view lineEnd = "\r\n";

// Only-number characters that also read as a number: "-12.5" but not "1.2.3" or "-".
bool isNumeric(std::string_view cell) {
    if (cell.empty() || !hasOnlyNumberCharacters(cell)) {
        return false;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    // A digit string too long for a double is still a number.
    return end == cell.data() + cell.size() &&
           (error == std::errc() || error == std::errc::result_out_of_range);
}

// Characters that make a spreadsheet evaluate a cell, or (tab, carriage return) that let a
// formula hide behind leading white space in some importers.
bool startsLikeFormula(std::string_view cell) {
    if (cell.empty()) {
        return false;
    }
    switch (cell.front()) {
        case '=':
        case '+':
        case '-':
        case '@':
        case '\t':
        case '\r':
            return true;
        default:
            return false;
    }
}

// C0 controls other than tab, line feed and carriage return (which cells may hold, quoted), DEL
// and the C1 controls: a terminal or an importer could act on them. Each is shown as the log
// shows it, "\u{1B}".
std::size_t controlLength(std::string_view text, std::size_t at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if ((byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') || byte == 0x7F) {
        return 1;
    }
    if (byte == 0xC2 && at + 1 < text.size()) {
        const auto next = static_cast<unsigned char>(text[at + 1]);
        return next >= 0x80 && next <= 0x9F ? 2 : 0;
    }
    return 0;
}

std::string withControlsShown(std::string_view cell) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(cell.size());
    for (std::size_t at = 0; at < cell.size();) {
        const std::size_t length = controlLength(cell, at);
        if (length == 0) {
            out += cell[at++];
            continue;
        }
        const auto codePoint = static_cast<unsigned char>(length == 1 ? cell[at] : cell[at + 1]);
        out += "\\u{";
        out += digits[codePoint >> 4];
        out += digits[codePoint & 0x0F];
        out += '}';
        at += length;
    }
    return out;
}

bool hasControls(std::string_view cell) {
    for (std::size_t at = 0; at < cell.size(); ++at) {
        if (controlLength(cell, at) != 0) {
            return true;
        }
    }
    return false;
}

std::string cellText(std::string_view original, char separator) {
    if (original.empty()) {
        return {};
    }
    const std::string shown = hasControls(original) ? withControlsShown(original) : std::string();
    const std::string_view cell = shown.empty() ? original : std::string_view(shown);
    if (isNumeric(cell)) {
        std::string number(cell);
        if (separator == ';') {
            std::replace(number.begin(), number.end(), '.', ',');
        }
        return number;
    }
    std::string out;
    if (startsLikeFormula(cell)) {
        out += '\'';
    }
    out += cell;
    if (out.find_first_of(std::string{separator, '"', '\n', '\r'}) == std::string::npos) {
        return out;
    }
    std::string quoted = "\"";
    for (char c : out) {
        if (c == '"') {
            quoted += '"';
        }
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

}  // namespace

bool usesSemicolon(std::string_view decimalSeparator) {
    return decimalSeparator == ",";
}

bool hasOnlyNumberCharacters(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || c == '-' || c == '.'; });
}

std::string text(const std::vector<std::vector<std::string>>& rows, bool semicolon) {
    const char separator = semicolon ? ';' : ',';
    std::string out(byteOrderMark);
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0) {
                out += separator;
            }
            out += cellText(row[i], separator);
        }
        out += lineEnd;
    }
    if (rows.empty()) {
        out += lineEnd;
    }
    return out;
}

}  // namespace delver::CSVTable
