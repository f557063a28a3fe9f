// Saving the log and exporting objects and trend records, checked byte for byte.
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "app/CommunicationLog.h"
#include "localization/L10nDetail.h"
#include "localization/L10nErrors.h"
#include "localization/L10nObjects.h"
#include "tests/app/loopback/ManagementFixture.h"

namespace delver::test {
namespace {

// Checks that the model's log save and its CSV exports of objects and trend records write exactly
// the expected bytes. Each test drives the model through ui(), which records every save panel it
// shows (proposed name, extension) in panels and answers it with saveReply, where nullopt means
// cancel. The files go into a temporary folder and are read back whole. The expected CSV text is
// rebuilt from the byte order mark, the localized header and CRLF-ended lines, with the separator
// and decimal mark set by LocaleScope.
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// Appends b to a copy of a, so record bytes and answer parts can be chained with +.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Sets the locale whose decimal separator the export follows, and puts the old one back.
class LocaleScope {
  public:
    // previous_ is initialised before the body runs, so it holds the old default and not the new
    // locale.
    explicit LocaleScope(const QLocale& locale) : previous_(QLocale()) {
        QLocale::setDefault(locale);
    }
    ~LocaleScope() { QLocale::setDefault(previous_); }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;

  private:
    QLocale previous_;
};

class FilesTest : public ManagementFixture {
  protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    std::string pathOf(const std::string& name) const {
        return folder_.filePath(QString::fromStdString(name)).toStdString();
    }

    // Returns "<missing>" for a file that was never written, so a comparison fails with a readable
    // value instead of matching an empty expectation.
    static std::string contentsOf(const std::string& path) {
        QFile file(QString::fromStdString(path));
        if (!file.open(QIODevice::ReadOnly)) {
            return "<missing>";
        }
        return file.readAll().toStdString();
    }

    // Joins the cells with the separator and ends the line with CRLF, as the exports do; for
    // example {"a", "b"} with ';' gives "a;b\r\n".
    static std::string line(const std::vector<std::string>& cells, char separator) {
        std::string text;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            text += (i > 0 ? std::string(1, separator) : std::string()) + cells[i];
        }
        return text + "\r\n";
    }

    // Built from the localized column names, so the expected header follows whatever translation
    // is active.
    static std::string objectsHeader(char separator) {
        return line(
            {L10n::Objects::typeColumn(), L10n::Objects::numberColumn(),
             L10n::Objects::nameColumn(), L10n::Objects::valueColumn(), L10n::Objects::unitColumn(),
             L10n::Objects::statusColumn(), L10n::Objects::descriptionColumn()},
            separator);
    }

    // Two inputs: one with a name that is a formula to a spreadsheet, one in alarm.
    void addObjects() {
        addInput(1, "Flow/Return", 21.5F);
        addInput(2, "=1+2", -3.25F, 0x8);
    }

    // The folder and every file written into it are removed when the test object is destroyed.
    QTemporaryDir folder_;
};

TEST_F(FilesTest, ObjectsAreExportedInBothDecimalConventions) {
    struct Case {
        QLocale locale;
        char separator;
        std::string flow;
        std::string minus;
    };
    // The US locale keeps ',' as the separator with '.' decimals; the German locale uses ',' as
    // its decimal mark, so the export switches to ';'.
    const std::vector<Case> cases{
        {QLocale(QLocale::English, QLocale::UnitedStates), ',', "21.5", "-3.25"},
        {QLocale(QLocale::German, QLocale::Germany), ';', "21,5", "-3,25"}};
    makeDevice();
    addObjects();
    ASSERT_TRUE(startAndSelect());
    // Both exports run against the same started model, so panels keeps growing and iteration i
    // checks panels[i].
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.separator);
        // The locale is restored at the end of each iteration, before the next case sets its own.
        LocaleScope locale(c.locale);
        const std::string path = pathOf("objects" + std::to_string(i) + ".csv");
        ui().saveReply = path;

        model().exportObjectsCSV();
        ASSERT_EQ(ui().panels.size(), i + 1);
        EXPECT_EQ(ui().panels[i].proposedName, "Boiler house-objects.csv");
        EXPECT_EQ(ui().panels[i].extension, "csv");
        const char s = c.separator;
        // No flag set ("–") is an empty cell; a cell that starts like a formula is defused.
        const std::string expected =
            std::string(byteOrderMark) + objectsHeader(s) +
            line({"device", "3000", "Boiler house", "", "", "", ""}, s) +
            line({"analog-input", "1", "Flow/Return", c.flow, "\u00B0C", "", "Sensor Flow/Return"},
                 s) +
            line({"analog-input", "2", "'=1+2", c.minus, "\u00B0C", "in-alarm", "Sensor =1+2"}, s);
        // The device row comes first, with empty value, unit, status and description cells.
        EXPECT_EQ(contentsOf(path), expected);
        EXPECT_EQ(model().errorMessage(), std::nullopt);
    }
}

