#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <set>
#include <string>

#include "assets/Assets.h"
#include "localization/HelpTopics.h"
#include "localization/Language.h"

namespace delver {
namespace {

// The screenshot names the help topics of a language hold.
std::set<std::string> screenshotNames(Language language) {
    std::set<std::string> names;
    for (const HelpTopic& topic : helpTopics(language)) {
        for (const HelpBlock& block : topic.blocks) {
            if (const auto* screenshot = block.as<HelpBlock::Screenshot>()) {
                names.insert(screenshot->imageName);
            }
        }
    }
    return names;
}

// The pictures shipped in the bundle beside the program, as the help looks them up: every
// screenshot of every language's topics has a picture of its own language (the texts differ in
// each), of a window's size, small enough to ship.
TEST(CommittedScreenshots, EveryTopicsScreenshotIsThereInEveryLanguage) {
    const auto& bundle = Assets::foundBundle();
    ASSERT_TRUE(bundle) << "no Corvane_Assets.bundle beside the test program";
    const std::set<std::string> expected{"overview", "graph"};
    for (const Language language : allLanguages) {
        const std::string code(rawValue(language));
        EXPECT_EQ(screenshotNames(language), expected) << code;
        for (const std::string& name : screenshotNames(language)) {
            const std::string resource = name + "-" + code;
            const auto file = bundle->urlForResource(resource, Assets::screenshotExtension,
                                                     Assets::screenshotFolder);
            ASSERT_TRUE(file) << resource << ".png is missing";
            EXPECT_LT(std::filesystem::file_size(*file), 400u * 1024u) << resource;

            const auto image = Assets::helpScreenshot(name, code);
            ASSERT_TRUE(image) << resource;
            EXPECT_GE(image->width(), 1100) << resource;
            EXPECT_LE(image->width(), 2560) << resource;
            EXPECT_GE(image->height(), 560) << resource;
            EXPECT_LE(image->height(), 1600) << resource;
            // The lookup gives this language's own picture, not the English one in its place.
            const QImage own(QString::fromStdString(file->string()), "PNG");
            EXPECT_EQ(*image, own) << resource;
            if (language != Language::en) {
                const auto english = Assets::helpScreenshot(name, "en");
                ASSERT_TRUE(english) << name;
                EXPECT_NE(*image, *english) << resource << " is the English picture";
            }
        }
    }
}

}  // namespace
}  // namespace delver
