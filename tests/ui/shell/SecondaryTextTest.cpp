// Secondary texts everywhere they are drawn take the secondary colour of the palette in force,
// also after the palette turns from light to dark while the program runs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "tests/ui/support/WorkFixture.h"
#include "ui/header/SettingsPopover.h"
#include "ui/help/HelpView.h"
#include "ui/objects/ObjectTable.h"
#include "ui/properties/PropertyPane.h"
#include "ui/properties/TrendView.h"
#include "ui/properties/WriteBar.h"
#include "ui/toolbar/AlarmsPopover.h"
#include "ui/widgets/Theme.h"

namespace delver::ui {
namespace {

using uitest::child;

QPalette paletteOf(QColor window, QColor text) {
    QPalette palette = QApplication::palette();
    for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) {
        palette.setColor(role, window);
    }
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, text);
    }
    return palette;
}

class SecondaryTextTest : public testing::Test {
  protected:
    SecondaryTextTest() : saved_(QApplication::palette()) {
        QApplication::setPalette(paletteOf(QColor(246, 246, 246), Qt::black));
    }
    ~SecondaryTextTest() override { QApplication::setPalette(saved_); }

    uitest::TestSettings settings_;
    DelverModel model_{settings_.store(), uitest::testTimings()};

  private:
    QPalette saved_;
};

TEST_F(SecondaryTextTest, FollowsAPaletteTurningDarkAndLightAgain) {
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    column->addWidget(new WriteBar(model_));
    column->addWidget(new SettingsPopover(model_));
    column->addWidget(new TrendView(model_));
    column->addWidget(new AlarmsView(model_, {}));
    auto* help = new HelpView({}, {}, Language::en);
    column->addWidget(help);
    window.show();
    const char* secondaryTexts[] = {"writeCaption", "writePriorityLabel", "rangeNote",
                                    "trendStatus",  "alarmsEmpty",        "helpNoTopics"};
    const auto expectSecondary = [&](const char* when) {
        for (const char* name : secondaryTexts) {
            const QWidget* label = child<QWidget>(window, name);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->palette().color(QPalette::WindowText),
                      Theme::secondaryText(label->parentWidget()->palette()))
                << name << " " << when;
        }
    };
    expectSecondary("light");
    QApplication::setPalette(paletteOf(QColor(36, 36, 36), Qt::white));
    QApplication::processEvents();
    ASSERT_TRUE(Theme::isDark(window.palette()));
    expectSecondary("dark");
    // The settings' range note turns red for an invalid range, in the palette's own red.
    model_.setLimitRange(true);
    model_.setRangeLowText("9");
    model_.setRangeHighText("2");
    const QLabel* note = child<QLabel>(window, "rangeNote");
    EXPECT_EQ(note->palette().color(QPalette::WindowText), Theme::red(window.palette()));
    QApplication::setPalette(paletteOf(QColor(246, 246, 246), Qt::black));
    QApplication::processEvents();
    EXPECT_EQ(note->palette().color(QPalette::WindowText), Theme::red(window.palette()));
    model_.setRangeHighText("20");
    expectSecondary("light again");
}

TEST_F(SecondaryTextTest, HintsOverTablesDrawTheirTextInTheSecondaryColour) {
    // A label over a table's rows takes its colours from the table's text roles, not the
    // window's: the hint must be grey there too, in light and in dark.
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    column->addWidget(new ObjectTable(model_));
    column->addWidget(new PropertyPane(model_));
    column->addWidget(new TrendView(model_));
    window.show();
    const auto expectSecondary = [&](const char* when) {
        // The table's, the property list's and the trend view's hints show; the property pane's
        // own trend and schedule pages wait behind its list with theirs.
        const QList<QLabel*> texts = window.findChildren<QLabel*>("paneHintText");
        ASSERT_EQ(texts.size(), 5) << when;
        EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                                [&](const QLabel* text) { return text->isVisibleTo(&window); }),
                  3)
            << when;
        for (const QLabel* text : texts) {
            EXPECT_EQ(text->palette().color(text->foregroundRole()),
                      Theme::secondaryText(text->parentWidget()->palette()))
                << text->parentWidget()->objectName().toStdString() << " " << when;
        }
    };
    expectSecondary("light");
    QApplication::setPalette(paletteOf(QColor(36, 36, 36), Qt::white));
    QApplication::processEvents();
    expectSecondary("dark");
}

}  // namespace
}  // namespace delver::ui
