// Texts a device sends are kept, searched and exported as read; only a hostile device's megabytes
// are cut once where they enter the model, so no view is handed megabytes.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/CommunicationLog.h"
#include "app/DelverModel.h"
#include "app/DeviceText.h"
#include "app/ModelDialogs.h"
#include "app/SettingsStore.h"
#include "app/TrendPoints.h"
#include "protocol/LogRecord.h"
#include "protocol/TimeZone.h"
#include "tests/app/support/ModelTestAccess.h"

namespace delver {

namespace {

using Access = DelverModelTestAccess;

// The marker appended after a cut. expectCut checks both its size and its bytes.
const std::string ellipsis = "\xE2\x80\xA6";
const ObjectType analogInput{0};
const ObjectType bitstringValue{39};
// Far larger than deviceTextBytes, so every text built from it is cut.
constexpr std::size_t fourMegabytes = 4 * 1024 * 1024;

// Wraps the text as the single character-string value of the property, with no array index.
PropertyResult text(PropertyID property, std::string value) {
    return {{property, std::nullopt},
            PropertyResult::Outcome::value({BACnetValue::characterString(std::move(value))})};
}

// "name-0000001 name-0000002 …" up to `size` bytes: every cut shows where it fell.
std::string hugeText(const std::string& word, std::size_t size) {
    std::string out;
    out.reserve(size + 32);
    // Each word is the given word, a dash, a seven-digit zero-padded counter and a space. For
    // example, hugeText("name", 20) gives "name-0000000 name-00". The loop can overshoot by one
    // word, which the reserve allows for, and resize then trims the text to exactly size bytes.
    for (int i = 0; out.size() < size; ++i) {
        std::string number = std::to_string(i);
        out += word + "-" + std::string(7 - number.size(), '0') + number + " ";
    }
    out.resize(size);
    return out;
}

// The kept text: the first `deviceTextBytes` bytes of the sent one (ASCII), then "…".
void expectCut(const std::string& kept, const std::string& sent) {
    const std::size_t limit = deviceTextBytes;
    // The inputs are ASCII, so a byte cut at deviceTextBytes never splits a character, and the
    // kept text is exactly that many bytes plus the marker.
    ASSERT_EQ(kept.size(), limit + ellipsis.size());
    EXPECT_EQ(kept.substr(0, limit), sent.substr(0, limit));
    EXPECT_EQ(kept.substr(limit), ellipsis);
}

class DeviceTextsTest : public testing::Test {
  protected:
    // folder_ is declared before model_, so it already exists when the model's settings path is
    // taken from it; members are initialized in declaration order.
    DeviceTextsTest() : model_(SettingsStore(folder_.filePath("settings.conf")), {}) {
        DeviceEntry entry;
        entry.device.instance = 12;
        entry.device.address.endpoint = IPEndpoint{0x0A000001U, 47808};
        // The id comes from deviceEntryID, so the id_ handed to the Access helpers matches the
        // listed entry.
        entry.id = DelverModel::deviceEntryID(entry.device);
        entry.status = DeviceEntry::Status::reading(0, 2);
        for (ObjectID object : {ObjectID(analogInput, 1), ObjectID(bitstringValue, 2)}) {
            ObjectEntry row;
            row.id = object;
            entry.objects.push_back(row);
        }
        id_ = entry.id;
        Access::setDevices(model_, {entry});
    }
    // Reads the front entry on each call instead of caching a reference.
    const DeviceEntry& entry() const { return model_.devices().front(); }

