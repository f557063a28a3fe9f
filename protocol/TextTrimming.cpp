/*
 * Trims blanks and tabs at both ends of a view, and copies text with its ASCII letters made upper
 * case.
 */
#include "protocol/TextTrimming.h"

namespace delver {

std::string_view trimBlanksAndTabs(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    // For "  ab ", first is 2 and last is 3, so the result is "ab".
    return text.substr(first, last - first + 1);
}

std::string upperCasedASCII(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return result;
}

}  // namespace delver
