// The log document: line format, attributes by kind, trimming at a line break, clearing,
// autoscroll requests, one document change per write, and recolouring for a dark look.
#include "app/CommunicationLog.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace delver {
namespace {

using Kind = LogSegment::Kind;

constexpr Kind allKinds[] = {Kind::text,     Kind::timestamp, Kind::meta,  Kind::request,
                             Kind::response, Kind::warning,   Kind::error, Kind::system};

// Every run of text in the document with its kind, in order, line feeds left out.
struct TextRun {
    QString text;
    QTextCharFormat format;
};

std::vector<TextRun> runsOf(const QTextDocument& document) {
    std::vector<TextRun> runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            runs.push_back({it.fragment().text(), it.fragment().charFormat()});
        }
    }
    return runs;
}

Kind kindOf(const QTextCharFormat& format) {
    return static_cast<Kind>(format.property(LogStyle::kindProperty).toInt());
}

// A line of exactly `length` characters with its line feed, numbered so it can be recognised.
LogLine numberedLine(int number, int length) {
    std::string head = "line " + std::to_string(number) + " ";
    std::string tail(static_cast<std::size_t>(length - 1) - head.size(), 'x');
    return {{Kind::timestamp, head}, {Kind::response, tail}};
}

TEST(CommunicationLogTest, StartsEmptyWithUndoOffAndFixedLimits) {
    CommunicationLog buffer;
    EXPECT_TRUE(buffer.isEmpty());
    EXPECT_EQ(buffer.length(), 0);
    EXPECT_EQ(buffer.plainText(), QString());
    EXPECT_FALSE(buffer.storage()->isUndoRedoEnabled());
    EXPECT_TRUE(buffer.autoscroll());
    EXPECT_EQ(buffer.textView(), nullptr);
    EXPECT_EQ(CommunicationLog::maxCharacters, 2'000'000);
    EXPECT_EQ(CommunicationLog::trimTarget, 1'500'000);
    EXPECT_TRUE(buffer.font().fixedPitch());
    EXPECT_EQ(buffer.font().pointSize(), 12);
    EXPECT_EQ(buffer.font().weight(), QFont::Normal);
}

TEST(CommunicationLogTest, AppendedLineKeepsSegmentsInOrderWithTheirKindsAndEndsInALineFeed) {
    CommunicationLog buffer;
    buffer.append({{Kind::timestamp, "12:00:01.250  "},
                   {Kind::request, "\u2192 "},
                   {Kind::meta, "192.168.1.20          "},
                   {Kind::request, "ReadProperty #3 AI 1 present-value"}});
    EXPECT_EQ(buffer.plainText(), QString::fromUtf8("12:00:01.250  \u2192 192.168.1.20          "
                                                    "ReadProperty #3 AI 1 present-value\n"));
    const std::vector<TextRun> runs = runsOf(*buffer.storage());
    ASSERT_EQ(runs.size(), 4u);
    const Kind expected[] = {Kind::timestamp, Kind::request, Kind::meta, Kind::request};
    for (std::size_t index = 0; index < runs.size(); ++index) {
        EXPECT_EQ(kindOf(runs[index].format), expected[index]) << index;
        EXPECT_EQ(runs[index].format.foreground().color(),
                  buffer.attributes(expected[index]).foreground().color())
            << index;
    }
    EXPECT_FALSE(buffer.isEmpty());
    // Lengths are UTF-16 code units: the arrow is one, the line feed another.
    EXPECT_EQ(buffer.length(), 14 + 2 + 22 + 34 + 1);
}

TEST(CommunicationLogTest, LengthCountsUTF16CodeUnitsOfEveryLine) {
    CommunicationLog buffer;
    buffer.append({{Kind::text, "\xF0\x9D\x84\x9E"}});  // U+1D11E, a surrogate pair
    buffer.append({});
    EXPECT_EQ(buffer.length(), 2 + 1 + 1);
    EXPECT_EQ(buffer.plainText(), QString::fromUtf8("\xF0\x9D\x84\x9E\n\n"));
}

