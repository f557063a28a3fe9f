/*
 * Checks how Assets::helpScreenshot picks a help image from a bundle's HelpScreenshots folder. It
 * tries "<name>-<code>.png" for the asked language first, then the English file, and otherwise
 * returns nothing; unreadable or misplaced files count as absent. Each test writes files into a
 * fresh bundle in a temporary directory, then calls lookup(). Because lookup() reopens the bundle
 * on every call, files removed between calls are noticed. Results are compared by image size,
 * since every PNG has the same colour.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <string>

#include "assets/Assets.h"

namespace delver {
namespace {

namespace fs = std::filesystem;

class HelpScreenshotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // location_ is the bundle folder itself, and HelpScreenshots is made under it even for
        // tests that write no image.
        location_ = fs::path(dir_.path().toStdString()) / "Corvane_Assets.bundle";
        fs::create_directories(location_ / "HelpScreenshots");
    }

    fs::path file(const std::string& name) const { return location_ / "HelpScreenshots" / name; }

    // A plain PNG of one colour; the size tells the images apart.
    void writePNG(const std::string& name, QSize size) const {
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(10, 20, 30));
        ASSERT_TRUE(image.save(QString::fromStdString(file(name).string()), "PNG"));
    }

    void writeGarbage(const std::string& name) const {
        // The file begins like a PNG but holds no decodable image after the header.
        std::ofstream(file(name), std::ios::binary) << "\x89PNG\r\n\x1a\n but not really";
    }

    // Returns nullopt both for no image and, after recording a failure, for an unopenable bundle;
    // a found image must be non-null and is reduced to its size.
    std::optional<QSize> lookup(const std::string& name, const std::string& code) const {
        const auto bundle = ResourceBundle::open(location_);
        if (!bundle) {
            ADD_FAILURE() << "no bundle";
            return std::nullopt;
        }
        const auto image = Assets::helpScreenshot(*bundle, name, code);
        if (!image) {
            return std::nullopt;
        }
        EXPECT_FALSE(image->isNull());
        return image->size();
    }

    QTemporaryDir dir_;
    fs::path location_;
};

// A 3×2 result means the Dutch file was chosen, a 5×4 result the English one.
const QSize dutch(3, 2);
const QSize english(5, 4);

TEST_F(HelpScreenshotTest, LanguageThenEnglishThenNone) {
    writePNG("overview-nl.png", dutch);
    writePNG("overview-en.png", english);
    EXPECT_EQ(lookup("overview", "nl"), dutch);
    EXPECT_EQ(lookup("overview", "en"), english);
    // No German file exists, so "de" falls back to English.
    EXPECT_EQ(lookup("overview", "de"), english);

    fs::remove(file("overview-nl.png"));
    EXPECT_EQ(lookup("overview", "nl"), english);

    fs::remove(file("overview-en.png"));
    EXPECT_EQ(lookup("overview", "nl"), std::nullopt);
    EXPECT_EQ(lookup("overview", "en"), std::nullopt);
}

TEST_F(HelpScreenshotTest, NothingForAMissingNameEvenAfterRepeatedLookups) {
    writePNG("overview-en.png", english);
    EXPECT_EQ(lookup("graph", "en"), std::nullopt);
    EXPECT_EQ(lookup("graph", "en"), std::nullopt);
}

TEST_F(HelpScreenshotTest, UnreadableFileCountsAsMissing) {
    writeGarbage("overview-nl.png");
    writePNG("overview-en.png", english);
    EXPECT_EQ(lookup("overview", "nl"), english);

    writeGarbage("overview-en.png");
    // Both files are now undecodable, so the English fallback fails too and the lookup gives
    // nothing rather than a null image.
    EXPECT_EQ(lookup("overview", "nl"), std::nullopt);

    // An empty file and a folder of the file's name are no images either.
    std::ofstream(file("graph-fr.png"), std::ios::binary);
    fs::create_directories(file("graph-en.png"));
    // The empty French file fails, and the English fallback is a directory, so nothing is found.
    EXPECT_EQ(lookup("graph", "fr"), std::nullopt);
}

TEST_F(HelpScreenshotTest, OnlyPNGFilesOfTheScreenshotFolder) {
    // The older HEIC names and files outside the folder are not screenshots.
    writePNG("overview-nl.heic", dutch);
    QImage image(dutch, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(
        image.save(QString::fromStdString((location_ / "overview-nl.png").string()), "PNG"));
    // Neither the .heic file nor the top-level PNG is found, and no English file exists to fall
    // back to.
    EXPECT_EQ(lookup("overview", "nl"), std::nullopt);
}

}  // namespace
}  // namespace delver
