// The model's engine events without an engine: frame lines and their counting, system lines,
// clearing the log, and found devices joining the device list.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTextBlock>
#include <string>
#include <vector>

#include "app/CommunicationLog.h"
#include "app/DelverModel.h"
#include "app/FrameLogLine.h"
#include "engine/EngineEvent.h"
#include "localization/L10nCore.h"
#include "localization/L10nLog.h"
#include "tests/app/support/ModelTestAccess.h"
#include "tests/protocol/HexBytes.h"

namespace delver {

namespace {

using Access = DelverModelTestAccess;
using Kind = LogSegment::Kind;
using test::hex;

// The same request, acknowledgement and Error datagrams as in the frame counting cases, so their
// counts are known: one request, one answer and one refusal.
const Bytes readPropertyRequest = hex("81 0A 00 11 01 04 00 05 01 0C 0C 00 00 00 01 19 55");
const Bytes readPropertyAck =
    hex("81 0A 00 17 01 00 30 01 0C 0C 00 00 00 01 19 55 3E 44 41 AC 00 00 3F");
const Bytes errorAnswer = hex("81 0A 00 0D 01 00 50 01 0C 91 02 91 20");
const Bytes whoIs = hex("81 0B 00 08 01 00 10 08");

EngineFrame frame(bool outgoing, Bytes bytes, IPEndpoint endpoint = {0xC0A80114, 47808}) {
    return EngineFrame{outgoing, endpoint, std::move(bytes), std::chrono::system_clock::now()};
}

// Segmentation and vendor are fixed, so entries differ only by instance, address, port and
// maxAPDU.
DiscoveredDevice device(std::uint32_t instance, std::uint32_t address, std::uint16_t port = 47808,
                        std::uint32_t maxAPDU = 1476) {
    DiscoveredDevice found;
    found.instance = instance;
    found.address.endpoint = IPEndpoint{address, port};
    found.maxAPDU = maxAPDU;
    found.segmentation = 3;
    found.vendorID = 15;
    return found;
}

struct TextRun {
    QString text;
    Kind kind;
};

// The runs of one line of the log, line feed left out.
std::vector<TextRun> runsOfLine(const CommunicationLog& buffer, int line) {
    // Each fragment of a block is a run of one character format, and its kind is read back from
    // the format property the log sets.
    std::vector<TextRun> runs;
    const QTextBlock block = buffer.storage()->findBlockByNumber(line);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        runs.push_back({it.fragment().text(),
                        static_cast<Kind>(
                            it.fragment().charFormat().property(LogStyle::kindProperty).toInt())});
    }
    return runs;
}

QStringList linesOf(const CommunicationLog& buffer) {
    QStringList lines = buffer.plainText().split(QLatin1Char('\n'));
    // The log ends each line with a line feed, so split leaves one empty string at the end. An
    // empty log gives one empty string, which is also removed, leaving no lines.
    lines.removeLast();  // after the last line feed
    return lines;
}

class ModelEventsTest : public testing::Test {
  protected:
    // Members are built in declaration order, so folder_ and the English language exist before
    // model_ is constructed with them.
    ModelEventsTest() : model_(SettingsStore(folder_.filePath("settings.conf")), {}) {}

    // Events go straight into the model through the test access class, so no engine or socket is
    // needed.
    void deliver(const EngineEvent& event) { Access::deliver(model_, event); }