TEST(CommunicationLogTest, AttributesGiveEachKindItsColourAndFont) {
    CommunicationLog buffer;
    buffer.setAppearance(LogAppearance::light);
    const QColor textColour = buffer.attributes(Kind::text).foreground().color();
    // Text and responses share the text colour; every other kind has a colour of its own.
    EXPECT_EQ(buffer.attributes(Kind::response).foreground().color(), textColour);
    for (Kind a : allKinds) {
        for (Kind b : allKinds) {
            const bool shared = (a == Kind::text || a == Kind::response) &&
                                (b == Kind::text || b == Kind::response);
            if (a != b && !shared) {
                EXPECT_NE(buffer.attributes(a).foreground().color(),
                          buffer.attributes(b).foreground().color())
                    << int(a) << " " << int(b);
            }
        }
    }
    EXPECT_EQ(buffer.attributes(Kind::request).foreground().color(), QColor(0, 122, 255));
    EXPECT_EQ(buffer.attributes(Kind::warning).foreground().color(), QColor(255, 149, 0));
    EXPECT_EQ(buffer.attributes(Kind::error).foreground().color(), QColor(255, 59, 48));
    // The secondary and tertiary label colours are ever fainter shades of the text colour.
    EXPECT_GT(textColour.alpha(), buffer.attributes(Kind::timestamp).foreground().color().alpha());
    EXPECT_GT(buffer.attributes(Kind::timestamp).foreground().color().alpha(),
              buffer.attributes(Kind::meta).foreground().color().alpha());
    for (Kind kind : allKinds) {
        const QFont font = buffer.attributes(kind).font();
        EXPECT_TRUE(font.fixedPitch()) << int(kind);
        EXPECT_EQ(font.family(), buffer.font().family()) << int(kind);
        EXPECT_EQ(font.pointSize(), kind == Kind::system ? 11 : 12) << int(kind);
        EXPECT_EQ(font.weight(), kind == Kind::system ? QFont::Medium : QFont::Normal) << int(kind);
        EXPECT_FALSE(buffer.attributes(kind).hasProperty(QTextFormat::BackgroundBrush));
    }
}

TEST(CommunicationLogTest, DarkAppearanceRecoloursTheLinesAlreadyLogged) {
    CommunicationLog buffer;
    buffer.setAppearance(LogAppearance::light);
    buffer.append({{Kind::timestamp, "09:00:00.000  "}, {Kind::system, "--- Started ---"}});
    buffer.append({{Kind::warning, "\u2190 "}, {Kind::warning, "Error"}});
    const QString before = buffer.plainText();
    buffer.setAppearance(LogAppearance::dark);
    EXPECT_EQ(buffer.plainText(), before);
    const std::vector<TextRun> runs = runsOf(*buffer.storage());
    ASSERT_FALSE(runs.empty());
    for (const TextRun& run : runs) {
        const Kind kind = kindOf(run.format);
        EXPECT_EQ(run.format.foreground().color(), LogStyle(LogAppearance::dark).colour(kind))
            << run.text.toStdString();
        EXPECT_EQ(run.format.font().pointSize(), kind == Kind::system ? 11 : 12);
    }
    EXPECT_NE(LogStyle(LogAppearance::dark).colour(Kind::text),
              LogStyle(LogAppearance::light).colour(Kind::text));
    // New lines take the new colours too.
    buffer.append({{Kind::request, "\u2192 "}});
    EXPECT_EQ(runsOf(*buffer.storage()).back().format.foreground().color(),
              LogStyle(LogAppearance::dark).colour(Kind::request));
}

