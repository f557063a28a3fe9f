// Saving the log and both CSV exports onto a disk that is full: the earlier file keeps every byte,
// no temporary file stays behind, and the alert gives the system's reason.
#include <gtest/gtest.h>
#include <linux/magic.h>
#include <sys/vfs.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/DelverModel.h"
#include "app/ModelDialogs.h"
#include "app/SettingsStore.h"
#include "localization/L10nErrors.h"
#include "tests/app/support/ModelTestAccess.h"

namespace delver {

namespace test {
namespace {

// Every save panel answers with one path.
class SavingUi : public ModelDialogs {
  public:
    // Declines every confirmation the model asks for.
    bool confirm(const std::string&, const std::string&, const std::string&,
                 const std::string&) override {
        return false;
    }
    // Answers each save panel with the path the test set for the current round.
    std::optional<std::string> saveLocation(const std::string&, const std::string&) override {
        return path;
    }
    std::string path;
};

// The tmpfs that scripts/with-small-disk.sh mounted for this run, or why there is none.
std::string smallDisk() {
    // The variable names the directory. Without it, or when it is not a tmpfs, the empty result
    // makes SetUp stop the test.
    const char* path = std::getenv("DELVER_SMALL_DISK");
    if (!path) {
        ADD_FAILURE()
            << "DELVER_SMALL_DISK is not set: run this through scripts/with-small-disk.sh";
        return {};
    }
    struct statfs about {};
    // statfs reports the file system type, so a directory on an ordinary disk is refused rather
    // than filled.
    if (::statfs(path, &about) != 0 || about.f_type != TMPFS_MAGIC) {
        ADD_FAILURE() << path << " is not a tmpfs";
        return {};
    }
    return path;
}

std::string contentsOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // This marker equals neither the earlier contents nor a saved file, so a missing file
        // fails the comparisons below.
        return "<missing>";
    }
    return file.readAll().toStdString();
}

// Writes a file that takes every byte left on the disk.
void fill(const QString& path) {
    QFile filler(path);
    // Unbuffered, so every write reaches the file at once and the first refused write ends the
    // loop.
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const std::string block(4096, 'f');
    while (filler.write(block.data(), static_cast<qint64>(block.size())) > 0) {
    }
    // Single bytes then take whatever room is left that is smaller than a block, so the disk ends
    // with no free byte.
    while (filler.write("f", 1) > 0) {
    }
}

DeviceEntry deviceWithObjects() {
    DeviceEntry entry;
    entry.device.instance = 3000;
    entry.id = DelverModel::deviceEntryID(entry.device);
    entry.name = "Boiler house";
    entry.status = DeviceEntry::Status::ready();
    // Forty rows with non-ASCII units and status give the objects export a real amount of text to
    // write.
    for (std::uint32_t i = 1; i <= 40; ++i) {
        ObjectEntry object;
        object.id = ObjectID(ObjectType::analogInput, i);
        object.name = "Sensor " + std::to_string(i);
        object.value = std::to_string(20 + i) + ".5";
        object.units = "\u00B0C";
        object.status = "\u2013";
        object.description = "Flow temperature of circuit " + std::to_string(i);
        entry.objects.push_back(std::move(object));
    }
    return entry;
}

std::vector<TrendPoint> trendRecords() {
    std::vector<TrendPoint> trend;
    // Sixty points; i / 60 is always 0, so each time has minute 10 and seconds 0 to 59 without
    // padding.
    for (std::int64_t i = 0; i < 60; ++i) {
        TrendPoint point;
        point.id = i;
        point.time = "2026-03-03 09:" + std::to_string(10 + i / 60) + ":" + std::to_string(i % 60);
        point.text = std::to_string(21 + i) + ".25";
        trend.push_back(std::move(point));
    }
    return trend;
}

class FullDiskTest : public testing::Test {
  protected:
    void SetUp() override {
        disk_ = QString::fromStdString(smallDisk());
        ASSERT_FALSE(disk_.isEmpty());
        // Settings live in their own temporary directory, so the small disk holds only the files
        // this test makes.
        ASSERT_TRUE(settings_.isValid());
        model_.emplace(SettingsStore(settings_.filePath("test.conf")), DelverModel::Timings{});
        model_->setDialogs(&ui_);
        for (int i = 0; i < 60; ++i) {
            model_->logSystem("a line of the log, number " + std::to_string(i));
        }
        DelverModelTestAccess::setDevices(*model_, {deviceWithObjects()});
        model_->setSelectedDeviceID(model_->devices().front().id);
        model_->setSelectedObjectID(ObjectID(ObjectType::trendLog, 7));
        DelverModelTestAccess::setTrend(*model_, trendRecords());
    }

    void TearDown() override {
        // Hidden files are removed too, so no temporary file left by a save carries over to the
        // next test.
        for (const QString& name : QDir(disk_).entryList(QDir::Files | QDir::Hidden)) {
            QFile::remove(disk_ + "/" + name);
        }
    }

    QString disk_;
    QTemporaryDir settings_;
    SavingUi ui_;
    std::optional<DelverModel> model_;
};

TEST_F(FullDiskTest, AFailedSaveKeepsTheEarlierFileAndNamesTheReason) {
    const std::vector<std::pair<std::string, std::function<void(DelverModel&)>>> saves{
        {"log", [](DelverModel& model) { model.saveLog(); }},
        {"objects", [](DelverModel& model) { model.exportObjectsCSV(); }},
        {"trend", [](DelverModel& model) { model.exportTrendCSV(); }},
    };
    const std::string earlier(4200, 'e');
    // The expected alert carries the system's own text for ENOSPC, the error of a full disk.
    const std::string expected = L10n::Errors::saveFailed(std::system_category().message(ENOSPC));
    for (const auto& [name, save] : saves) {
        SCOPED_TRACE(name);
        const QString target = disk_ + "/" + QString::fromStdString(name) + ".saved";
        {
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(earlier.data(), 4200), 4200);
        }
        fill(disk_ + "/filler");
        ui_.path = target.toStdString();
        // Cleared so that the check sees only this save's message.
        model_->setErrorMessage(std::nullopt);

        save(*model_);
        // Before, the buffered bytes met the full disk only inside commit(), which renamed the
        // empty temporary file over the earlier one and reported nothing.
        EXPECT_EQ(model_->errorMessage(), expected);
        const std::string kept = contentsOf(target);
        EXPECT_TRUE(kept == earlier) << "the earlier file now holds " << kept.size() << " bytes";
        // Only the filler and the target remain, so the save left no temporary file behind.
        EXPECT_EQ(QDir(disk_).entryList(QDir::Files | QDir::Hidden),
                  QStringList({"filler", QString::fromStdString(name) + ".saved"}));

        // With room again the same save replaces the file whole.
        ASSERT_TRUE(QFile::remove(disk_ + "/filler"));
        model_->setErrorMessage(std::nullopt);
        save(*model_);
        EXPECT_EQ(model_->errorMessage(), std::nullopt);
        const std::string saved = contentsOf(target);
        // The new contents differ from the earlier ones, which shows the file was replaced rather
        // than kept.
        EXPECT_NE(saved, earlier);
        EXPECT_GT(saved.size(), 1000U);
        // Removed so the next round starts from a fresh earlier file on an otherwise empty disk.
        ASSERT_TRUE(QFile::remove(target));
    }
}

}  // namespace
}  // namespace test
}  // namespace delver
