// The settings popover's form: choices, the run-state lock of the request pickers, the range
// rows and note, the password kept out of the settings, every other value written at once.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "localization/L10nHeader.h"
#include "localization/L10nSettings.h"
#include "tests/ui/support/ShellFixture.h"
#include "ui/header/HeaderBar.h"
#include "ui/header/SettingsPopover.h"
#include "ui/widgets/Popover.h"
#include "ui/widgets/Theme.h"

namespace delver::ui {
namespace {

// The fixture's own SettingsPopover, built on the fixture's model rather than the header bar's. As
// a member it is constructed after the ShellTest base, so model() is ready.
class SettingsPopoverTest : public ShellTest {
  protected:
    SettingsPopover form_{model()};

    template <typename T>
    T* field(const char* name) {
        return uitest::child<T>(form_, name);
    }

    static QStringList choices(const QComboBox& box) {
        QStringList texts;
        for (int index = 0; index < box.count(); ++index) {
            texts << box.itemText(index);
        }
        return texts;
    }
};

TEST_F(SettingsPopoverTest, PickersOfferTheirChoicesAndShowTheModelsValue) {
    auto* timeout = field<QComboBox>("timeoutPicker");
    auto* retries = field<QComboBox>("retriesPicker");
    auto* refresh = field<QComboBox>("refreshPicker");
    ASSERT_TRUE(timeout && retries && refresh);
    EXPECT_EQ(choices(*timeout),
              (QStringList{"1000 ms", "2000 ms", "3000 ms", "5000 ms", "10000 ms"}));
    EXPECT_EQ(choices(*retries), (QStringList{"0", "1", "2", "3"}));
    EXPECT_EQ(choices(*refresh), (QStringList{"Off", "Every 1 s", "Every 2 s", "Every 5 s",
                                              "Every 10 s", "Every 30 s"}));
    // With untouched settings, the pickers show 3000 ms, 2 retries and a refresh every 5 s.
    EXPECT_EQ(timeout->currentText(), QStringLiteral("3000 ms"));
    EXPECT_EQ(retries->currentText(), QStringLiteral("2"));
    EXPECT_EQ(refresh->currentText(), QStringLiteral("Every 5 s"));
    EXPECT_EQ(form_.width(), 440);
}

TEST_F(SettingsPopoverTest, ChoosingWritesAndPersistsAtOnce) {
    auto* timeout = field<QComboBox>("timeoutPicker");
    auto* retries = field<QComboBox>("retriesPicker");
    auto* refresh = field<QComboBox>("refreshPicker");
    ASSERT_TRUE(timeout && retries && refresh);
    // Emitting activated directly stands for the user's pick by index. Index 4 is 10000 ms, and
    // index 0 gives 0 retries and a refresh of "Off", which stops the refresh timer.
    timeout->activated(4);
    retries->activated(0);
    refresh->activated(0);
    EXPECT_EQ(model().timeoutMs(), 10000);
    EXPECT_EQ(model().retries(), 0);
    EXPECT_EQ(model().refreshSeconds(), 0);
    EXPECT_FALSE(model().refreshTimerActive());
    // A model read from the reopened settings proves each choice was saved at once, not only held
    // in memory.
    DelverModel reread(settings_.reopen(), uitest::testTimings());
    EXPECT_EQ(reread.timeoutMs(), 10000);
    EXPECT_EQ(reread.retries(), 0);
    EXPECT_EQ(reread.refreshSeconds(), 0);
}

TEST_F(SettingsPopoverTest, RequestPickersAreLockedWhileRunningWithTheStopToChangeTooltip) {
    auto* timeout = field<QComboBox>("timeoutPicker");
    auto* retries = field<QComboBox>("retriesPicker");
    auto* refresh = field<QComboBox>("refreshPicker");
    ASSERT_TRUE(timeout && retries && refresh);
    const QString stopToChange =
        QString::fromStdString(L10n::Header::stopToChangeHelp()).toHtmlEscaped();
    const QString timeoutHelp =
        QString::fromStdString(L10n::Settings::responseTimeoutHelp()).toHtmlEscaped();
    EXPECT_TRUE(timeout->toolTip().contains(timeoutHelp));
    Access::setRunning(model(), true);
    // Only the timeout and retries pickers lock. The refresh picker, the range toggle and the
    // password field stay usable while running.
    for (QComboBox* picker : {timeout, retries}) {
        EXPECT_FALSE(picker->isEnabled());
        EXPECT_TRUE(picker->toolTip().contains(stopToChange));
    }
    EXPECT_TRUE(refresh->isEnabled());
    EXPECT_TRUE(field<QCheckBox>("limitRangeToggle")->isEnabled());
    EXPECT_TRUE(field<QLineEdit>("passwordField")->isEnabled());
    Access::setRunning(model(), false);
    EXPECT_TRUE(timeout->isEnabled());
    EXPECT_TRUE(timeout->toolTip().contains(timeoutHelp));
}

TEST_F(SettingsPopoverTest, TheRangeRowsAndNoteFollowTheToggleAndTheTexts) {
    auto* toggle = field<QCheckBox>("limitRangeToggle");
    auto* rows = field<QWidget>("rangeRows");
    auto* low = field<QLineEdit>("rangeLowField");
    auto* high = field<QLineEdit>("rangeHighField");
    auto* note = field<QLabel>("rangeNote");
    ASSERT_TRUE(toggle && rows && low && high && note);
    const QString limitNote = QString::fromStdString(L10n::Settings::limitRangeNote());
    const QString invalidNote = QString::fromStdString(L10n::Settings::invalidRangeNote());
    const QColor red = Theme::red(form_.palette());

    model().setRangeLowText("");
    model().setRangeHighText("");
    EXPECT_FALSE(rows->isVisibleTo(&form_));
    // With the toggle off, the empty and so invalid texts still give the plain note. Once ticked,
    // they give the invalid note in red.
    EXPECT_EQ(note->text(), limitNote);  // invalid texts, toggle off: never red
    toggle->click();
    EXPECT_TRUE(model().limitRange());
    EXPECT_TRUE(rows->isVisibleTo(&form_));
    EXPECT_EQ(note->text(), invalidNote);
    EXPECT_EQ(note->palette().color(QPalette::WindowText), red);
    low->setText("0");
    // setText alone does not emit textEdited, so the signal is emitted by hand to reach the model
    // as a user's edit would.
    low->textEdited("0");
    high->setText("4194303");
    high->textEdited("4194303");
    EXPECT_EQ(model().rangeHighText(), "4194303");
    EXPECT_EQ(note->text(), limitNote);
    EXPECT_NE(note->palette().color(QPalette::WindowText), red);
    // Unticking hides the rows but keeps the texts in the model. Ticking again shows the fields
    // with the same values.
    toggle->click();
    EXPECT_FALSE(rows->isVisibleTo(&form_));
    EXPECT_EQ(model().rangeLowText(), "0");
    toggle->click();
    EXPECT_EQ(low->text(), QStringLiteral("0"));
    EXPECT_EQ(high->text(), QStringLiteral("4194303"));
    EXPECT_EQ(low->width(), 110);
}

TEST_F(SettingsPopoverTest, ThePasswordIsMaskedAndNeverStored) {
    auto* password = field<QLineEdit>("passwordField");
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_EQ(password->placeholderText(), QStringLiteral("None"));
    password->setText("s3cret");
    password->textEdited("s3cret");
    EXPECT_EQ(model().password(), "s3cret");
    // Changing another setting after the password is set makes the settings get written. The
    // reread and the file's bytes then show that the password was left out of them.
    model().setLimitRange(true);
    DelverModel reread(settings_.reopen(), uitest::testTimings());
    EXPECT_EQ(reread.password(), "");
    EXPECT_TRUE(reread.limitRange());
    QFile file(settings_.path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("s3cret"));
}

// The open popover in the header bar is as high as its form needs, every section whole and no
// blank band below the last, right after each change that shows, hides or rewraps a row.
TEST_F(SettingsPopoverTest, TheOpenPopoverFollowsTheHeightOfItsFormAtOnce) {
    showActive();
    Popover& popover = window().headerBar().settingsPopover();
    popover.open();
    QWidget* form = popover.content();
    ASSERT_NE(form, nullptr);
    auto* toggle = uitest::child<QCheckBox>(*form, "limitRangeToggle");
    auto* password = uitest::child<QLineEdit>(*form, "passwordField");
    auto* values = uitest::child<QWidget>(*form, "valuesSection");
    ASSERT_TRUE(toggle && password && values);
    const auto fits = [&](const std::string& after) {
        // The needed height comes from heightForWidth at the form's current width when the form
        // has one, otherwise from its size hint. The popover is always 2 px taller than its form.
        const int needed = form->hasHeightForWidth() ? form->heightForWidth(form->width())
                                                     : form->sizeHint().height();
        EXPECT_EQ(form->height(), needed) << after;
        EXPECT_EQ(popover.height(), form->height() + 2) << after;
        const int valuesBottom = values->mapTo(form, QPoint(0, values->height())).y();
        EXPECT_LE(valuesBottom, form->height()) << after;
        // The values section must end inside the form, no more than 10 px above its bottom, so
        // there is no blank band below it.
        EXPECT_GE(valuesBottom, form->height() - 10) << after;
    };
    const auto check = [&](const std::string& after) {
        // At once, before any event is handled, so no frame shows the old height; and still
        // once the layouts have passed their sizes on.
        fits(after);
        for (int round = 0; round < 5; ++round) {
            QApplication::processEvents();
        }
        fits(after + ", later");
    };
    check("opening");
    toggle->click();
    check("ticking the range");
    QTest::keyClicks(password, "s3cret");
    check("typing a password");
    // Clearing and typing "x" makes the low field invalid, so the note switches to the invalid
    // text and may wrap to another height.
    uitest::child<QLineEdit>(*form, "rangeLowField")->clear();
    QTest::keyClicks(uitest::child<QLineEdit>(*form, "rangeLowField"), "x");
    check("an invalid range");
    toggle->click();
    check("unticking the range");
    popover.close();
}

}  // namespace
}  // namespace delver::ui