TEST(CommunicationLogTest, HostileSegmentTextStaysOnItsLine) {
    CommunicationLog buffer;
    const std::string hostile[] = {
        "a\nb",
        "a\rb",
        "a\r\nb",
        "a\xE2\x80\xA8"
        "b",
        "a\xE2\x80\xA9"
        "b",
        "a\xEF\xB7\x90"
        "b",
        "a\xEF\xB7\x91"
        "b",
        "a\xC2\x85"
        "b",
        "a\x0B"
        "b\x0C",
        "a\xFF\xFE"
        "b",
        "<b>bold</b> &amp;",
    };
    for (const std::string& text : hostile) {
        buffer.append({{Kind::text, "name: "}, {Kind::response, text}});
    }
    // One block per line plus the empty one after the last line feed.
    EXPECT_EQ(buffer.storage()->blockCount(), static_cast<int>(std::size(hostile)) + 1);
    const QStringList lines = buffer.plainText().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), static_cast<qsizetype>(std::size(hostile)) + 1);
    EXPECT_EQ(lines[0], QStringLiteral("name: a\\u{0A}b"));
    EXPECT_EQ(lines[2], QStringLiteral("name: a\\u{0D}\\u{0A}b"));
    EXPECT_EQ(lines[5], QStringLiteral("name: a\\u{FDD0}b"));
    EXPECT_EQ(lines[9], QString::fromUtf8("name: a\xEF\xBF\xBD\xEF\xBF\xBD"
                                          "b"));
    // Markup is text.
    EXPECT_EQ(lines[10], QStringLiteral("name: <b>bold</b> &amp;"));
}

TEST(CommunicationLogTest, PlainTextKeepsCharactersThatTheDocumentWouldRewrite) {
    CommunicationLog buffer;
    buffer.append({{Kind::text,
                    "a\xC2\xA0"
                    "b\tc"}});  // no-break space and a tab (escaped)
    EXPECT_EQ(buffer.plainText(), QString::fromUtf8("a\xC2\xA0"
                                                    "b\\u{09}c\n"));
}

TEST(CommunicationLogTest, NoTrimUpToTheLimitThenCutBackAtALineBreak) {
    CommunicationLog buffer;
    constexpr int lineLength = 100;
    constexpr int linesAtLimit = CommunicationLog::maxCharacters / lineLength;  // 20000
    for (int number = 0; number < linesAtLimit; ++number) {
        buffer.append(numberedLine(number, lineLength));
    }
    EXPECT_EQ(buffer.length(), CommunicationLog::maxCharacters);
    EXPECT_TRUE(buffer.plainText().startsWith(QStringLiteral("line 0 x")));

    // One more line: 2,000,100 characters. The cut starts at 500,100, which begins line 5001;
    // the first line feed at or after it ends that line, so line 5002 is the first kept.
    buffer.append(numberedLine(linesAtLimit, lineLength));
    EXPECT_EQ(buffer.length(), 2'000'100 - 500'200);
    EXPECT_LE(buffer.length(), CommunicationLog::trimTarget);
    const QString text = buffer.plainText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("line 5002 x"))) << text.left(20).toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("x\n")));
    EXPECT_EQ(buffer.storage()->blockCount(), linesAtLimit + 1 - 5002 + 1);
    // The kept first line keeps its colours.
    EXPECT_EQ(kindOf(buffer.storage()->begin().begin().fragment().charFormat()), Kind::timestamp);

    // Nothing more is cut until the log passes the limit again.
    for (int number = linesAtLimit + 1; number < linesAtLimit + 5001; ++number) {
        buffer.append(numberedLine(number, lineLength));
    }
    EXPECT_EQ(buffer.length(), 1'499'900 + 5000 * lineLength);
    EXPECT_TRUE(buffer.plainText().startsWith(QStringLiteral("line 5002 x")));
}

