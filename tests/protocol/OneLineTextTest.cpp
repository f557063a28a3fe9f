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

// A right-to-left override or isolate from a device would show the rest of the log line
// reversed; every bidirectional control becomes an escape, its neighbours stay.
TEST(OneLineTextTest, BidirectionalControlsBecomeEscapes) {
    const std::vector<TextCase> cases{
        {"arabic letter mark", "a\xD8\x9Cz", "a\\u{61C}z"},
        {"left-to-right mark", "a\xE2\x80\x8Ez", "a\\u{200E}z"},
        {"right-to-left mark", "a\xE2\x80\x8Fz", "a\\u{200F}z"},
        {"embeddings and overrides", "\xE2\x80\xAA\xE2\x80\xAB\xE2\x80\xAC\xE2\x80\xAD\xE2\x80\xAE",
         "\\u{202A}\\u{202B}\\u{202C}\\u{202D}\\u{202E}"},
        {"isolates", "\xE2\x81\xA6\xE2\x81\xA7\xE2\x81\xA8\xE2\x81\xA9",
         "\\u{2066}\\u{2067}\\u{2068}\\u{2069}"},
        // a forged line: "evil" shown as "live" after a right-to-left override
        {"override inside a name", "AI\xE2\x80\xAElive", "AI\\u{202E}live"},
        // U+061B, U+061D, U+200D (joiner), U+2010, U+2065 and U+206A are not among them
        {"neighbours", "\xD8\x9B\xD8\x9D\xE2\x80\x8D\xE2\x80\x90\xE2\x81\xA5\xE2\x81\xAA",
         "\xD8\x9B\xD8\x9D\xE2\x80\x8D\xE2\x80\x90\xE2\x81\xA5\xE2\x81\xAA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OneLineText::escaped(c.in), c.out);
        EXPECT_EQ(OneLineText::escaped(c.out), c.out);
    }
    for (const char32_t codePoint : {0x061Cu, 0x200Eu, 0x200Fu, 0x202Au, 0x202Bu, 0x202Cu, 0x202Du,
                                     0x202Eu, 0x2066u, 0x2067u, 0x2068u, 0x2069u}) {
        EXPECT_TRUE(OneLineText::isEscaped(codePoint))
            << std::hex << static_cast<unsigned>(codePoint);
    }
    for (const char32_t codePoint :
         {0x061Bu, 0x061Du, 0x200Du, 0x2010u, 0x202Fu, 0x2065u, 0x206Au}) {
        EXPECT_FALSE(OneLineText::isEscaped(codePoint))
            << std::hex << static_cast<unsigned>(codePoint);
    }
}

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
        // U+2027 and U+202F are neither line breaks nor bidirectional controls
        {"neighbours of the separators", "\xE2\x80\xA7\xE2\x80\xAF", "\xE2\x80\xA7\xE2\x80\xAF"},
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
        // the arabic letter mark shows as seven characters
        {"three-digit escape fits", "a\xD8\x9C", 8, "a\\u{61C}"},
        {"three-digit escape does not fit", "a\xD8\x9C", 7, "a" + ellipsis},
        // a short character after an escape that does not fit is not pulled forward
        {"no reordering", "ab\x1Bz", 3, "ab" + ellipsis},
        {"zero limit", "a", 0, ellipsis},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OneLineText::shortened(c.in, c.limit), c.out);
    }
}

// A device text is cut once where it enters, before any view lays it out: the kept characters
// are the device's own bytes, nothing escaped, and only whole characters are kept.
TEST(OneLineTextTest, PlainCutKeepsWholeCharactersUnescaped) {
    const std::string ellipsis = "\xE2\x80\xA6";
    const std::vector<CutCase> cases{
        {"shorter", "abc", 5, "abc"},
        {"exactly the limit", "abcde", 5, "abcde"},
        {"one more", "abcdef", 5, "abcde" + ellipsis},
        {"empty", "", 5, ""},
        {"zero limit", "a", 0, ellipsis},
        // more bytes than the limit, but no more characters
        {"two-byte characters at the limit", "\xC3\xA9\xC3\xA9\xC3\xA9", 3,
         "\xC3\xA9\xC3\xA9\xC3\xA9"},
        {"two-byte characters", "\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\xC3\xA9\xC3\xA9" + ellipsis},
        {"combining mark", "abe\xCC\x81z", 3, "abe\xCC\x81" + ellipsis},
        {"combining mark whole", "abe\xCC\x81", 3, "abe\xCC\x81"},
        {"flag", "a\xF0\x9F\x87\xB3\xF0\x9F\x87\xB1z", 2,
         "a\xF0\x9F\x87\xB3\xF0\x9F\x87\xB1" + ellipsis},
        // controls stay as they are and count as one character each
        {"controls kept", "a\x1B\nb", 3, "a\x1B\n" + ellipsis},
        {"bidi control kept",
         "a\xE2\x80\xAE"
         "bc",
         2, "a\xE2\x80\xAE" + ellipsis},
        // a broken byte is one character and stays as it came
        {"broken byte",
         "a\xFF"
         "bc",
         2, "a\xFF" + ellipsis},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OneLineText::cut(c.in, c.limit), c.out);
    }
    // A four-megabyte text keeps its first thousand characters.
    const std::string huge(4 * 1024 * 1024, 'x');
    EXPECT_EQ(OneLineText::cut(huge, 1000), std::string(1000, 'x') + ellipsis);
}

