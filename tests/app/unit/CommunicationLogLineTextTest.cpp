// The escaping that keeps a log segment on one line of the document.
#include <gtest/gtest.h>

#include <string>

#include "app/SingleLineText.h"

namespace delver {
namespace {

// Pairs a UTF-8 input with the QString that singleLineText should produce from it.
struct EscapeCase {
    std::string utf8;
    QString shown;
};

TEST(CommunicationLogLineTextTest, BreakingCharactersBecomeEscapesAndTheRestStays) {
    const EscapeCase cases[] = {
        {"", QString()},
        {"plain ASCII ~!", QStringLiteral("plain ASCII ~!")},
        {"back\\slash \\u{0A}", QStringLiteral("back\\slash \\u{0A}")},
        {"\x01", QStringLiteral("\\u{01}")},
        {"tab\there", QStringLiteral("tab\\u{09}here")},
        {"a\r\nb", QStringLiteral("a\\u{0D}\\u{0A}b")},
        {"del\x7F", QStringLiteral("del\\u{7F}")},
        {"nel\xC2\x85", QStringLiteral("nel\\u{85}")},
        {"c1 end\xC2\x9F", QStringLiteral("c1 end\\u{9F}")},
        {"\xE2\x80\xA8\xE2\x80\xA9", QStringLiteral("\\u{2028}\\u{2029}")},
        {"\xEF\xB7\x90x\xEF\xB7\x91", QStringLiteral("\\u{FDD0}x\\u{FDD1}")},
        {"\xC2\xA0 \xC2\xA0", QString::fromUtf8("\xC2\xA0 \xC2\xA0")},  // no-break spaces stay
        {"\xE2\x86\x92 caf\xC3\xA9", QString::fromUtf8("\xE2\x86\x92 caf\xC3\xA9")},
        {"\xF0\x9F\x8C\xA1", QString::fromUtf8("\xF0\x9F\x8C\xA1")},
        {"bad\xC3", QString::fromUtf8("bad\xEF\xBF\xBD")},
        {"bad\xED\xA0\x80!", QStringLiteral("bad") + QString(3, QChar(0xFFFD)) + "!"},
        {std::string("nul\0x", 5), QStringLiteral("nul\\u{00}x")},
    };
    // Every code unit of the output is also checked against breaksLogLine, so the escaping and the
    // predicate cannot disagree.
    for (const EscapeCase& c : cases) {
        const QString shown = singleLineText(c.utf8);
        EXPECT_EQ(shown, c.shown) << c.utf8;
        for (const QChar unit : shown) {
            EXPECT_FALSE(breaksLogLine(unit.unicode())) << c.utf8;
        }
    }
}

TEST(CommunicationLogLineTextTest, OnlyLineBreakingCodeUnitsAreMarked) {
    const char16_t breaking[] = {0x00, 0x0A,   0x0D,   0x1F,   0x7F,  0x80,
                                 0x9F, 0x2028, 0x2029, 0xFDD0, 0xFDD1};
    // The kept units sit next to the edges of the marked ranges (0x1F/0x20, 0x7E/0x7F, 0x9F/0xA0,
    // and U+FDCF and U+FDD2 around U+FDD0 and U+FDD1), so a range that is off by one fails here.
    const char16_t kept[] = {0x20, 0x7E, 0xA0, 0x2190, 0x2192, 0xFDCF, 0xFDD2, 0xFFFD, 0xFFFC};
    for (char16_t unit : breaking) {
        EXPECT_TRUE(breaksLogLine(unit)) << int(unit);
    }
    for (char16_t unit : kept) {
        EXPECT_FALSE(breaksLogLine(unit)) << int(unit);
    }
}

}  // namespace
}  // namespace delver