TEST_F(FilesTest, TheFilterAppliesAndAFilterMatchingNothingWritesTheHeaderOnly) {
    makeDevice();
    addObjects();
    ASSERT_TRUE(startAndSelect());
    LocaleScope locale(QLocale(QLocale::English, QLocale::UnitedStates));

    // Even a filter that matches no row still yields the byte order mark and the header.
    model().setFilterText("nothing matches this");
    ui().saveReply = pathOf("empty.csv");
    model().exportObjectsCSV();
    EXPECT_EQ(contentsOf(pathOf("empty.csv")), std::string(byteOrderMark) + objectsHeader(','));

    // "return" matches "Flow/Return" regardless of case, and the filter also drops the device row
    // from the export.
    model().setFilterText("return");
    ui().saveReply = pathOf("filtered.csv");
    model().exportObjectsCSV();
    EXPECT_EQ(
        contentsOf(pathOf("filtered.csv")),
        std::string(byteOrderMark) + objectsHeader(',') +
            line({"analog-input", "1", "Flow/Return", "21.5", "\u00B0C", "", "Sensor Flow/Return"},
                 ','));
}

TEST_F(FilesTest, ADeviceNameWithSeparatorsProposesASafeName) {
    // Each '.', '/', ':' and '\' becomes '-': "../Plant:A\B" turns into "---Plant-A-B", and
    // "-objects.csv" is then appended.
    makeDevice(3000, "../Plant:A\\B");
    ASSERT_TRUE(startAndSelect());
    // A nullopt reply acts as the user cancelling the panel.
    ui().saveReply = std::nullopt;
    model().exportObjectsCSV();
    ASSERT_EQ(ui().panels.size(), 1U);
    EXPECT_EQ(ui().panels[0].proposedName, "---Plant-A-B-objects.csv");
    // Cancelling writes and reports nothing.
    EXPECT_TRUE(QDir(folder_.path()).isEmpty());
    EXPECT_EQ(model().errorMessage(), std::nullopt);
}

// A trend log of two records, the second without status flags.
Bytes twoRecords() {
    const Bytes first{0x0E, 0xA4, 126,  3,    3,    255,  0xB4, 9,    5,    7,    50,
                      0x0F, 0x1E, 0x2C, 0x41, 0xAC, 0x00, 0x00, 0x1F, 0x2A, 0x04, 0x40};
    const Bytes second{0x0E, 0xA4, 126,  3,    3,    255,  0xB4, 9,    20,  7,
                       0,    0x0F, 0x1E, 0x2C, 0x41, 0xB4, 0x00, 0x00, 0x1F};
    return first + second;
}

TEST_F(FilesTest, TrendRecordsAreExportedUnderTheTrendLogsNameOrItsInstance) {
    // The same scenario runs with a named trend log and with an empty name; each pass builds its
    // own device and model.
    for (const std::string name : {"Boiler trend", ""}) {
        SCOPED_TRACE(name);
        makeDevice();
        const std::uint32_t object = wire::packed(trendLog, 7);
        device().setProperty(object, 77, wire::applicationText(name));
        device().setProperty(object, 141, wire::applicationUnsigned(2));
        // The scripted read-range answer ignores the request and always returns the same two
        // records for trend log 7.
        device().setAnswer(SimulatedDevice::readRange, [object](std::uint8_t id, const Bytes&) {
            Bytes ack = wire::contextObject(0, object) + wire::contextUnsigned(1, 131) +
                        Bytes{0x3A, 0x05, 0xC0} + wire::contextUnsigned(4, 2) + Bytes{0x5E} +
                        twoRecords() + Bytes{0x5F};
            return std::vector<Bytes>{wire::complexACK(id, SimulatedDevice::readRange, ack)};
        });
        ASSERT_TRUE(startAndSelect());
        // German conventions: ';' between cells and "21,5" as the value.
        LocaleScope locale(QLocale(QLocale::German, QLocale::Germany));
        // Nothing to export before the records arrive.
        model().exportTrendCSV();
        EXPECT_TRUE(ui().panels.empty());

        model().setSelectedObjectID(objectID(trendLog, 7));
        // Export needs the loaded records, so the test waits until both have been parsed.
        ASSERT_TRUE(runUntil([&] { return model().trend().size() == 2; }));
        const std::string path = pathOf("trend.csv");
        ui().saveReply = path;
        model().exportTrendCSV();
        ASSERT_EQ(ui().panels.size(), 1U);
        // An empty object name falls back to "trend-" followed by the instance number.
        EXPECT_EQ(ui().panels[0].proposedName, name.empty() ? "trend-7.csv" : name + ".csv");
        // The first time keeps its hundredths, the second has none and prints none; a record
        // without flags leaves the status cell empty.
        const std::string expected = std::string(byteOrderMark) +
                                     line({L10n::Detail::timeColumn(), L10n::Objects::valueColumn(),
                                           L10n::Objects::statusColumn()},
                                          ';') +
                                     line({"2026-03-03 09:05:07.50", "21,5", "fault"}, ';') +
                                     line({"2026-03-03 09:20:07", "22,5", ""}, ';');
        EXPECT_EQ(contentsOf(path), expected);
        // Tearing down by hand lets the next pass start without the previous device and model; the
        // framework calls TearDown again afterwards, so it must tolerate a second call.
        TearDown();
    }
}

