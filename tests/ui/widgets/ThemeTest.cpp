// Theme colours, the tinted button's fills, fonts relative to the application font, plain-text
// tooltips and the own icons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTest>

#include "ui/widgets/Icons.h"
#include "ui/widgets/PaneHint.h"
#include "ui/widgets/PaneTitle.h"
#include "ui/widgets/SymbolLabel.h"
#include "ui/widgets/TextStyles.h"
#include "ui/widgets/Theme.h"
#include "ui/widgets/ThemedButton.h"

namespace delver::ui {
namespace {

// Only the window colour is set, which is all themeForeground reads in these cases.
QPalette paletteWithWindow(QColor window) {
    QPalette palette;
    palette.setColor(QPalette::Window, window);
    return palette;
}

// The theme colour is the same for every palette. The foreground keeps it on light windows, both
// grey and white, and switches to a lighter tint on dark ones, both dark grey and black.
TEST(ThemeTest, TheThemeIsFixedAndItsForegroundFollowsTheWindowLightness) {
    EXPECT_EQ(Theme::theme(), QColor(0, 129, 132));
    struct Case {
        QColor window;
        QColor foreground;
    };
    for (const Case c : {Case{QColor(236, 236, 236), QColor(0, 129, 132)},
                         Case{QColor(255, 255, 255), QColor(0, 129, 132)},
                         Case{QColor(30, 30, 30), QColor(76, 198, 201)},
                         Case{QColor(0, 0, 0), QColor(76, 198, 201)}}) {
        EXPECT_EQ(Theme::themeForeground(paletteWithWindow(c.window)), c.foreground)
            << c.window.name().toStdString();
    }
    // withOpacity sets the alpha channel to the given fraction.
    EXPECT_NEAR(Theme::withOpacity(Theme::theme(), 0.35).alphaF(), 0.35, 0.001);
}

// The fill opacity is 0.14 at rest and 0.30 when checked. Pressing a checked button lowers it to
// 0.28, and releasing it restores 0.30.
TEST(ThemeTest, TheTintedButtonsFillFollowsPressAndCheckState) {
    ThemedButton button;
    button.setText("Plotter");
    EXPECT_DOUBLE_EQ(button.fillOpacity(), 0.14);
    button.setCheckable(true);
    button.setChecked(true);
    EXPECT_DOUBLE_EQ(button.fillOpacity(), 0.30);
    button.setDown(true);
    EXPECT_DOUBLE_EQ(button.fillOpacity(), 0.28);
    button.setDown(false);
    EXPECT_DOUBLE_EQ(button.fillOpacity(), 0.30);
    // Disabling fades the whole button but leaves the fill's own opacity alone.
    button.setEnabled(false);
    EXPECT_DOUBLE_EQ(button.fillOpacity(), 0.30);
}

TEST(ThemeTest, AClickOnAToggleFlipsItOnce) {
    ThemedButton toggle;
    toggle.setCheckable(true);
    toggle.setText("Log");
    toggle.resize(toggle.sizeHint());
    // Counting the toggled signals catches a click that would check and uncheck the button within
    // one press.
    int flips = 0;
    QObject::connect(&toggle, &QToolButton::toggled, [&flips] { ++flips; });
    // The point (2, 2) lies inside the button once it is resized to its size hint.
    QTest::mouseClick(&toggle, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_TRUE(toggle.isChecked());
    EXPECT_EQ(flips, 1);
}

// Each style is measured against three base sizes. body equals the base, callout is smaller,
// caption is smaller than callout, and title3 is larger. The second argument does not change the
// size.
TEST(ThemeTest, FontsScaleWithTheApplicationFont) {
    const QFont saved = QApplication::font();
    for (const double base : {9.0, 13.0, 20.0}) {
        QFont font = saved;
        font.setPointSizeF(base);
        QApplication::setFont(font);
        EXPECT_DOUBLE_EQ(textFont(TextStyle::body).pointSizeF(), base);
        EXPECT_LT(textFont(TextStyle::callout).pointSizeF(), base);
        EXPECT_LT(textFont(TextStyle::caption).pointSizeF(),
                  textFont(TextStyle::callout).pointSizeF());
        EXPECT_GT(textFont(TextStyle::title3).pointSizeF(), base);
        EXPECT_DOUBLE_EQ(textFont(TextStyle::callout, true).pointSizeF(),
                         textFont(TextStyle::callout).pointSizeF());
    }
    // The application font is global, so it is restored for the tests that run next.
    QApplication::setFont(saved);
}

// Angle brackets, the ampersand and quotes are escaped, and the newline becomes a br element. An
// empty input gives an empty tip.
TEST(ThemeTest, TooltipsShowTextVerbatim) {
    const QString tip = plainTooltip(std::string("<b>x</b> & \"y\"\nz"));
    EXPECT_FALSE(tip.contains("<b>"));
    EXPECT_TRUE(tip.contains("&lt;b&gt;x&lt;/b&gt; &amp; &quot;y&quot;<br>z"));
    EXPECT_TRUE(plainTooltip(std::string()).isEmpty());
}

TEST(ThemeTest, PaneTitleAndHintShowTheirTextsPlain) {
    PaneTitle title(QStringLiteral("<i>Devices</i>"), IconName::serverRack);
    PaneHint hint(IconName::list, QStringLiteral("<u>Select</u>"));
    // The labels are found by object name; a null from a renamed label stops the test at the
    // assert.
    for (const QLabel* label :
         {title.findChild<QLabel*>("paneTitleText"), hint.findChild<QLabel*>("paneHintText")}) {
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    }
    EXPECT_EQ(title.text(), QStringLiteral("<i>Devices</i>"));
    EXPECT_EQ(hint.text(), QStringLiteral("<u>Select</u>"));
    // The hint's text label is capped at 260 pixels wide so that a long hint wraps.
    EXPECT_LE(hint.findChild<QLabel*>("paneHintText")->maximumWidth(), 260);
}

// The enum is walked by index from 0 up to flatLines, and every value must map to a resource path
// that exists.
TEST(ThemeTest, EveryIconIsDrawnInItsTint) {
    for (int index = 0; index <= static_cast<int>(IconName::flatLines); ++index) {
        EXPECT_TRUE(QFile::exists(iconPath(static_cast<IconName>(index)))) << index;
    }
    const QStringList files = QDir(QStringLiteral(":/icons")).entryList({"*.svg"});
    // Every SVG in the icon resources is tinted red and rendered at 32 by 32. An empty list would
    // pass the loop without checking anything, so at least 22 files are required.
    ASSERT_GE(files.size(), 22);
    for (const QString& file : files) {
        const QImage image = tintedIcon(":/icons/" + file, QColor(255, 0, 0))
                                 .pixmap(32, 32)
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32);
        int inked = 0;
        bool onlyTint = true;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // Only pixels more than half opaque count as ink; every one of them must be
                // strongly red with little green.
                if (pixel.alpha() > 128) {
                    ++inked;
                    onlyTint = onlyTint && pixel.red() > 200 && pixel.green() < 60;
                }
            }
        }
        // Requiring more than ten inked pixels keeps an icon that draws nothing from passing the
        // tint check.
        EXPECT_GT(inked, 10) << file.toStdString();
        EXPECT_TRUE(onlyTint) << file.toStdString();
    }
}

