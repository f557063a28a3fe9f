/*
 * Chooses the language for all texts and builds them. language() fixes the system's preference
 * once per process, and textLanguage() lets a per-thread override win over it. pick() returns the
 * wording for that language, and fill() and number() insert values into the chosen pattern.
 */
#include "localization/L10nCore.h"

#include <mutex>
#include <utility>

namespace delver::L10n {

namespace {

// Stays empty unless a test override is active. Being thread_local, an override on one thread
// never changes texts built on another.
thread_local std::optional<Language> overridden;

}  // namespace

Language textLanguage() {
    return overridden ? *overridden : language();
}

Language language() {
    static std::once_flag once;
    static Language fixed = Language::en;
    // call_once runs the system query exactly once, even when several threads ask at the same
    // time; the en initial value is overwritten by its result.
    std::call_once(once, [] { fixed = systemPreferredLanguage(); });
    return fixed;
}

std::string pick(std::string_view en, std::string_view nl, std::string_view de, std::string_view fr,
                 std::string_view es) {
    switch (textLanguage()) {
        case Language::en:
            return std::string(en);
        case Language::nl:
            return std::string(nl);
        case Language::de:
            return std::string(de);
        case Language::fr:
            return std::string(fr);
        case Language::es:
            return std::string(es);
    }
    // Reached only for a Language value outside the five named cases, which then gets English.
    return std::string(en);
}

std::string fill(std::string_view pattern, std::initializer_list<std::string_view> arguments) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A placeholder is exactly one digit from 1 to 9 in braces, so "{0}", "{10}" and a "{" too
        // close to the end are copied literally. The i + 2 check also keeps pattern[i + 2] in
        // range.
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
            pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const auto index = static_cast<std::size_t>(pattern[i + 1] - '1');
            // A number past the last argument, such as "{3}" with two arguments, is left in the
            // output as written.
            if (index < arguments.size()) {
                out += *(arguments.begin() + index);
                // Skips the digit and the closing brace. With pattern "{1} objects" and argument
                // "4" the output is "4 objects".
                i += 2;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

std::string number(std::int64_t value) {
    return std::to_string(value);
}

namespace detail {

// Reached only through the test suites' ScopedLanguage; without one, texts follow language().
std::optional<Language> exchangeTextLanguage(std::optional<Language> language) {
    return std::exchange(overridden, language);
}

}  // namespace detail

}  // namespace delver::L10n