    QTemporaryDir folder_;
    DelverModel model_;
    std::string id_;
};

TEST_F(DeviceTextsTest, HugeIdentityTextsAreKeptCut) {
    const std::string name = hugeText("name", fourMegabytes);
    const std::string vendor = hugeText("vendor", fourMegabytes);
    const std::string model = hugeText("model", fourMegabytes);
    Access::applyDeviceInfo(
        model_, id_,
        {{ObjectID(ObjectType::device, 12),
          {text(PropertyID::objectName, name), text(PropertyID::vendorName, vendor),
           text(PropertyID::modelName, model)}}});
    expectCut(entry().name, name);
    expectCut(entry().vendor, vendor);
    expectCut(entry().model, model);

    // A sentence names the device by a shorter cut still: the problem banner.
    Access::reportReadFailure(model_, id_);
    ASSERT_TRUE(model_.problem().has_value());
    // The banner names the device by a shorter cut, nameInTextCharacters long plus the marker. The
    // bound of 200 extra characters leaves room for the rest of the sentence.
    EXPECT_NE(model_.problem()->find(name.substr(0, DelverModel::nameInTextCharacters) + ellipsis),
              std::string::npos);
    EXPECT_LT(model_.problem()->size(), DelverModel::nameInTextCharacters + 200);
}

TEST_F(DeviceTextsTest, HugeRowTextsAreKeptCutAndShortOnesWhole) {
    const std::string name = hugeText("point", fourMegabytes);
    const std::string description = hugeText("about", fourMegabytes);
    // Four megabytes of bits: thirty-two million characters of text.
    BitString bits;
    // 8 × 4 MiB = 33,554,432 bits, one character of text each. Setting bit 1 makes the text begin
    // with "01".
    bits.bits.assign(8 * fourMegabytes, false);
    bits.bits[1] = true;
    const PropertyResult bitValue{{PropertyID::presentValue, std::nullopt},
                                  PropertyResult::Outcome::value({BACnetValue::bitString(bits)})};
    // The second object's 1000-character description is under the limit, so it is kept whole.
    Access::applyRows(
        model_, id_,
        {{ObjectID(analogInput, 1),
          {text(PropertyID::objectName, name), text(PropertyID::description, description),
           text(PropertyID::presentValue, name)}},
         {ObjectID(bitstringValue, 2),
          {text(PropertyID::objectName, "Flags"),
           text(PropertyID::description, std::string(1000, 'd')), bitValue}}});
    const ObjectEntry& first = entry().objects[0];
    expectCut(first.name, name);
    expectCut(first.description, description);
    expectCut(first.value, name);
    const ObjectEntry& second = entry().objects[1];
    EXPECT_EQ(second.name, "Flags");
    EXPECT_EQ(second.description, std::string(1000, 'd'));
    // The text has one character per bit; the cut keeps the first deviceTextBytes of them, a '0'
    // and a '1' followed by zeros.
    expectCut(second.value, "01" + std::string(deviceTextBytes - 2, '0'));
}

// A dialogs stub: every confirm is declined and every save goes to the fixed path, so exports
// write there without asking.
class SavedAt : public ModelDialogs {
  public:
    explicit SavedAt(std::string path) : path_(std::move(path)) {}
    bool confirm(const std::string&, const std::string&, const std::string&,
                 const std::string&) override {
        return false;
    }
    std::optional<std::string> saveLocation(const std::string&, const std::string&) override {
        return path_;
    }