TEST(ThemeTest, SymbolsAndSecondaryTextsFollowAPaletteTurningDark) {
    const QPalette saved = QApplication::palette();
    QPalette light = saved;
    light.setColor(QPalette::Window, QColor(240, 240, 240));
    light.setColor(QPalette::WindowText, QColor(0, 0, 0));
    light.setColor(QPalette::PlaceholderText, QColor(0, 0, 0, 128));
    QPalette dark = light;
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    dark.setColor(QPalette::WindowText, QColor(255, 255, 255));
    dark.setColor(QPalette::PlaceholderText, QColor(255, 255, 255, 128));
    QApplication::setPalette(light);
    PaneTitle title(QStringLiteral("Devices"), IconName::serverRack);
    // Returns the lightness of the first pixel with alpha above 100 in the title's symbol,
    // scanning rows from the top, or -1 if no pixel is that opaque.
    const auto symbolInk = [&] {
        const QImage image = title.findChild<SymbolLabel*>()->pixmap().toImage();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y).alpha() > 100) {
                    return image.pixelColor(x, y).lightness();
                }
            }
        }
        return -1;
    };
    const auto* text = title.findChild<QLabel*>("paneTitleText");
    const int lightInk = symbolInk();
    EXPECT_LT(lightInk, 128);
    EXPECT_LT(text->palette().color(text->foregroundRole()).lightness(), 128);
    // The application palette changes, and processEvents delivers the palette change events, so
    // the symbol is drawn again with light ink.
    QApplication::setPalette(dark);
    QApplication::processEvents();
    EXPECT_GT(symbolInk(), 128);
    EXPECT_GT(text->palette().color(text->foregroundRole()).lightness(), 128);
    // The saved palette is restored so later tests see the usual colours.
    QApplication::setPalette(saved);
}

}  // namespace
}  // namespace delver::ui
