// The header bar: the port field's notations, border, tooltip, menu and lock; the status dot; the
// settings button's label; the plotter toggle.
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include "localization/L10nHeader.h"
#include "localization/L10nState.h"
#include "tests/ui/support/ShellFixture.h"
#include "ui/header/HeaderBar.h"
#include "ui/header/PortField.h"
#include "ui/widgets/ColourDot.h"
#include "ui/widgets/Popover.h"
#include "ui/widgets/Theme.h"
#include "ui/widgets/ThemedButton.h"

namespace delver::ui {
namespace {

using HeaderBarTest = ShellTest;

// Turns an L10n text into a QString for comparing with widget texts, accessible names and
// tooltips.
QString tip(const std::string& text) {
    return QString::fromStdString(text);
}

TEST_F(HeaderBarTest, PortTextsShowTheirOtherNotationBorderAndTooltip) {
    struct Case {
        const char* text;
        bool valid;
        const char* notation;  // empty: no label
    };
    // BAC0 to BACF pair with 47808 to 47823, and each form shows the other as its notation.
    // "0xBAC1" is valid and shows "BAC1". 1234 and 65535 are valid but show no notation. The empty
    // text, 0, 65536, the bad BAC forms and "47a08" are invalid.
    const Case cases[] = {
        {"BAC0", true, "47808"}, {"47808", true, "BAC0"}, {"  bac0 ", true, "47808"},
        {"BACF", true, "47823"}, {"47823", true, "BACF"}, {"0xBAC1", true, "BAC1"},
        {"1234", true, ""},      {"65535", true, ""},     {"", false, ""},
        {"0", false, ""},        {"65536", false, ""},    {"BACG", false, ""},
        {"BAC", false, ""},      {"47a08", false, ""},    {"0x", false, ""},
    };
    app_->showMainWindow();
    PortField& field = window().headerBar().portField();
    for (const Case& c : cases) {
        model().setPortText(c.text);
        // The field shows the model's text exactly as given. "  bac0 " keeps its spaces yet is
        // valid, with the notation 47808.
        EXPECT_EQ(field.field().text(), QString::fromLatin1(c.text)) << c.text;
        EXPECT_EQ(field.showsInvalid(), !c.valid) << c.text;
        // isVisibleTo(&field) checks the label's own shown state inside the field, apart from
        // whether the window is on screen.
        EXPECT_EQ(field.notation().isVisibleTo(&field), *c.notation != '\0') << c.text;
        if (*c.notation != '\0') {
            EXPECT_EQ(field.notation().text(), QString::fromLatin1(c.notation)) << c.text;
        }
        const QString expectedTip =
            tip(c.valid ? L10n::Header::portHelp() : L10n::Header::invalidPortHelp());
        // The tooltip holds the help text HTML-escaped, so the expectation is escaped before
        // searching.
        EXPECT_TRUE(field.field().toolTip().contains(expectedTip.toHtmlEscaped())) << c.text;
    }
}

TEST_F(HeaderBarTest, TypingWritesTheModelAtEachKeystrokeWithoutRewritingTheField) {
    showActive();
    QLineEdit& text = window().headerBar().portField().field();
    text.setFocus();
    text.selectAll();
    // With all selected, typing replaces the text, and the model gets each keystroke. "9" then
    // goes in at position 2: "4780" becomes "47980", and the cursor ends at 3.
    QTest::keyClicks(&text, "4780");
    EXPECT_EQ(model().portText(), "4780");
    text.setCursorPosition(2);
    QTest::keyClicks(&text, "9");
    EXPECT_EQ(model().portText(), "47980");
    // The field was not written back: the cursor stays where typing left it.
    EXPECT_EQ(text.cursorPosition(), 3);
    EXPECT_EQ(text.placeholderText(), QStringLiteral("BAC0"));
}

TEST_F(HeaderBarTest, ThePortMenuOffersTheSixteenPortsAndReplacesTheText) {
    PortField& field = window().headerBar().portField();
    const QList<QAction*> ports = field.portMenu().actions();
    // The menu's texts put the two notations side by side, with two spaces around a middle dot.
    ASSERT_EQ(ports.size(), 16);
    EXPECT_EQ(ports.front()->text(), QStringLiteral("BAC0  \u00B7  47808"));
    EXPECT_EQ(ports.back()->text(), QStringLiteral("BACF  \u00B7  47823"));
    model().setPortText("12345");
    // The last port replaces "12345" with its BAC form, not its number, and the field's notation
    // follows.
    ports.back()->trigger();
    EXPECT_EQ(model().portText(), "BACF");
    EXPECT_EQ(field.field().text(), QStringLiteral("BACF"));
    EXPECT_EQ(field.notation().text(), QStringLiteral("47823"));
}

TEST_F(HeaderBarTest, RunningLocksThePortFieldWhateverItsText) {
    PortField& field = window().headerBar().portField();
    model().setPortText("nonsense");
    Access::setRunning(model(), true);
    EXPECT_TRUE(field.isLocked());
    EXPECT_FALSE(field.field().isEnabled());
    // The invalid marker is hidden only while locked. "nonsense" shows as invalid again once
    // running stops.
    EXPECT_FALSE(field.showsInvalid());
    EXPECT_TRUE(field.field().toolTip().contains(tip(L10n::Header::stopToChangeHelp())));
    Access::setRunning(model(), false);
    EXPECT_TRUE(field.field().isEnabled());
    EXPECT_TRUE(field.showsInvalid());
}

TEST_F(HeaderBarTest, TheStatusDotIsGreenWithRunningOnlyWhileRunning) {
    ColourDot* dot = child<ColourDot>("statusDot");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->size(), QSize(10, 10));
    // The dot's colours are taken from Theme with the dot's own palette, grey while stopped and
    // green while running.
    EXPECT_EQ(dot->colour(), Theme::grey(dot->palette()));
    EXPECT_EQ(dot->accessibleName(), tip(L10n::State::stopped()));
    Access::setRunning(model(), true);
    EXPECT_EQ(dot->colour(), Theme::green(dot->palette()));
    EXPECT_EQ(dot->accessibleName(), tip(L10n::State::running()));
    EXPECT_TRUE(dot->toolTip().contains(tip(L10n::State::running())));
}

TEST_F(HeaderBarTest, TheSettingsButtonShowsTheTimeoutAndOpensItsPopoverEvenWhileRunning) {
    HeaderBar& header = window().headerBar();
    // The button's label is the model's timeout followed by " ms", with 3000 as the start value.
    EXPECT_EQ(header.settingsButton().text(), QStringLiteral("3000 ms"));
    model().setTimeoutMs(10000);
    EXPECT_EQ(header.settingsButton().text(), QStringLiteral("10000 ms"));
    app_->showMainWindow();
    Access::setRunning(model(), true);
    EXPECT_TRUE(header.settingsButton().isEnabled());
    header.settingsButton().click();
    EXPECT_TRUE(header.settingsPopover().isVisible());
    ASSERT_NE(header.settingsPopover().content(), nullptr);
    // The form keeps the window's palette, not the bar's forced dark one.
    EXPECT_EQ(header.settingsPopover().content()->palette().color(QPalette::Window),
              QApplication::palette().color(QPalette::Window));
    EXPECT_NE(header.palette().color(QPalette::Window),
              QApplication::palette().color(QPalette::Window));
    header.settingsPopover().toggle();
    EXPECT_FALSE(header.settingsPopover().isVisible());
}

TEST_F(HeaderBarTest, ThePlotterToggleAndItsShortcutFlipShowPlotter) {
    showActive();
    QToolButton& toggle = window().headerBar().plotterToggle();
    EXPECT_FALSE(toggle.isChecked());
    const QImage off = toggle.grab().toImage();
    toggle.click();
    EXPECT_TRUE(model().showPlotter());
    // Its state shows in its drawing, and its label stays the bar's light text.
    EXPECT_NE(toggle.grab().toImage(), off);
    EXPECT_GT(toggle.palette().color(QPalette::ButtonText).lightness(), 200);
    // Ctrl+Shift+L is sent to the window, not the button. The wait lasts until both the model has
    // flipped back and the button is no longer shown pressed.
    QTest::keyClick(&window(), Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    // A button's shortcut presses it visibly before it flips.
    EXPECT_TRUE(uitest::runUntil([&] { return !model().showPlotter() && !toggle.isDown(); }));
    EXPECT_FALSE(toggle.isChecked());
    EXPECT_EQ(toggle.grab().toImage(), off);
    model().setShowPlotter(true);
    EXPECT_TRUE(toggle.isChecked());
}

// The average difference of two pictures of one size, 0 to 255 per channel.
double difference(const QImage& a, const QImage& b) {
    // The sum covers red, green and blue differences over every pixel, and alpha is left out. A
    // wholly black picture against a wholly white one gives 255, and identical pictures give 0. b
    // must be at least as large as a.
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            sum += std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) +
                   std::abs(p.blue() - q.blue());
        }
    }
    return sum / (3.0 * a.width() * a.height());
}

TEST_F(HeaderBarTest, ThePlotterTogglesOnStateStandsOutClearly) {
    showActive();
    QToolButton& toggle = window().headerBar().plotterToggle();
    const QImage off = toggle.grab().toImage();
    model().setShowPlotter(true);
    const QImage on = toggle.grab().toImage();
    ASSERT_EQ(on.size(), off.size());
    // Not a frame of a pixel or two: the whole box changes.
    EXPECT_GT(difference(on, off), 25.0);
}

TEST_F(HeaderBarTest, TheStartStopSymbolIsDrawnInTheLabelsWhite) {
    showActive();
    QToolButton& button = window().headerBar().startStopButton();
    for (const bool running : {false, true}) {
        Access::setRunning(model(), running);
        const QImage picture = button.grab().toImage();
        // Light on the teal or the orange: no dark pixel anywhere, the symbol included.
        int darkest = 255;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QColor colour = picture.pixelColor(x, y);
                if (colour.alpha() > 200) {
                    darkest = std::min(darkest, colour.value());
                }
            }
        }
        EXPECT_GT(darkest, 90) << running;
    }
    // Stopped again, as the test started.
    Access::setRunning(model(), false);
}

}  // namespace
}  // namespace delver::ui