  private:
    std::string path_;
};

std::string fileText(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll().toStdString();
}

// Long but real texts are kept as read: the exports hold every byte and the filter finds words
// far past where a cell cuts them.
TEST_F(DeviceTextsTest, LongTextsAreStoredSearchedAndExportedWhole) {
    // The description is 2501 bytes; the assertion shows it is 2500 characters once decoded, so
    // the test covers one multibyte character.
    const std::string value = hugeText("reading", 1491);
    const std::string description =
        "Entr\xC3\xA9"
        "e " +
        hugeText("about", 2493);
    ASSERT_EQ(QString::fromStdString(description).size(), 2500);
    BitString bits;
    bits.bits.assign(1491, true);
    const std::string bitText(1491, '1');
    Access::applyRows(
        model_, id_,
        {{ObjectID(analogInput, 1),
          {text(PropertyID::objectName, "Long"), text(PropertyID::description, description),
           text(PropertyID::presentValue, value)}}});
    EXPECT_EQ(entry().objects[0].value, value);
    EXPECT_EQ(entry().objects[0].description, description);

    model_.setSelectedDeviceID(id_);
    // Each "about" word takes 14 bytes, and 2493 / 14 leaves words 0 to 177 whole, so 178 finds
    // nothing. The word 90 in the 1491-byte value lies well inside it. The upper-case filter still
    // matches the lower-case text, and the two-word filter finds the row.
    const std::vector<std::pair<std::string, std::size_t>> filters{
        {"reading-0000090", 1},
        {"ABOUT-0000150", 1},
        {"reading-0000090 about-0000177", 1},
        {"about-0000178", 0},
    };
    for (const auto& [filter, rows] : filters) {
        SCOPED_TRACE(filter);
        model_.setFilterText(filter);
        EXPECT_EQ(model_.filteredObjects().size(), rows);
    }
    model_.setFilterText("about-0000150");

    SavedAt objects(folder_.filePath("objects.csv").toStdString());
    // The model gets a pointer to a stub on the stack; it is reset to nullptr at the end, before
    // the stubs go out of scope.
    model_.setDialogs(&objects);
    model_.exportObjectsCSV();
    const std::string objectsFile = fileText(folder_.filePath("objects.csv"));
    EXPECT_NE(objectsFile.find(value), std::string::npos);
    EXPECT_NE(objectsFile.find(description), std::string::npos);

    LogRecord record;
    // 1491 set bits give 1491 '1' characters, which the trend export must hold in full.
    record.datum = LogRecord::Datum::bitString(bits);
    model_.setSelectedObjectID(ObjectID(analogInput, 1));
    Access::setTrend(model_, trendPoints({record}, TimeZone::utc()));
    SavedAt trend(folder_.filePath("trend.csv").toStdString());
    model_.setDialogs(&trend);
    model_.exportTrendCSV();
    EXPECT_NE(fileText(folder_.filePath("trend.csv")).find(bitText), std::string::npos);
    model_.setDialogs(nullptr);
}

// A device's name inside a sentence or a line of the log shows its bidirectional controls, and
// its line breaks, as escapes: the rest of the banner, title or line keeps its order.
TEST_F(DeviceTextsTest, NamesInSentencesAndLogLinesShowControlsAsEscapes) {
    // A bidirectional override code point and a newline placed inside a name.
    const std::string forged = "report\u202Evsc.exe\nx";
    Access::applyDeviceInfo(
        model_, id_, {{ObjectID(ObjectType::device, 12), {text(PropertyID::objectName, forged)}}});
    // The model keeps the device's own text; what shows it escapes it.
    EXPECT_EQ(entry().name, forged);
    Access::applyRows(
        model_, id_,
        {{ObjectID(analogInput, 1), {text(PropertyID::objectName, "Supply \u2067temp")}}});

    Access::reportReadFailure(model_, id_);
    ASSERT_TRUE(model_.problem().has_value());
    EXPECT_NE(model_.problem()->find("report\\u{202E}vsc.exe\\u{0A}x"), std::string::npos)
        << *model_.problem();

    model_.setSelectedDeviceID(id_);
    model_.togglePlot(ObjectID(analogInput, 1));
    ASSERT_EQ(model_.plotted().size(), 1U);
    // The plot label joins the object's short name and its own name, with the isolate control
    // inside the name escaped.
    EXPECT_EQ(model_.plotted().begin()->second, "AI 1 \u00B7 Supply \\u{2067}temp");

    model_.logSystem("Reset " + forged);
    const QString log = model_.output().plainText();
    EXPECT_TRUE(log.contains(QStringLiteral("--- Reset report\\u{202E}vsc.exe\\u{0A}x ---")))
        << log.toStdString();
    // The raw override code point must appear nowhere in the log, not only in the line just
    // written.
    EXPECT_FALSE(log.contains(QChar(0x202E)));
}

TEST(DeviceTextsTrendTest, HugeRecordValuesAreKeptCut) {
    BitString bits;
    bits.bits.assign(8 * fourMegabytes, true);
    LogRecord record;
    record.datum = LogRecord::Datum::bitString(bits);
    // trendPoints cuts record texts too: 33,554,432 set bits keep deviceTextBytes ones plus the
    // marker.
    const auto points = trendPoints({record}, TimeZone::utc());
    ASSERT_EQ(points.size(), 1U);
    expectCut(points.front().text, std::string(deviceTextBytes, '1'));
}

}  // namespace
}  // namespace delver