// A device text is kept whole up to a number of bytes no real device reaches; past it, the
// longest run of whole characters that fits, the device's own bytes, then "…".
TEST(OneLineTextTest, ByteCutKeepsWholeCharactersWithinTheBytes) {
    const std::string ellipsis = "\xE2\x80\xA6";
    const std::string e = "\xC3\xA9";  // é, two bytes
    const std::vector<CutCase> cases{
        {"shorter", "abc", 5, "abc"},
        {"exactly the limit", "abcde", 5, "abcde"},
        {"one more", "abcdef", 5, "abcde" + ellipsis},
        {"empty", "", 5, ""},
        {"zero limit", "a", 0, ellipsis},
        {"line break not split", "abcd\r\nx", 5, "abcd" + ellipsis},
        {"line break whole", "abc\r\nx", 5, "abc\r\n" + ellipsis},
        // two-byte characters: the limit falls inside the third
        {"multibyte at the limit", e + e + e, 5, e + e + ellipsis},
        {"multibyte fits", e + e + e, 6, e + e + e},
        {"multibyte then ASCII", e + e + e + "z", 6, e + e + e + ellipsis},
        // a combining mark after the limit belongs to the character before it
        {"combining mark past the limit", "abcde\xCC\x81z", 5, "abcd" + ellipsis},
        {"combining mark within", "abe\xCC\x81zz", 5, "abe\xCC\x81" + ellipsis},
        {"flag", "a\xF0\x9F\x87\xB3\xF0\x9F\x87\xB1z", 6, "a" + ellipsis},
        {"first character too long", "e\xCC\x81\xCC\x81\xCC\x81", 4, ellipsis},
        // controls and broken bytes stay as they came
        {"controls kept", "a\x1B\nbcd", 3, "a\x1B\n" + ellipsis},
        {"broken byte",
         "a\xFF"
         "bc",
         2, "a\xFF" + ellipsis},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OneLineText::cutToBytes(c.in, c.limit), c.out);
    }
    // Only the limit's bytes and the code point that starts there decide: four bytes past the
    // limit give the cut of the whole text.
    const std::vector<std::string> texts{
        std::string(70, 'x') + e + "\xCC\x81" + std::string(40, 'y'),
        std::string(63, 'x') + "\xF0\x9F\x87\xB3\xF0\x9F\x87\xB1" + std::string(40, 'y'),
        std::string(64, 'x') + "\r\n" + std::string(40, 'y'),
    };
    for (const std::string& text : texts) {
        for (std::size_t limit = 60; limit < 75; ++limit) {
            SCOPED_TRACE(limit);
            EXPECT_EQ(OneLineText::cutToBytes(text.substr(0, limit + 4), limit),
                      OneLineText::cutToBytes(text, limit));
        }
    }
    const std::string huge(4 * 1024 * 1024, 'x');
    EXPECT_EQ(OneLineText::cutToBytes(huge, 65536), std::string(65536, 'x') + ellipsis);
}

// A sentence that names a device keeps its own line breaks and controls; only the controls that
// could turn it round become escapes.
TEST(OneLineTextTest, BidiEscapeLeavesEverythingElse) {
    const std::vector<TextCase> cases{
        {"plain", "Reading Plant failed", "Reading Plant failed"},
        {"override", "report\xE2\x80\xAEvsc.exe", "report\\u{202E}vsc.exe"},
        {"every control",
         "\xD8\x9C\xE2\x80\x8E\xE2\x80\x8F\xE2\x80\xAA\xE2\x80\xAB\xE2\x80\xAC\xE2\x80\xAD"
         "\xE2\x81\xA6\xE2\x81\xA7\xE2\x81\xA8\xE2\x81\xA9",
         "\\u{61C}\\u{200E}\\u{200F}\\u{202A}\\u{202B}\\u{202C}\\u{202D}\\u{2066}\\u{2067}"
         "\\u{2068}\\u{2069}"},
        // line feed, escape, line separator, an ellipsis and a middle dot are meant
        {"others kept", "a\nb\x1B\xE2\x80\xA8\xE2\x80\xA6 \xC2\xB7 z",
         "a\nb\x1B\xE2\x80\xA8\xE2\x80\xA6 \xC2\xB7 z"},
        {"broken bytes kept",
         "a\xE2\x80"
         "b\xFF",
         "a\xE2\x80"
         "b\xFF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OneLineText::bidiEscaped(c.in), c.out);
        EXPECT_EQ(OneLineText::bidiEscaped(c.out), c.out);
    }
}

}  // namespace
}  // namespace delver
