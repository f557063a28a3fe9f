// Settings reading rules over files as a restarted process finds them and over typed values.
#include "app/SettingsStore.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QVariant>
#include <cmath>
#include <limits>

namespace delver {
namespace {

// Each test gets its own temporary folder, and files_ counts the files made so far so that each
// storeWithFile call gets a new name.
class SettingsStoreTest : public testing::Test {
  protected:
    QString path() const { return folder_.filePath("settings.conf"); }

    // A store over a new file with exactly this INI text, as a new process would open it. Each
    // gets a file of its own: QSettings keeps files it has read in a cache of the process.
    SettingsStore storeWithFile(const QByteArray& iniText) {
        // The counter gives names file1.conf, file2.conf and so on, so no case reads a cached copy
        // of an earlier file with the same name.
        QString filePath = folder_.filePath(QString("file%1.conf").arg(++files_));
        QFile file(filePath);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Every line goes under the [General] group, which QSettings reads as top-level keys, so
        // key "k" is found without a group prefix.
        file.write("[General]\n" + iniText + "\n");
        file.close();
        return SettingsStore(filePath);
    }

    QTemporaryDir folder_;
    int files_ = 0;
};

// One INI line and what each reader of the store should make of it; nullopt means that reader
// finds no value.
struct FileCase {
    const char* line;  // the INI line for key "k", or "" for an absent key
    std::optional<std::int64_t> wholeNumber;
    bool storeBoolean;
    std::optional<bool> strictBoolean;
    std::optional<std::string> text;
};

TEST_F(SettingsStoreTest, ReadsEachKindOfFileTextByItsRule) {
    // Traced from the rows: a whole number takes an optional sign and leading zeros, but no
    // fraction, exponent, hex or value past the int64 maximum. storeBoolean is true for nonzero
    // whole numbers and for true or yes in any case, even quoted with blanks, and false for other
    // text. strictBoolean takes only the exact words true and false. text gives the unquoted
    // string, but nothing for a list or a byte array.
    const FileCase cases[] = {
        {"", std::nullopt, false, std::nullopt, std::nullopt},
        {"k=7000", 7000, true, std::nullopt, "7000"},
        {"k=-5", -5, true, std::nullopt, "-5"},
        {"k=+12", 12, true, std::nullopt, "+12"},
        {"k=0", 0, false, std::nullopt, "0"},
        {"k=007", 7, true, std::nullopt, "007"},
        {"k=9223372036854775807", std::numeric_limits<std::int64_t>::max(), true, std::nullopt,
         "9223372036854775807"},
        {"k=9223372036854775808", std::nullopt, false, std::nullopt, "9223372036854775808"},
        {"k=7000.5", std::nullopt, false, std::nullopt, "7000.5"},
        {"k=7e3", std::nullopt, false, std::nullopt, "7e3"},
        {"k=0x10", std::nullopt, false, std::nullopt, "0x10"},
        {"k=+-3", std::nullopt, false, std::nullopt, "+-3"},
        {"k=fast", std::nullopt, false, std::nullopt, "fast"},
        {"k=", std::nullopt, false, std::nullopt, ""},
        {"k=true", std::nullopt, true, true, "true"},
        {"k=false", std::nullopt, false, false, "false"},
        {"k=TRUE", std::nullopt, true, std::nullopt, "TRUE"},
        {"k=Yes", std::nullopt, true, std::nullopt, "Yes"},
        {"k=no", std::nullopt, false, std::nullopt, "no"},
        {"k=\" true \"", std::nullopt, true, std::nullopt, " true "},
        {"k=\"7000\"", 7000, true, std::nullopt, "7000"},
        {"k=a, b", std::nullopt, false, std::nullopt, std::nullopt},
        {"k=@ByteArray(xyz)", std::nullopt, false, std::nullopt, std::nullopt},
    };
    for (const FileCase& fileCase : cases) {
        SCOPED_TRACE(fileCase.line);
        SettingsStore store = storeWithFile(fileCase.line);
        EXPECT_EQ(store.wholeNumber("k"), fileCase.wholeNumber);
        EXPECT_EQ(store.storeBoolean("k"), fileCase.storeBoolean);
        EXPECT_EQ(store.strictBoolean("k"), fileCase.strictBoolean);
        EXPECT_EQ(store.text("k"), fileCase.text);
        // contains is true whenever the line exists, even k= with an empty value, and false only
        // for the absent key.
        EXPECT_EQ(store.contains("k"), std::string_view(fileCase.line) != "");
    }
}

struct ValueCase {
    const char* name;
    QVariant value;
    std::optional<std::int64_t> wholeNumber;
    bool storeBoolean;
    std::optional<bool> strictBoolean;
    std::optional<std::string> text;
};

TEST_F(SettingsStoreTest, ReadsTypedValuesOfARunningProcessByTheSameRules) {
    // Typed values skip text parsing. A double is a whole number only with no fraction and within
    // int64, so 7000.0 gives 7000, but 0.5 and 1e19 give none while storeBoolean still reads them
    // as nonzero. NaN is false, infinity true, and unsigned 2^63 fails both. Only a string has
    // text.
    const ValueCase cases[] = {
        {"int", QVariant(7000), 7000, true, std::nullopt, std::nullopt},
        {"negative long long", QVariant(qlonglong(-1)), -1, true, std::nullopt, std::nullopt},
        {"huge unsigned", QVariant(qulonglong(1) << 63), std::nullopt, false, std::nullopt,
         std::nullopt},
        {"whole double", QVariant(7000.0), 7000, true, std::nullopt, std::nullopt},
        {"fraction", QVariant(0.5), std::nullopt, true, std::nullopt, std::nullopt},
        {"zero double", QVariant(0.0), 0, false, std::nullopt, std::nullopt},
        {"nan", QVariant(std::nan("")), std::nullopt, false, std::nullopt, std::nullopt},
        {"infinity", QVariant(std::numeric_limits<double>::infinity()), std::nullopt, true,
         std::nullopt, std::nullopt},
        {"double beyond 64 bits", QVariant(1e19), std::nullopt, true, std::nullopt, std::nullopt},
        {"true", QVariant(true), std::nullopt, true, true, std::nullopt},
        {"false", QVariant(false), std::nullopt, false, false, std::nullopt},
        {"text", QVariant(QString("BAC1")), std::nullopt, false, std::nullopt, "BAC1"},
        {"list", QVariant(QStringList{"a", "b"}), std::nullopt, false, std::nullopt, std::nullopt},
    };
    for (const ValueCase& valueCase : cases) {
        SCOPED_TRACE(valueCase.name);
        // Read within the same process, which still holds the typed value, not its text.
        QSettings settings(path(), QSettings::IniFormat);
        settings.setValue("k", valueCase.value);
        SettingsStore store(path());
        EXPECT_EQ(store.wholeNumber("k"), valueCase.wholeNumber);
        EXPECT_EQ(store.storeBoolean("k"), valueCase.storeBoolean);
        EXPECT_EQ(store.strictBoolean("k"), valueCase.strictBoolean);
        EXPECT_EQ(store.text("k"), valueCase.text);
        // Removing and syncing leaves the file without k, so the next case starts from an absent
        // key.
        settings.remove("k");
        settings.sync();
    }
}

TEST_F(SettingsStoreTest, FallbacksApplyOnlyWhenTheRuleFindsNoValue) {
    SettingsStore store = storeWithFile(
        "timeoutMs=fast\nretries=4\nautoscroll=1\nshow=false\n"
        "port=BAC3");
    // integerOr falls back on text that is not a whole number, such as fast, and not only on an
    // absent key.
    EXPECT_EQ(store.integerOr("timeoutMs", 3000), 3000);
    EXPECT_EQ(store.integerOr("retries", 2), 4);
    EXPECT_EQ(store.integerOr("absent", 2), 2);
    // autoscroll=1 is no strict boolean, so either fallback comes back unchanged, while show=false
    // wins over a true fallback.
    EXPECT_TRUE(store.strictBooleanOr("autoscroll", true));
    EXPECT_FALSE(store.strictBooleanOr("autoscroll", false));
    EXPECT_FALSE(store.strictBooleanOr("show", true));
    EXPECT_TRUE(store.strictBooleanOr("absent", true));
    EXPECT_EQ(store.textOr("port", "BAC0"), "BAC3");
    // textOr returns the file's text for a number too, so retries reads as "4".
    EXPECT_EQ(store.textOr("retries", "x"), "4");
    EXPECT_EQ(store.textOr("absent", "BAC0"), "BAC0");
}

TEST_F(SettingsStoreTest, WrittenValuesReadBackTheSameAfterARestart) {
    // These texts carry INI syntax: blanks, commas, a leading @, a newline, ; and #, quotes, a
    // section header, non-ASCII letters, and words that look like booleans or numbers. Each must
    // come back exactly.
    const std::string texts[] = {"",           "BAC0",    " 10 ",  "a, b",    "@Variant(x)",
                                 "line\nnext", "x=y;z#w", "\"q\"", "écart ✓", "[General]",
                                 "true",       "4194303"};
    {
        SettingsStore writer(path());
        int index = 0;
        for (const std::string& text : texts) {
            writer.setText("text" + std::to_string(index++), text);
        }
        writer.setInteger("big", std::numeric_limits<std::int64_t>::min());
        writer.setInteger("timeoutMs", 7000);
        writer.setBoolean("on", true);
        writer.setBoolean("off", false);
        writer.sync();
    }
    SettingsStore reader(path());
    int index = 0;
    for (const std::string& text : texts) {
        EXPECT_EQ(reader.text("text" + std::to_string(index++)), text);
    }
    EXPECT_EQ(reader.wholeNumber("big"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(reader.wholeNumber("timeoutMs"), 7000);
    EXPECT_EQ(reader.strictBoolean("on"), true);
    EXPECT_EQ(reader.strictBoolean("off"), false);
    EXPECT_TRUE(reader.storeBoolean("on"));
    EXPECT_FALSE(reader.storeBoolean("off"));
}

TEST_F(SettingsStoreTest, CopiesShareOneStoreAndWritesAreSeenAtOnce) {
    SettingsStore first(path());
    // The copy shares its store with first, and other, a separate store on the same path, still
    // sees the write without a sync. A remove through the copy is seen by first.
    SettingsStore copy = first;
    SettingsStore other(path());
    first.setInteger("retries", 5);
    EXPECT_EQ(copy.wholeNumber("retries"), 5);
    EXPECT_EQ(other.wholeNumber("retries"), 5);
    copy.remove("retries");
    EXPECT_FALSE(first.contains("retries"));
}

TEST_F(SettingsStoreTest, TheUsersStoreLivesUnderTheConfigurationHome) {
    // A store made without a path uses the same file as a default QSettings, which the test
    // expects beneath the XDG_CONFIG_HOME folder.
    SettingsStore store;
    store.setBoolean("settingsStoreProbe", true);
    store.sync();
    QSettings settings;
    EXPECT_TRUE(settings.fileName().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
    EXPECT_EQ(settings.value("settingsStoreProbe").toString(), "true");
    // The probe key is removed, so the user's store keeps nothing from the test.
    store.remove("settingsStoreProbe");
}

}  // namespace
}  // namespace delver
