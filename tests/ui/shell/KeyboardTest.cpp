// The main window by keyboard: where the focus shows, and the commands and keys of the help
// window.
#include <QPushButton>
#include <QToolButton>

#include "tests/ui/shell/ShellFixture.h"
#include "ui/EmptyState.h"
#include "ui/HeaderBar.h"
#include "ui/Theme.h"
#include "ui/ThemedButton.h"
#include "ui/Toolbar.h"

namespace delver::ui {
namespace {

using KeyboardTest = ShellTest;

bool near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 40 && std::abs(a.green() - b.green()) <= 40 &&
           std::abs(a.blue() - b.blue()) <= 40;
}

TEST_F(KeyboardTest, TheFocusShowsAsARingInTheThemesStyleOnItsButtons) {
    showActive();
    struct Case {
        const char* name;
        QWidget* button;
        QColor ring;
    };
    const QColor light(255, 255, 255);
    const std::vector<Case> cases{
        {"themed button", &window().toolbar().csvButton(),
         Theme::themeForeground(window().palette())},
        {"Start/Stop", &window().headerBar().startStopButton(), light},
        {"empty state's button", child<QPushButton>("emptyStateButton"), light},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.button, nullptr) << c.name;
        c.button->setEnabled(true);
        // Tab gives the focus; a click never does.
        EXPECT_EQ(c.button->focusPolicy(), Qt::TabFocus) << c.name;
        c.button->clearFocus();
        const QImage plain = c.button->grab().toImage();
        c.button->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(c.button->hasFocus()) << c.name;
        const QImage focused = c.button->grab().toImage();
        EXPECT_NE(plain, focused) << c.name;
        const QPoint edge(1, focused.height() / 2);
        EXPECT_TRUE(near(focused.pixelColor(edge), c.ring))
            << c.name << ": " << focused.pixelColor(edge).name().toStdString();
    }
}

}  // namespace
}  // namespace delver::ui