TEST_F(FilesTest, TheLogIsSavedWithItsDatedNameAndTheLinesOfWhileThePanelWasOpen) {
    makeModel();
    model().setDialogs(&ui());
    model().logSystem("first line");
    const std::string path = pathOf("saved.txt");
    ui().saveReply = path;
    // The line is logged while the panel is open, so it only appears in the file if the text is
    // taken after the panel closes.
    ui().whilePanelOpen = [&] { model().logSystem("while the panel was open"); };

    model().saveLog();
    ASSERT_EQ(ui().panels.size(), 1U);
    EXPECT_EQ(ui().panels[0].extension, "txt");
    // The proposed name carries a date and a six-digit time stamp.
    const QRegularExpression name(
        QStringLiteral("^bacnet-delver-log-\\d{4}-\\d{2}-\\d{2}T\\d{6}\\.txt$"));
    EXPECT_TRUE(name.match(QString::fromStdString(ui().panels[0].proposedName)).hasMatch())
        << ui().panels[0].proposedName;
    const std::string saved = contentsOf(path);
    EXPECT_EQ(saved, model().output().plainText().toStdString());
    // System lines appear framed by "--- " and " ---" in the saved text.
    EXPECT_NE(saved.find("--- while the panel was open ---\n"), std::string::npos);
    // rfind with position 0 only tests the start of the text: the log, unlike the CSV exports, has
    // no byte order mark.
    EXPECT_EQ(saved.rfind(byteOrderMark, 0), std::string::npos);
}

TEST_F(FilesTest, AFailedSaveSetsTheErrorMessageAndLeavesAnEarlierFileWhole) {
    makeModel();
    model().setDialogs(&ui());
    model().logSystem("a line");
    // A regular file where the folder should be: nothing can be created under it, not even by
    // the superuser.
    const std::string notAFolder = pathOf("not-a-folder");
    {
        QFile file(QString::fromStdString(notAFolder));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write("earlier contents"), 16);
    }
    ui().saveReply = notAFolder + "/log.txt";
    model().saveLog();
    ASSERT_TRUE(model().errorMessage().has_value());
    // saveFailed with an empty detail gives the message prefix; the real message must start with
    // it and add a detail after it.
    const std::string prefix = L10n::Errors::saveFailed("");
    EXPECT_EQ(model().errorMessage()->rfind(prefix, 0), 0U) << *model().errorMessage();
    EXPECT_GT(model().errorMessage()->size(), prefix.size());
    EXPECT_EQ(contentsOf(notAFolder), "earlier contents");

    // A folder that does not exist fails the same way.
    model().setErrorMessage(std::nullopt);
    ui().saveReply = pathOf("missing/sub/log.txt");
    model().saveLog();
    EXPECT_TRUE(model().errorMessage().has_value());
    // A failed save must not leave any partly created folders behind.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(pathOf("missing"))));
}

TEST_F(FilesTest, ExportsWithNothingToExportAskNothing) {
    // With only a model, no device and no trend, neither export opens a panel.
    makeModel();
    model().setDialogs(&ui());
    model().exportObjectsCSV();
    model().exportTrendCSV();
    EXPECT_TRUE(ui().panels.empty());
}

}  // namespace
}  // namespace delver::test