    QTemporaryDir folder_;
    L10n::ScopedLanguage english_{Language::en};
    DelverModel model_;
};

TEST_F(ModelEventsTest, SentRequestIsOneBlueLineWithTimeArrowAndEndpointColumn) {
    const auto sent = frame(true, readPropertyRequest);
    deliver(sent);
    const QStringList lines = linesOf(model_.output());
    ASSERT_EQ(lines.size(), 1);
    const std::string description = FrameDescription::describe(readPropertyRequest).text;
    // The line is the 14-character stamp, the arrow, the endpoint padded to 22 characters, then
    // the description.
    const std::string expected =
        timestampText(sent.date) + "\u2192 192.168.1.20          " + description;
    EXPECT_EQ(lines[0].toStdString(), expected);
    EXPECT_EQ(timestampText(sent.date).size(), 14U);

    const std::vector<TextRun> runs = runsOfLine(model_.output(), 0);
    ASSERT_EQ(runs.size(), 4U);
    EXPECT_EQ(runs[0].kind, Kind::timestamp);
    EXPECT_EQ(runs[1].kind, Kind::request);
    EXPECT_EQ(runs[1].text, QString::fromUtf8("\u2192 "));
    EXPECT_EQ(runs[2].kind, Kind::meta);
    EXPECT_EQ(runs[2].text.size(), 22);
    EXPECT_EQ(runs[3].kind, Kind::request);
    // One sent confirmed request counts one request and nothing else.
    EXPECT_EQ(model_.statistics(), (DelverStatistics{1, 0, 0, 0}));
}

TEST_F(ModelEventsTest, ReceivedLinesTakeTheirKindsAndRawBytesFollowInTheEndpointColumn) {
    model_.setShowTimestamps(false);
    model_.setShowRawFrames(true);
    // With raw frames on, each frame adds a bytes line, so three frames give six lines. The
    // non-BACnet datagram is still logged with its bytes, but it is not counted.
    deliver(frame(false, errorAnswer, IPEndpoint{0x0A000001, 47809}));
    deliver(frame(false, readPropertyAck));
    deliver(frame(false, hex("48 65 6C 6C 6F")));  // not BACnet/IP
    const QStringList lines = linesOf(model_.output());
    ASSERT_EQ(lines.size(), 6);
    EXPECT_TRUE(lines[0].startsWith(QString::fromUtf8("\u2190 10.0.0.1:47809        ")));
    EXPECT_EQ(lines[1], QStringLiteral("  81 0A 00 0D 01 00 50 01 0C 91 02 91 20"));
    EXPECT_EQ(lines[5], QStringLiteral("  48 65 6C 6C 6F"));
    // The bytes start where the endpoint starts.
    EXPECT_EQ(lines[1].indexOf(QLatin1Char('8')), lines[0].indexOf(QLatin1Char('1')));

    EXPECT_EQ(runsOfLine(model_.output(), 0).front().kind, Kind::warning);
    EXPECT_EQ(runsOfLine(model_.output(), 0).back().kind, Kind::warning);
    EXPECT_EQ(runsOfLine(model_.output(), 1).front().kind, Kind::meta);
    EXPECT_EQ(runsOfLine(model_.output(), 2).back().kind, Kind::response);
    EXPECT_EQ(runsOfLine(model_.output(), 4).back().kind, Kind::warning);
    // The acknowledgement counts one answer and the Error one refusal; the text datagram adds
    // nothing.
    EXPECT_EQ(model_.statistics(), (DelverStatistics{0, 1, 0, 1}));

    // With time stamps the bytes line is indented by sixteen blanks.
    model_.setShowTimestamps(true);
    deliver(frame(true, whoIs));
    const QStringList more = linesOf(model_.output());
    EXPECT_EQ(more.back(), QString(16, QLatin1Char(' ')) + "81 0B 00 08 01 00 10 08");
    // With the stamp shown, the endpoint starts at column 16, the same column as the bytes on the
    // line below.
    EXPECT_EQ(more[more.size() - 2].indexOf(QStringLiteral("192.168.1.20")), 16);
}

// statisticsChanged fires once per counted frame (here four) and never for Who-Is.
// outputIsEmptyChanged fires only when emptiness flips: the first line, then the clear.
TEST_F(ModelEventsTest, CountersChangeOnlyForCountedFramesAndClearResetsThem) {
    int statisticsSignals = 0;
    int emptySignals = 0;
    QObject::connect(&model_, &DelverModel::statisticsChanged, [&] { ++statisticsSignals; });
    QObject::connect(&model_, &DelverModel::outputIsEmptyChanged, [&] { ++emptySignals; });
    EXPECT_TRUE(model_.outputIsEmpty());

    deliver(frame(true, whoIs));
    EXPECT_EQ(statisticsSignals, 0);
    EXPECT_FALSE(model_.outputIsEmpty());
    EXPECT_EQ(emptySignals, 1);
    deliver(frame(true, readPropertyRequest));
    deliver(frame(true, readPropertyRequest));
    deliver(frame(false, readPropertyAck));
    deliver(frame(false, errorAnswer));
    EXPECT_EQ(model_.statistics(), (DelverStatistics{2, 1, 0, 1}));
    EXPECT_EQ(statisticsSignals, 4);
    EXPECT_EQ(emptySignals, 1);

    model_.clearLog();
    EXPECT_EQ(model_.statistics(), DelverStatistics{});
    EXPECT_TRUE(model_.outputIsEmpty());
    EXPECT_TRUE(model_.output().isEmpty());
    EXPECT_EQ(emptySignals, 2);
    deliver(frame(true, whoIs));
    EXPECT_FALSE(model_.outputIsEmpty());
    EXPECT_EQ(linesOf(model_.output()).size(), 1);
}

// Timestamps are off, so each line is exactly the warning text. Only the nonzero counts are shown,
// joined by " · ". The 10,000,000,000 case checks a count beyond 32 bits. Every run must be of
// warning kind and in the warning colour, and the counters must not move.
TEST_F(ModelEventsTest, EachReportOfDroppedEventsIsOneWarningLineInTheLanguageOfTheTexts) {
    model_.setShowTimestamps(false);
    deliver(frame(true, whoIs));
    const DelverStatistics before = model_.statistics();
    struct Case {
        EngineDroppedEvents dropped;
        Language language;
        const char* line;
    };
    const std::vector<Case> cases{
        {{12, 0}, Language::en, "--- Messages not shown: 12 (the log could not keep up) ---"},
        {{0, 3},
         Language::fr,
         "--- Changements de valeur non appliqués : 3 (le programme n'a pas pu suivre) ---"},
        {{1, 2},
         Language::de,
         "--- Nicht angezeigte Nachrichten: 1 (das Protokoll kam nicht mit) · Nicht übernommene "
         "Wertänderungen: 2 (das Programm kam nicht mit) ---"},
        {{10'000'000'000, 0},
         Language::nl,
         "--- Berichten niet getoond: 10000000000 (het log kon het niet bijhouden) ---"},
        {{5, 0},
         Language::es,
         "--- Mensajes no mostrados: 5 (el registro no pudo seguir el ritmo) ---"},
        {{0, 0, 40},
         Language::en,
         "--- Devices not listed: 40 (the program could not keep up; send Who-Is again) ---"},
        {{9, 1, 2},
         Language::en,
         "--- Messages not shown: 9 (the log could not keep up) · Changes of value not applied: 1 "
         "(the program could not keep up) · Devices not listed: 2 (the program could not keep up; "
         "send Who-Is again) ---"},
    };
    // The expected colour is read from the log's own warning attributes rather than written out
    // here.
    const QColor warningColour = model_.output().attributes(Kind::warning).foreground().color();
    for (const Case& c : cases) {
        // Each case switches the text language only for its own iteration.
        const L10n::ScopedLanguage language(c.language);
        const qsizetype linesBefore = linesOf(model_.output()).size();
        deliver(c.dropped);
        const QStringList lines = linesOf(model_.output());
        ASSERT_EQ(lines.size(), linesBefore + 1) << c.line;
        EXPECT_EQ(lines.back(), QString::fromUtf8(c.line));
        const QTextBlock block =
            model_.output().storage()->findBlockByNumber(static_cast<int>(lines.size() - 1));
        ASSERT_EQ(block.text(), QString::fromUtf8(c.line));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            EXPECT_EQ(it.fragment().charFormat().property(LogStyle::kindProperty).toInt(),
                      static_cast<int>(Kind::warning));
            EXPECT_EQ(it.fragment().charFormat().foreground().color(), warningColour);
        }
    }
    // Nothing of it counts as traffic.
    EXPECT_EQ(model_.statistics(), before);
}

// Only the third field, devices turned away, feeds devicesNotListed. Reports of frames or changes
// of value alone leave it at zero and emit nothing.
TEST_F(ModelEventsTest, DevicesNotListedAreANoticeOfTheirOwnCountedOverReports) {
    int notices = 0;
    QObject::connect(&model_, &DelverModel::devicesNotListedChanged, [&] { ++notices; });
    // Frames and changes of value alone leave the device list complete: nothing to tell.
    deliver(EngineDroppedEvents{12, 3, 0});
    EXPECT_EQ(model_.devicesNotListed(), 0U);
    EXPECT_EQ(notices, 0);
    struct Case {
        EngineDroppedEvents dropped;
        std::uint64_t total;
    };
    // The count adds up: 40, then 42, then still 42. The last report adds no devices, which is why
    // only two notices are emitted.
    for (const Case& c : std::vector<Case>{{{0, 0, 40}, 40}, {{9, 1, 2}, 42}, {{5, 0, 0}, 42}}) {
        deliver(c.dropped);
        EXPECT_EQ(model_.devicesNotListed(), c.total) << c.total;
    }
    EXPECT_EQ(notices, 2);
    // Not a failure of an operation: the problem stays free for those.
    EXPECT_EQ(model_.problem(), std::nullopt);
    // Dismissed, it comes back only with the next devices not listed, with the whole count.
    model_.dismissDevicesNotListed();
    EXPECT_EQ(model_.devicesNotListed(), 0U);
    deliver(EngineDroppedEvents{4, 0, 0});
    EXPECT_EQ(model_.devicesNotListed(), 0U);
    deliver(EngineDroppedEvents{0, 0, 9});
    EXPECT_EQ(model_.devicesNotListed(), 51U);
}

// A flood turns devices away and the listed ones then fail to answer: the failures take the
// problem banner, and the devices not listed are still told, with their count.
TEST_F(ModelEventsTest, ReadFailuresLeaveTheDevicesNotListedShown) {
    Access::setRunning(model_, true);
    std::vector<DeviceEntry> listed;
    for (std::uint32_t instance : {1U, 2U, 3U}) {
        DeviceEntry entry;
        entry.device = device(instance, 0xC0A80100 + instance);
        entry.id = DelverModel::deviceEntryID(entry.device);
        entry.status = DeviceEntry::Status::ready();
        listed.push_back(entry);
    }
    Access::setDevices(model_, listed);
    // The dropped devices arrive before any failure, so each failure below must leave the count
    // standing.
    deliver(EngineDroppedEvents{0, 0, 62'500});
    for (const DeviceEntry& entry : listed) {
        // Each read failure takes the problem banner, but the devices-not-listed count stays
        // beside it.
        Access::reportReadFailure(model_, entry.id);
        ASSERT_TRUE(model_.problem().has_value());
        EXPECT_EQ(model_.devicesNotListed(), 62'500U) << entry.id;
    }
    // Dismissing the failure leaves the count too.
    model_.setProblem(std::nullopt);
    EXPECT_EQ(model_.devicesNotListed(), 62'500U);
}

// Timestamps are on by default, so the warning follows a 14-character stamp run.
TEST_F(ModelEventsTest, ADroppedEventsLineIsLedByTheTimeWhenShown) {
    deliver(EngineDroppedEvents{7, 0});
    const std::vector<TextRun> runs = runsOfLine(model_.output(), 0);
    ASSERT_EQ(runs.size(), 2U);
    EXPECT_EQ(runs[0].kind, Kind::timestamp);
    EXPECT_EQ(runs[0].text.size(), 14);
    EXPECT_EQ(runs[1].kind, Kind::warning);
    EXPECT_EQ(runs[1].text,
              QStringLiteral("--- Messages not shown: 7 (the log could not keep up) ---"));
    EXPECT_FALSE(model_.outputIsEmpty());
}

// The first line is stamped and the second is not. Their lengths are 14 + 13: the stamp plus "---
// Hello ---".
TEST_F(ModelEventsTest, SystemLinesAreFramedAndLedByTheTimeWhenShown) {
    model_.logSystem("Hello");
    model_.setShowTimestamps(false);
    // With timestamps off there is no stamp segment at all, not an empty one.
    EXPECT_FALSE(model_.timestampSegment(std::chrono::system_clock::now()).has_value());
    model_.logSystem("Bye");
    const QStringList lines = linesOf(model_.output());
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("  --- Hello ---")));
    EXPECT_EQ(lines[0].size(), 14 + 13);
    EXPECT_EQ(lines[1], QStringLiteral("--- Bye ---"));
    EXPECT_EQ(runsOfLine(model_.output(), 0).back().kind, Kind::system);
    EXPECT_FALSE(model_.outputIsEmpty());
}

TEST_F(ModelEventsTest, DevicesAreIgnoredWhileStoppedAndListedInOrderWhileRunning) {
    // While stopped, a found device neither enters the list nor adds a log line.
    deliver(device(7, 0xC0A80107));
    EXPECT_TRUE(model_.devices().empty());
    EXPECT_TRUE(model_.outputIsEmpty());

    Access::setRunning(model_, true);
    model_.setShowNoDevicesHint(true);
    int deviceSignals = 0;
    QObject::connect(&model_, &DelverModel::devicesChanged, [&] { ++deviceSignals; });
    deliver(device(300, 0xC0A8010A));
    EXPECT_FALSE(model_.showNoDevicesHint());
    // The first device found while running is selected, and it hides the no-devices hint.
    EXPECT_EQ(model_.selectedDeviceID(), std::optional<std::string>("300@192.168.1.10"));
    deliver(device(20, 0xC0A80114, 47809));
    // The same instance at other addresses becomes separate entries, because the identifier
    // combines instance and address.
    deliver(device(300, 0xC0A80109));
    deliver(device(300, 0x0A000001));
    std::vector<std::string> ids;
    for (const DeviceEntry& entry : model_.devices()) {
        ids.push_back(entry.id);
        EXPECT_EQ(entry.status, DeviceEntry::Status::reading(0, 0)) << entry.id;
        EXPECT_TRUE(entry.name.empty());
        EXPECT_TRUE(entry.objects.empty());
    }
    const std::vector<std::string> expected{"20@192.168.1.20:47809", "300@10.0.0.1",
                                            "300@192.168.1.10", "300@192.168.1.9"};
    EXPECT_EQ(ids, expected);
    EXPECT_GE(deviceSignals, 4);
    // Later devices leave the selection alone.
    EXPECT_EQ(model_.selectedDeviceID(), std::optional<std::string>("300@192.168.1.10"));

    const QStringList lines = linesOf(model_.output());
    // One line per device found while running; the device delivered while stopped left none.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].endsWith(
        QString::fromStdString("--- " + L10n::Log::foundDevice(300, "192.168.1.10") + " ---")));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("--- Found device 20 at 192.168.1.20:47809 ---")));
}

