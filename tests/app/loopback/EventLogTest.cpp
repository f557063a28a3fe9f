// The communication log of a real run: start and stop lines, every frame of a device's reading
// with its time, arrow, endpoint column and bytes, the found-device line, and the counters.
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "app/CommunicationLog.h"
#include "localization/L10nLog.h"
#include "tests/app/loopback/ModelFixture.h"

namespace delver::test {
namespace {

QStringList logLines(const DelverModel& model) {
    QStringList lines = model.output().plainText().split(QLatin1Char('\n'));
    lines.removeLast();  // after the last line feed
    return lines;
}

QString systemLine(const std::string& text) {
    return QString::fromStdString("--- " + text + " ---");
}

// Matches a time-stamped frame line: a clock time to the millisecond, two spaces, an arrow (→
// sent, ← received), a space, an endpoint column of exactly 21 characters, a space and a
// description that starts with a non-space; captures 1 to 3 are the arrow, the padded endpoint and
// the description.
const QRegularExpression stampedFrame(
    QString::fromUtf8("^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d  ([\u2192\u2190]) (.{21}) (\\S.*)$"));
// The same frame line when time stamps are turned off, so it begins with the arrow.
const QRegularExpression bareFrame(QString::fromUtf8("^([\u2192\u2190]) (.{21}) (\\S.*)$"));
// The 16 leading spaces are the 12-character time, its two spaces, the arrow and its space, so the
// octets begin under the endpoint column; every bytes line must start with octet 81.
const QRegularExpression stampedBytes(QStringLiteral("^ {16}81( [0-9A-F]{2})+$"));
const QRegularExpression stampedSystem(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d  --- "));

using EventLogTest = ModelFixture;

// With raw frames shown, each frame line must be followed by a bytes line, and the counts of the
// frames must agree with the model's statistics.
TEST_F(EventLogTest, DeviceReadingIsLoggedFrameByFrameWithBytesAndCounted) {
    makeFarm(farmOptions(1, 25));
    makeModel();
    model().setShowRawFrames(true);
    startAndAskFarm();
    ASSERT_TRUE(allSettled(1));
    runFor(std::chrono::milliseconds(100));  // no frame of the reading is still under way
    model().stop();

    const QStringList lines = logLines(model());
    ASSERT_GT(lines.size(), 6);
    EXPECT_TRUE(stampedSystem.match(lines.front()).hasMatch()) << lines.front().toStdString();
    EXPECT_TRUE(
        lines.front().endsWith(systemLine(L10n::Log::started(47808, L10n::Log::noNetwork()))));
    EXPECT_TRUE(lines.back().endsWith(systemLine(L10n::Log::stopped())));

    const QString farmAddress = QString::fromStdString(farm().endpointOf(0).description());
    const QString foundLine = systemLine(
        L10n::Log::foundDevice(farm().instanceOf(0), farm().endpointOf(0).description()));
    std::int64_t sentRequests = 0;
    std::int64_t received = 0;
    qsizetype foundAt = -1;
    qsizetype iAmAt = -1;
    // Skips the first line (start) and the last line (stop); the bound keeps lines[index + 1] in
    // range for the bytes check.
    for (qsizetype index = 1; index + 1 < lines.size(); ++index) {
        const QString& line = lines[index];
        if (line.endsWith(foundLine)) {
            foundAt = index;
            continue;
        }
        const QRegularExpressionMatch frame = stampedFrame.match(line);
        ASSERT_TRUE(frame.hasMatch()) << index << ": " << line.toStdString();
        // Each frame line is followed by its bytes, starting under the endpoint.
        ASSERT_TRUE(stampedBytes.match(lines[index + 1]).hasMatch())
            << lines[index + 1].toStdString();
        const bool outgoing = frame.captured(1) == QString::fromUtf8("\u2192");
        const QString endpoint = frame.captured(2).trimmed();
        const QString description = frame.captured(3);
        EXPECT_EQ(frame.captured(2).size(), 21);
        // Who-Is is left out of the sent count, so sentRequests can equal the farm's request
        // count.
        if (outgoing && !description.startsWith(QStringLiteral("Who-Is"))) {
            EXPECT_EQ(endpoint, farmAddress) << line.toStdString();
            ++sentRequests;
        }
        if (!outgoing) {
            EXPECT_EQ(endpoint, farmAddress) << line.toStdString();
            ++received;
            if (description.startsWith(QStringLiteral("I-Am"))) {
                iAmAt = index;
            }
        }
        // Together with the loop's own increment, this moves by two lines for each frame, so a
        // bytes line is never read as a frame.
        ++index;  // past the bytes line
    }
    // The I-Am's frame and bytes lines come just before its found-device line.
    ASSERT_GE(iAmAt, 0);
    EXPECT_EQ(foundAt, iAmAt + 2);

    const DelverStatistics statistics = model().statistics();
    EXPECT_EQ(statistics.requests, static_cast<std::int64_t>(farm().totalRequests()));
    EXPECT_EQ(statistics.requests, sentRequests);
    EXPECT_EQ(statistics.responses, statistics.requests);
    // The I-Am is received but is not an answer to a request, so received is one more than the
    // number of responses.
    EXPECT_EQ(statistics.responses, received - 1);  // every answer, and the I-Am
    EXPECT_EQ(statistics.errors, 0);
    EXPECT_EQ(statistics.timeouts, 0);
    EXPECT_FALSE(model().outputIsEmpty());
}

TEST_F(EventLogTest, WithoutTimeStampsLinesBeginWithTheArrowAndClearKeepsTheDevices) {
    makeFarm(farmOptions(2, 3));
    makeModel();
    model().setShowTimestamps(false);
    startAndAskFarm();
    ASSERT_TRUE(allSettled(2));

    const QStringList lines = logLines(model());
    ASSERT_FALSE(lines.isEmpty());
    // Without a time stamp, the start line is the system text alone and can be compared whole.
    EXPECT_EQ(lines.front(), systemLine(L10n::Log::started(47808, L10n::Log::noNetwork())));
    int frames = 0;
    int found = 0;
    // After the start line, every "--- " line is a found-device line, one for each of the two
    // devices; every other line must be a bare frame.
    for (const QString& line : lines.mid(1)) {
        if (line.startsWith(QStringLiteral("--- "))) {
            ++found;
            continue;
        }
        EXPECT_TRUE(bareFrame.match(line).hasMatch()) << line.toStdString();
        ++frames;
    }
    EXPECT_EQ(found, 2);
    EXPECT_GT(frames, 4);

    // Clearing empties the log and resets the counters, but the device list stays.
    model().clearLog();
    EXPECT_TRUE(model().outputIsEmpty());
    EXPECT_TRUE(model().output().isEmpty());
    EXPECT_EQ(model().statistics(), DelverStatistics{});
    EXPECT_EQ(model().devices().size(), 2U);

    // A search asks again: the devices answer, but they are listed already, so only frames.
    model().discoverAtAddress();
    ASSERT_TRUE(runUntil([&] { return logLines(model()).size() >= 3; }));
    runFor(std::chrono::milliseconds(200));
    // After the clear there is no start line, and the devices are already listed, so no
    // found-device line follows; only frames appear.
    for (const QString& line : logLines(model())) {
        EXPECT_TRUE(bareFrame.match(line).hasMatch()) << line.toStdString();
    }
    EXPECT_FALSE(model().outputIsEmpty());
    EXPECT_EQ(model().devices().size(), 2U);
}

}  // namespace
}  // namespace delver::test
