/*
 * Tests the bundled logo, an SVG wrapped as a template image whose render() takes a target size
 * and a tint. The tests expect the tint to replace the drawing's own colours while the alpha shape
 * stays unchanged, whatever the tint. inspect() tallies pixels by alpha and checks the colour of
 * every pixel drawn strongly enough to carry it. The TemplateImage tests feed fromSVG small byte
 * arrays to check that non-SVG data is refused and that the tint overrides the image's colours.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <string>

#include "assets/Assets.h"
#include "assets/TemplateImage.h"

namespace delver {
namespace {

struct Coverage {
    int opaque = 0;
    int partial = 0;
    int transparent = 0;
};

// Counts the pixels by alpha and checks that every drawn pixel carries the tint's colour.
Coverage inspect(const QImage& rendered, const QColor& tint) {
    // Straight ARGB32 lets each channel be compared with the tint directly, whatever format
    // render() returned.
    const QImage image = rendered.convertToFormat(QImage::Format_ARGB32);
    Coverage coverage;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() == 0) {
                ++coverage.transparent;
                continue;
            }
            if (pixel.alpha() == 255) {
                ++coverage.opaque;
                EXPECT_EQ(pixel.rgb(), tint.rgb()) << x << "," << y;
            } else {
                ++coverage.partial;
                // Edge pixels lose a little precision in premultiplied form, faint ones most.
                if (pixel.alpha() >= 64) {
                    // At alpha 64 one step of a premultiplied channel is worth about 255 / 64 ≈ 4
                    // in the straight value, hence the tolerance of 4; fainter pixels are left
                    // unchecked.
                    EXPECT_NEAR(pixel.red(), tint.red(), 4) << x << "," << y;
                    EXPECT_NEAR(pixel.green(), tint.green(), 4) << x << "," << y;
                    EXPECT_NEAR(pixel.blue(), tint.blue(), 4) << x << "," << y;
                }
            }
        }
    }
    return coverage;
}

TEST(LogoTest, SquareVectorImageOfFivePathsInOneColour) {
    const std::string svg(Assets::logoSVG());
    // The viewBox gives the drawing its own 1024×1024 size, which defaultSize() must report.
    EXPECT_NE(svg.find("viewBox=\"0 0 1024 1024\""), std::string::npos);
    std::size_t paths = 0;
    // Each search restarts one character past the last hit; the fill is counted the same way, so
    // the result is five paths and five matches of the one fill value.
    for (auto pos = svg.find("<path"); pos != std::string::npos; pos = svg.find("<path", pos + 1)) {
        ++paths;
    }
    EXPECT_EQ(paths, 5u);
    std::size_t fills = 0;
    for (auto pos = svg.find("fill=\"#3a3a3c\""); pos != std::string::npos;
         pos = svg.find("fill=\"#3a3a3c\"", pos + 1)) {
        ++fills;
    }
    EXPECT_EQ(fills, 5u);

    const auto& logo = Assets::logo();
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->defaultSize(), QSize(1024, 1024));
    // A second call returns the same object rather than building a new one.
    EXPECT_EQ(&Assets::logo(), &logo);
}

TEST(LogoTest, RendersInTheAskedSizeAndTint) {
    const auto& logo = Assets::logo();
    ASSERT_TRUE(logo);
    const QColor teal(0, 129, 132);
    const QImage image = logo->render(QSize(256, 256), teal);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(256, 256));
    EXPECT_TRUE(image.hasAlphaChannel());

    const Coverage coverage = inspect(image, teal);
    // With 65536 pixels, the checks below need over 6553 opaque and over 16384 transparent pixels.
    const int total = 256 * 256;
    // The mark covers a real part of the square and leaves the rest see-through.
    EXPECT_GT(coverage.opaque, total / 10);
    EXPECT_GT(coverage.transparent, total / 4);
    EXPECT_GT(coverage.partial, 0);
    // The corners lie outside the lens and the handle.
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(image.pixelColor(255, 0).alpha(), 0);
    EXPECT_EQ(image.pixelColor(0, 255).alpha(), 0);
}

TEST(LogoTest, TintChangesTheColourNotTheShape) {
    const auto& logo = Assets::logo();
    ASSERT_TRUE(logo);
    const QImage dark =
        logo->render(QSize(128, 128), QColor(20, 20, 20)).convertToFormat(QImage::Format_ARGB32);
    const QColor white(255, 255, 255);
    const QImage light =
        logo->render(QSize(128, 128), white).convertToFormat(QImage::Format_ARGB32);
    // The returned counts are unused; the call is made for the colour checks inside inspect(),
    // here against white.
    inspect(light, white);
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            ASSERT_EQ(dark.pixelColor(x, y).alpha(), light.pixelColor(x, y).alpha())
                << x << "," << y;
        }
    }
}

TEST(LogoTest, FitsIntoAnOblongCanvasCentred) {
    const auto& logo = Assets::logo();
    ASSERT_TRUE(logo);
    const QImage image =
        logo->render(QSize(300, 200), Qt::black).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(300, 200));
    // The square 200 × 200 drawing stands in the middle; the 50 columns on each side stay empty.
    int drawnInside = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 300; ++x) {
            const int alpha = image.pixelColor(x, y).alpha();
            if (x < 50 || x >= 250) {
                ASSERT_EQ(alpha, 0) << x << "," << y;
            } else if (alpha > 0) {
                ++drawnInside;
            }
        }
    }
    // More than a tenth of the 40000 pixels of the central square must be drawn, so over 4000.
    EXPECT_GT(drawnInside, 200 * 200 / 10);
}

TEST(TemplateImageTest, EmptySizeGivesANullImage) {
    const auto& logo = Assets::logo();
    ASSERT_TRUE(logo);
    EXPECT_TRUE(logo->render(QSize(0, 0), Qt::black).isNull());
    EXPECT_TRUE(logo->render(QSize(10, 0), Qt::black).isNull());
    EXPECT_TRUE(logo->render(QSize(-5, 10), Qt::black).isNull());
}

TEST(TemplateImageTest, NoImageFromDataThatIsNoSVG) {
    EXPECT_FALSE(TemplateImage::fromSVG(QByteArray()));
    // Empty data, a bare PNG signature and an unclosed svg start tag are all refused.
    EXPECT_FALSE(TemplateImage::fromSVG(QByteArray("\x89PNG\r\n\x1a\n")));
    EXPECT_FALSE(TemplateImage::fromSVG(QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\"")));
}

TEST(TemplateImageTest, OwnColoursOfTheImageAreIgnored) {
    const auto image = TemplateImage::fromSVG(
        QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\">"
                   "<rect x=\"0\" y=\"0\" width=\"10\" height=\"5\" fill=\"#ff0000\"/>"
                   "<rect x=\"0\" y=\"5\" width=\"10\" height=\"5\" fill=\"#00ff00\" "
                   "opacity=\"0.5\"/></svg>"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->defaultSize(), QSize(10, 10));
    const QColor blue(0, 0, 255);
    // The opaque red upper half must come out exactly blue; the green half at opacity 0.5 keeps
    // its coverage but takes the tint, so only the image's alpha survives.
    const QImage drawn = image->render(QSize(10, 10), blue).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(drawn.pixelColor(5, 2), blue);
    const QColor half = drawn.pixelColor(5, 7);
    // 0.5 × 255 = 127.5, so either rounding falls inside the tolerance of 2.
    EXPECT_NEAR(half.alpha(), 128, 2);
    EXPECT_EQ(half.red(), 0);
    EXPECT_EQ(half.green(), 0);
    EXPECT_NEAR(half.blue(), 255, 2);
}

}  // namespace
}  // namespace delver