TEST_F(ModelEventsTest, RepeatedIAmOnlyRefreshesTheDeviceFieldOfItsEntry) {
    Access::setRunning(model_, true);
    deliver(device(5, 0xC0A80105));
    deliver(device(6, 0xC0A80106));
    const qsizetype linesBefore = linesOf(model_.output()).size();
    model_.setSelectedDeviceID(std::string("6@192.168.1.6"));

    // A second I-Am from the same instance and address replaces the device data in place (maxAPDU
    // becomes 480). It adds no entry and no log line, and the selection stays put.
    deliver(device(5, 0xC0A80105, 47808, 480));
    ASSERT_EQ(model_.devices().size(), 2U);
    EXPECT_EQ(model_.devices()[0].device.maxAPDU, 480U);
    EXPECT_EQ(linesOf(model_.output()).size(), linesBefore);
    EXPECT_EQ(model_.selectedDeviceID(), std::optional<std::string>("6@192.168.1.6"));

    // The same announcement again changes nothing and publishes nothing.
    int deviceSignals = 0;
    QObject::connect(&model_, &DelverModel::devicesChanged, [&] { ++deviceSignals; });
    // An announcement identical to the stored one emits no devicesChanged.
    deliver(device(5, 0xC0A80105, 47808, 480));
    EXPECT_EQ(deviceSignals, 0);
}

TEST_F(ModelEventsTest, AutoscrollSettingReachesTheLogBuffer) {
    // The log buffer starts with autoscroll on, and each change of the model setting is passed
    // straight to it.
    EXPECT_TRUE(model_.output().autoscroll());
    model_.setAutoscroll(false);
    EXPECT_FALSE(model_.output().autoscroll());
    model_.setAutoscroll(true);
    EXPECT_TRUE(model_.output().autoscroll());
}

}  // namespace
}  // namespace delver
