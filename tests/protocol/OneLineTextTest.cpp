#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/OneLineText.h"

namespace delver {
namespace {

struct TextCase {
    const char* name;
    std::string in;
    std::string out;
};

TEST(OneLineTextTest, LineBreakingAndControlCharactersBecomeEscapes) {
    const std::vector<TextCase> cases{
        {"plain",
         "Room 21 \xC2\xB0"
         "C",
         "Room 21 \xC2\xB0"
         "C"},
        {"line feed", "a\nb", "a\\u{0A}b"},
        {"carriage return line feed", "a\r\nb", "a\\u{0D}\\u{0A}b"},
        {"nul", std::string("a\0b", 3), "a\\u{00}b"},
        {"escape", "\x1B[2J", "\\u{1B}[2J"},
        {"tab", "a\tb", "a\\u{09}b"},
        {"unit separator", "\x1F", "\\u{1F}"},
        {"delete", "\x7F", "\\u{7F}"},
        // C1 controls in UTF-8: U+0080, U+0085 (next line), U+009F
        {"c1 first", "\xC2\x80", "\\u{80}"},
        {"next line", "a\xC2\x85z", "a\\u{85}z"},
        {"c1 last", "\xC2\x9F", "\\u{9F}"},
        // U+00A0 is the first character after C1 and stays
        {"no-break space", "\xC2\xA0", "\xC2\xA0"},
        {"line separator", "a\xE2\x80\xA8z", "a\\u{2028}z"},
        {"paragraph separator", "a\xE2\x80\xA9z", "a\\u{2029}z"},
        // U+2027 and U+202A are not line breaks
        {"neighbours of the separators", "\xE2\x80\xA7\xE2\x80\xAA", "\xE2\x80\xA7\xE2\x80\xAA"},
        // a backslash stays: only what breaks a line is escaped
        {"backslash", "C:\\temp", "C:\\temp"},
        // bytes that are not UTF-8 each become U+FFFD
        {"lone continuation", "a\x80z", "a\xEF\xBF\xBDz"},
        {"cut sequence", "a\xE2\x80", "a\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"overlong newline", "\xC0\x8A", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"beyond unicode", "\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"four byte character", "\xF0\x9F\x8C\xA1", "\xF0\x9F\x8C\xA1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OneLineText::escaped(c.in), c.out);
        // escaping twice changes nothing more
        EXPECT_EQ(OneLineText::escaped(c.out), c.out);
    }
}

struct CutCase {
    const char* name;
    std::string in;
    std::size_t limit;
    std::string out;
};

TEST(OneLineTextTest, CutFallsBetweenWholeCharactersAndEscapes) {
    const std::string ellipsis = "\xE2\x80\xA6";
    const std::vector<CutCase> cases{
        {"shorter", "abc", 5, "abc"},
        {"exactly the limit", "abcde", 5, "abcde"},
        {"one more", "abcdef", 5, "abcde" + ellipsis},
        {"empty", "", 5, ""},
        // two-byte and four-byte characters count once
        {"two-byte characters", "\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\xC3\xA9\xC3\xA9" + ellipsis},
        {"four-byte characters at the limit", "\xF0\x9F\x8C\xA1\xF0\x9F\x8C\xA1", 2,
         "\xF0\x9F\x8C\xA1\xF0\x9F\x8C\xA1"},
        // e and a combining acute accent are one character, never parted
        {"combining mark", "abe\xCC\x81z", 3, "abe\xCC\x81" + ellipsis},
        {"combining mark whole", "abe\xCC\x81", 3, "abe\xCC\x81"},
        // a flag is two regional indicators, one character
        {"flag", "a\xF0\x9F\x87\xB3\xF0\x9F\x87\xB1z", 2,
         "a\xF0\x9F\x87\xB3\xF0\x9F\x87\xB1" + ellipsis},
        // an escape counts as the six characters it shows and is never cut through
        {"escape fits", "ab\x1B", 8, "ab\\u{1B}"},
        {"escape does not fit", "ab\x1B", 7, "ab" + ellipsis},
        {"escape then more", "ab\x1Bz", 8, "ab\\u{1B}" + ellipsis},
        {"separator escape", "a\xE2\x80\xA8", 6, "a" + ellipsis},
        {"separator escape fits", "a\xE2\x80\xA8", 9, "a\\u{2028}"},
        // a short character after an escape that does not fit is not pulled forward
        {"no reordering", "ab\x1Bz", 3, "ab" + ellipsis},
        {"zero limit", "a", 0, ellipsis},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OneLineText::shortened(c.in, c.limit), c.out);
    }
}

}  // namespace
}  // namespace delver