TEST(CommunicationLogTest, TrimFallsAfterTheLineThatHoldsTheCutPoint) {
    // Lines of uneven length: the cut point falls inside a line, which goes whole.
    CommunicationLog buffer;
    int number = 0;
    qsizetype lengthBefore = -1;
    // Appends until an append leaves the log shorter than before: that one trimmed.
    while (buffer.length() > lengthBefore) {
        lengthBefore = buffer.length();
        buffer.append(numberedLine(number, 60 + (number % 7) * 31));
        ++number;
    }
    const qsizetype lastLength = 60 + ((number - 1) % 7) * 31;
    EXPECT_GT(lengthBefore + lastLength, CommunicationLog::maxCharacters);
    EXPECT_LE(lengthBefore, CommunicationLog::maxCharacters);
    EXPECT_LE(buffer.length(), CommunicationLog::trimTarget);
    EXPECT_GT(buffer.length(), CommunicationLog::trimTarget - (60 + 6 * 31));
    const QString text = buffer.plainText();
    ASSERT_TRUE(text.startsWith(QStringLiteral("line ")));
    const int first = text.mid(5, text.indexOf(QLatin1Char(' '), 5) - 5).toInt();
    EXPECT_GT(first, 0);
    EXPECT_EQ(buffer.storage()->blockCount(), number - first + 1);
}

// Runs the event loop until a write the buffer put off to the next display frame is done.
void waitForTheNextFrame() {
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const qint64 before = waited.elapsed();
        QCoreApplication::processEvents(QEventLoop::AllEvents, CommunicationLog::writeInterval);
        if (before > 2 * CommunicationLog::writeInterval) {
            return;
        }
    }
}

