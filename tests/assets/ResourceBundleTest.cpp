/*
 * Tests how the asset bundle is located and opened. findBundle walks candidate folders in order
 * and returns the first that holds a directory of the bundle's name. bundleCandidates builds that
 * list from a program folder: the installed share/bacnet-delver folder beside the program folder's
 * parent first, then the program folder itself. Later tests use the bundle placed beside this test
 * program and check that bundleIn ends the process when no candidate has one.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "assets/Assets.h"
#include "assets/ResourceBundle.h"

namespace delver {
namespace {

namespace fs = std::filesystem;

class BundleLookupTest : public ::testing::Test {
  protected:
    fs::path root() const { return fs::path(dir_.path().toStdString()); }

    // Makes <folder>/Corvane_Assets.bundle and returns it.
    fs::path makeBundle(const fs::path& folder) const {
        const fs::path bundle = folder / "Corvane_Assets.bundle";
        fs::create_directories(bundle / "HelpScreenshots");
        return bundle;
    }

    QTemporaryDir dir_;
};

TEST_F(BundleLookupTest, FirstCandidateHoldingTheBundleWins) {
    ASSERT_TRUE(dir_.isValid());
    const fs::path a = root() / "a";
    const fs::path b = root() / "b";
    const fs::path c = root() / "c";
    fs::create_directories(a);
    fs::create_directories(c);
    const fs::path inB = makeBundle(b);
    const fs::path inC = makeBundle(c);

    // Folder a has no bundle, so b beats the later c; reversing to {c, b} makes c win, so list
    // order alone decides.
    auto found = findBundle({a, b, c}, "Corvane_Assets.bundle");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->location(), inB);

    found = findBundle({c, b}, "Corvane_Assets.bundle");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->location(), inC);

    // Missing folders, empty candidates and a plain file of the bundle's name are passed over.
    std::ofstream(a / "Corvane_Assets.bundle") << "not a folder";
    // The empty path, the missing folder and a's plain file of the bundle's name are all skipped,
    // leaving c.
    found = findBundle({fs::path(), root() / "missing", a, c}, "Corvane_Assets.bundle");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->location(), inC);

    EXPECT_FALSE(findBundle({a, root() / "missing"}, "Corvane_Assets.bundle"));
    EXPECT_FALSE(findBundle({}, "Corvane_Assets.bundle"));
}

TEST(BundleCandidatesTest, InstalledResourceFolderFirstThenTheProgramsFolder) {
    // For "/opt/delver/bin" the parent "/opt/delver" plus "share/bacnet-delver" comes first.
    EXPECT_EQ(bundleCandidates("/opt/delver/bin"),
              (std::vector<fs::path>{"/opt/delver/share/bacnet-delver", "/opt/delver/bin"}));
    EXPECT_EQ(bundleCandidates("/usr/bin"),
              (std::vector<fs::path>{"/usr/share/bacnet-delver", "/usr/bin"}));
    // An empty program folder yields no candidates, not even the empty path.
    EXPECT_TRUE(bundleCandidates(fs::path()).empty());
}

TEST_F(BundleLookupTest, InstalledBundleIsFoundBeforeOneBesideTheProgram) {
    ASSERT_TRUE(dir_.isValid());
    const fs::path bin = root() / "prefix" / "bin";
    const fs::path beside = makeBundle(bin);
    const fs::path installed = makeBundle(root() / "prefix" / "share" / "bacnet-delver");

    auto found = findBundle(bundleCandidates(bin), Assets::bundleName);
    ASSERT_TRUE(found);
    // Both sides pass through fs::canonical, so different spellings of one folder still compare
    // equal.
    EXPECT_EQ(fs::canonical(found->location()), fs::canonical(installed));

    // With the installed copy gone, the lookup falls through to the bundle beside the program.
    fs::remove_all(installed);
    found = findBundle(bundleCandidates(bin), Assets::bundleName);
    ASSERT_TRUE(found);
    EXPECT_EQ(fs::canonical(found->location()), fs::canonical(beside));
}

TEST_F(BundleLookupTest, ResourcesAreRegularFilesInTheirSubfolder) {
    ASSERT_TRUE(dir_.isValid());
    const fs::path location = makeBundle(root());
    std::ofstream(location / "HelpScreenshots" / "overview-en.png") << "x";
    fs::create_directories(location / "HelpScreenshots" / "graph-en.png");
    const auto bundle = ResourceBundle::open(location);
    ASSERT_TRUE(bundle);

    // A hit yields "<bundle>/<subfolder>/<name>.<ext>"; the wrong extension, an empty subfolder
    // and an unknown name each give nothing.
    EXPECT_EQ(bundle->urlForResource("overview-en", "png", "HelpScreenshots"),
              location / "HelpScreenshots" / "overview-en.png");
    EXPECT_FALSE(bundle->urlForResource("overview-en", "heic", "HelpScreenshots"));
    EXPECT_FALSE(bundle->urlForResource("overview-en", "png", ""));
    EXPECT_FALSE(bundle->urlForResource("overview-nl", "png", "HelpScreenshots"));
    // A folder is not a resource.
    EXPECT_FALSE(bundle->urlForResource("graph-en", "png", "HelpScreenshots"));
}

// The build copies the bundle beside every program that needs it, this one included.
TEST(ProgramBundleTest, FoundBesideTheProgram) {
    const auto& found = Assets::foundBundle();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->location().filename(), "Corvane_Assets.bundle");
    EXPECT_EQ(fs::canonical(found->location().parent_path()), fs::canonical(programFolder()));
    EXPECT_TRUE(fs::is_directory(found->location() / "HelpScreenshots"));
    EXPECT_EQ(&Assets::bundle(), &*found);
    Assets::requireBundle();
    // Without a bundle argument, helpScreenshot uses the program's bundle, where an unknown name
    // finds nothing.
    EXPECT_FALSE(Assets::helpScreenshot("no-such-screenshot", "en"));
}

TEST_F(BundleLookupTest, MissingBundleIsFatal) {
    ASSERT_TRUE(dir_.isValid());
    // The threadsafe style runs the death check in a freshly started copy of the test program
    // rather than a fork of this one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Neither candidate holds a bundle yet, so bundleIn must exit with this message.
    EXPECT_DEATH(Assets::bundleIn({root(), root() / "missing"}),
                 "Fatal error: unable to find bundle named Corvane_Assets");
    // With the bundle there, the same call returns it.
    const fs::path location = makeBundle(root());
    EXPECT_EQ(Assets::bundleIn({root() / "missing", root()}).location(), location);
}

}  // namespace
}  // namespace delver
