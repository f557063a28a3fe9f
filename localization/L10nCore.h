#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "localization/Language.h"

namespace delver::L10n {

// The language in force: fixed by the language rule at first use, then never changed.
Language language();

// The language texts are built in: language(), unless a test suite's ScopedLanguage chose
// another on this thread.
Language textLanguage();

// The wording of the language texts use (normally language()), from the five given in
// language order.
std::string pick(std::string_view en, std::string_view nl, std::string_view de, std::string_view fr,
                 std::string_view es);

// Fills "{1}", "{2}", … in one pass (an argument is never scanned for placeholders).
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> arguments);

// Integers as plain decimal digits, no grouping, a leading "-" when negative.
std::string number(std::int64_t value);

#ifdef DELVER_TESTING
namespace detail {
// Sets the language texts use on this thread (none: the language in force); returns the one
// set before.
std::optional<Language> exchangeTextLanguage(std::optional<Language> language);
}  // namespace detail

// Test suites only (they alone define DELVER_TESTING): while an instance lives, texts built on
// this thread use the given language. language() itself is neither read nor changed by it.
// Instances nest.
class ScopedLanguage {
  public:
    explicit ScopedLanguage(Language language)
        : previous_(detail::exchangeTextLanguage(language)) {}
    ~ScopedLanguage() { detail::exchangeTextLanguage(previous_); }
    ScopedLanguage(const ScopedLanguage&) = delete;
    ScopedLanguage& operator=(const ScopedLanguage&) = delete;

  private:
    std::optional<Language> previous_;
};
#endif

}  // namespace delver::L10n
