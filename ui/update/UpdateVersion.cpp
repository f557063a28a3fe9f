// Comparing dotted version numbers part by part, as numbers rather than as text.
#include "ui/update/UpdateVersion.h"

#include <algorithm>
#include <charconv>

namespace delver::ui {

namespace {

std::int64_t partValue(std::string_view part) {
    std::string_view digits = part;
    // Only one sign is stripped, so "+-3" leaves "-3", which fails the digit test below and reads
    // as 0.
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        digits.remove_prefix(1);
    }
    if (digits.empty() ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return 0;
    }
    // from_chars takes a leading "-" but not a "+"; the sign was checked above.
    std::string_view number = part.front() == '+' ? digits : part;
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // from_chars reports a value too big for 64 bits as an error, so a part of 20 digits counts as
    // 0.
    if (error != std::errc{} || end != number.data() + number.size())
        return 0;
    return value;
}

}  // namespace

std::vector<std::int64_t> versionParts(std::string_view version) {
    std::vector<std::int64_t> parts;
    while (!version.empty()) {
        std::size_t dot = version.find('.');
        // When no dot is left, dot is npos and substr takes the rest of the text as the last part.
        std::string_view part = version.substr(0, dot);
        if (!part.empty())
            parts.push_back(partValue(part));
        if (dot == std::string_view::npos)
            break;
        // Dropping through the dot means a trailing dot, as in "2.", ends the loop with the text
        // empty and adds no part.
        version.remove_prefix(dot + 1);
    }
    return parts;
}

bool isNewerVersion(std::string_view candidate, std::string_view installed) {
    const std::vector<std::int64_t> ours = versionParts(candidate);
    const std::vector<std::int64_t> theirs = versionParts(installed);
    const std::size_t length = std::max(ours.size(), theirs.size());
    for (std::size_t i = 0; i < length; ++i) {
        const std::int64_t a = i < ours.size() ? ours[i] : 0;
        const std::int64_t b = i < theirs.size() ? theirs[i] : 0;
        // Parts compare as numbers: "2.10" against "2.9" gives {2, 10} and {2, 9}, so 10 > 9 makes
        // it newer, where comparing the texts would not.
        if (a != b)
            return a > b;
    }
    // Every part equal, padding zeros included, means the same version, which never counts as
    // newer.
    return false;
}

}  // namespace delver::ui