TEST(CommunicationLogTest, EachTurnsLinesAreOneChangeAndATrimOneWithItsLine) {
    CommunicationLog buffer;
    const QTextDocument* document = buffer.storage();
    std::vector<QString> changes;
    QObject::connect(document, &QTextDocument::contentsChanged,
                     [&] { changes.push_back(document->toRawText()); });
    buffer.append({{Kind::timestamp, "a"}, {Kind::request, "b"}, {Kind::meta, "c"}});
    buffer.append({{Kind::text, "d"}});
    buffer.append({{Kind::error, "e"}});
    EXPECT_TRUE(changes.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(changes.size(), 1U);
    EXPECT_EQ(buffer.plainText(), QStringLiteral("abc\nd\ne\n"));
    const std::string big(1'999'990, 'x');
    buffer.append({{Kind::text, big}});
    buffer.flush();
    changes.clear();
    // The line that passes the limit goes in with its trim; the next line in the next write.
    buffer.append({{Kind::text, "past the limit"}, {Kind::error, "!"}});
    buffer.append({{Kind::response, "after the trim"}});
    waitForTheNextFrame();
    const QChar separator = QChar::ParagraphSeparator;
    ASSERT_EQ(changes.size(), 2U);
    EXPECT_EQ(changes[0], QStringLiteral("past the limit!") + separator);
    EXPECT_EQ(changes[1], QStringLiteral("past the limit!") + separator +
                              QStringLiteral("after the trim") + separator);
    EXPECT_EQ(buffer.plainText(), QStringLiteral("past the limit!\nafter the trim\n"));
    // Nothing left over for a later turn.
    waitForTheNextFrame();
    EXPECT_EQ(changes.size(), 2U);
}

TEST(CommunicationLogTest, LinesOfTurnsInQuickSuccessionReachTheDocumentUnasked) {
    CommunicationLog buffer;
    const QTextDocument* document = buffer.storage();
    int changes = 0;
    QObject::connect(document, &QTextDocument::contentsChanged, [&] { ++changes; });
    QString expected;
    for (int turn = 0; turn < 20; ++turn) {
        // One turn larger than a write takes: its rest follows in the next turns.
        const int lines = turn == 10 ? 1'234 : turn % 3 + 1;
        for (int k = 0; k < lines; ++k) {
            const std::string text = std::to_string(turn) + "." + std::to_string(k);
            buffer.append({{Kind::text, text}});
            expected += QString::fromStdString(text) + QChar::ParagraphSeparator;
        }
        QCoreApplication::processEvents();
    }
    waitForTheNextFrame();
    // Read from the document itself, which nobody asked the buffer to fill.
    EXPECT_EQ(document->toRawText(), expected);
    EXPECT_GE(changes, 3);
    EXPECT_LE(changes, 22);
}

TEST(CommunicationLogTest, ReadingTheLogShowsEveryLineAppendedInThisTurn) {
    CommunicationLog buffer;
    buffer.append({{Kind::request, "one"}});
    EXPECT_EQ(buffer.length(), 4);
    buffer.append({{Kind::text, "two"}});
    EXPECT_EQ(buffer.storage()->blockCount(), 3);
    buffer.append({{Kind::warning, "three"}});
    EXPECT_EQ(buffer.plainText(), QStringLiteral("one\ntwo\nthree\n"));
    buffer.append({{Kind::text, "cleared before its turn ends"}});
    buffer.clear();
    QCoreApplication::processEvents();
    EXPECT_TRUE(buffer.isEmpty());
}

TEST(CommunicationLogTest, ATurnOfManyLinesHoldsAndTrimsExactlyAsLineByLine) {
    // Lines of uneven length, some of them several segments of one kind, in turns of uneven size
    // that pass the limit more than once, also twice within one turn.
    const auto lineOf = [](int number) -> LogLine {
        const std::string body(static_cast<std::size_t>(40 + (number * 37) % 300),
                               'a' + number % 26);
        if (number % 3 == 0) {
            return {{Kind::timestamp, std::to_string(number) + " "},
                    {Kind::text, body},
                    {Kind::text, " tail"}};
        }
        return {{Kind::request, std::to_string(number) + " "}, {Kind::meta, body}};
    };
    CommunicationLog oneByOne;
    CommunicationLog inTurns;
    int number = 0;
    int trims = 0;
    for (const int turn : {1, 7, 5'000, 3, 14'000, 1, 2, 9'000, 40}) {
        for (int k = 0; k < turn; ++k, ++number) {
            const qsizetype before = oneByOne.length();
            oneByOne.append(lineOf(number));
            trims += oneByOne.length() < before ? 1 : 0;
            inTurns.append(lineOf(number));
        }
        QCoreApplication::processEvents();
        ASSERT_EQ(inTurns.plainText(), oneByOne.plainText()) << "after line " << number;
    }
    EXPECT_GE(trims, 3);
    EXPECT_EQ(runsOf(*inTurns.storage()).size(), runsOf(*oneByOne.storage()).size());
    const std::vector<TextRun> a = runsOf(*inTurns.storage());
    const std::vector<TextRun> b = runsOf(*oneByOne.storage());
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        ASSERT_EQ(a[i].text, b[i].text) << i;
        ASSERT_EQ(kindOf(a[i].format), kindOf(b[i].format)) << i;
    }
    // The newest line is the last.
    std::string newest;
    for (const LogSegment& segment : lineOf(number - 1)) {
        newest += segment.text;
    }
    EXPECT_TRUE(inTurns.plainText().endsWith(QString::fromStdString(newest + "\n")));
}

TEST(CommunicationLogTest, WritesOfTheEventLoopHoldExactlyTheLinesSoFarAndTrimAlone) {
    // Every change of the document, written by the event loop and by bursts of appends, holds
    // what appending line by line holds after the same lines; a change that trims adds only the
    // line that passed the limit. Reading mid-turn sees every line.
    const auto lineOf = [](int number) -> LogLine {
        const std::string body(static_cast<std::size_t>(40 + (number * 37) % 300),
                               'a' + number % 26);
        return {{Kind::request, std::to_string(number) + " "}, {Kind::meta, body}};
    };
    CommunicationLog oneByOne;
    CommunicationLog inTurns;
    const QTextDocument* document = inTurns.storage();
    int written = 0;  // Lines of `inTurns` in its document, and appended to `oneByOne`.
    int checked = 0;
    int trims = 0;
    qsizetype lengthBefore = 0;
    const QMetaObject::Connection check =
        QObject::connect(document, &QTextDocument::contentsChanged, [&] {
            const QString last = document->lastBlock().previous().text();
            const int newest = last.left(last.indexOf(QLatin1Char(' '))).toInt();
            const qsizetype length = document->characterCount() - 1;
            if (length < lengthBefore) {
                ++trims;
                EXPECT_EQ(newest + 1 - written, 1) << "a trim came with other lines";
            }
            lengthBefore = length;
            for (; written <= newest; ++written) {
                oneByOne.append(lineOf(written));
                static_cast<void>(oneByOne.length());
            }
            ++checked;
            ASSERT_EQ(document->toRawText(), oneByOne.storage()->toRawText()) << "line " << newest;
        });
    int number = 0;
    for (const int turn : {3, 5'000, 1, 14'000, 2, 9'000, 700, 40}) {
        for (int k = 0; k < turn; ++k, ++number) {
            inTurns.append(lineOf(number));
        }
        // Waits until the event loop has written the turn's lines.
        for (int frame = 0; frame < 100 && written < number; ++frame) {
            waitForTheNextFrame();
        }
        ASSERT_EQ(written, number);
    }
    EXPECT_GE(trims, 3);
    EXPECT_GT(checked, 40);
    // A reader sees the lines of a turn not yet written, trims included.
    QObject::disconnect(check);
    for (int k = 0; k < 6'000; ++k, ++number) {
        inTurns.append(lineOf(number));
        oneByOne.append(lineOf(number));
        static_cast<void>(oneByOne.length());
    }
    EXPECT_EQ(inTurns.length(), oneByOne.length());
    EXPECT_EQ(inTurns.plainText(), oneByOne.plainText());
}

TEST(CommunicationLogTest, ClearEmptiesTheLogAndLinesFollowAfresh) {
    CommunicationLog buffer;
    buffer.append({{Kind::system, "--- one ---"}});
    buffer.append({{Kind::text, "two"}});
    QTextDocument* document = buffer.storage();
    buffer.clear();
    EXPECT_EQ(buffer.storage(), document);
    EXPECT_TRUE(buffer.isEmpty());
    EXPECT_EQ(buffer.plainText(), QString());
    buffer.append({{Kind::request, "three"}});
    EXPECT_EQ(buffer.plainText(), QStringLiteral("three\n"));
    const std::vector<TextRun> runs = runsOf(*buffer.storage());
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(kindOf(runs[0].format), Kind::request);
}

TEST(CommunicationLogTest, AutoscrollAsksOnlyARegisteredLiveViewWhileOn) {
    CommunicationLog buffer;
    int requests = 0;
    QObject::connect(&buffer, &CommunicationLog::scrollToEndRequested, [&] { ++requests; });
    buffer.append({{Kind::text, "no view yet"}});
    buffer.flush();
    EXPECT_EQ(requests, 0);

    auto view = std::make_unique<QObject>();
    buffer.setTextView(view.get());
    buffer.append({{Kind::text, "shown"}});
    buffer.flush();
    EXPECT_EQ(requests, 1);
    // Once per write of new lines, however many; none without new lines.
    buffer.append({{Kind::text, "one"}});
    buffer.append({{Kind::text, "turn"}});
    QCoreApplication::processEvents();
    buffer.flush();
    EXPECT_EQ(requests, 2);

    buffer.setAutoscroll(false);
    buffer.append({{Kind::text, "not followed"}});
    buffer.flush();
    EXPECT_EQ(requests, 2);

    buffer.setAutoscroll(true);
    view.reset();  // the buffer holds the view weakly
    EXPECT_EQ(buffer.textView(), nullptr);
    buffer.append({{Kind::text, "view gone"}});
    buffer.flush();
    EXPECT_EQ(requests, 2);
    EXPECT_EQ(buffer.plainText().count(QLatin1Char('\n')), 6);
}

}  // namespace
}  // namespace delver
