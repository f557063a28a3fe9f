// The write bar: caption, the binding of field and picker, and the enable rules.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "localization/L10nProperties.h"
#include "tests/ui/support/WorkFixture.h"
#include "ui/properties/WriteBar.h"
#include "ui/widgets/FieldStyle.h"
#include "ui/widgets/TextStyles.h"
#include "ui/widgets/Theme.h"
#include "ui/widgets/ThemedButton.h"
#include "ui/widgets/ThemedPickerBox.h"

namespace delver::ui {
namespace {

using namespace worktest;
using uitest::child;
using uitest::q;

// Only spaces and tabs count as blank. Any other character, a line break or carriage return
// included, makes the text a value.
TEST(HasValueTextTest, SpacesAndTabsAreBlankLineBreaksAreNot) {
    struct Case {
        const char* text;
        bool typed;
    };
    for (const Case c : {Case{"", false}, Case{"   ", false}, Case{" \t ", false}, Case{"1", true},
                         Case{"  21.5\t", true}, Case{"\n", true}, Case{" \r\n ", true}}) {
        EXPECT_EQ(hasValueText(c.text), c.typed) << '"' << c.text << '"';
    }
}

class WriteBarTest : public WorkFixture {
  protected:
    // One device holds one analog input, which is selected. The four rows give a single real (85),
    // a list of two reals (87), a failed read with no values (28), and a row with text but no
    // values (76).
    WriteBarTest() {
        setDevices({device(1, "Plant", {object(analogInput, 1, "Input")})});
        model_.setSelectedDeviceID(device(1).id);
        model_.setSelectedObjectID(ObjectID(analogInput, 1));
        setProperties({propertyRow(85, "21.5", {BACnetValue::real(21.5F)}),
                       propertyRow(87, "a, b", {BACnetValue::real(1), BACnetValue::real(2)}),
                       propertyRow(28, "No answer from the device.", {}, true),
                       propertyRow(76, "(device 1)", {})});
    }
    QLineEdit* field() { return child<QLineEdit>(bar_, "writeValue"); }
    QAbstractButton* write() { return child<QAbstractButton>(bar_, "writeButton"); }
    QAbstractButton* release() { return child<QAbstractButton>(bar_, "releaseButton"); }
    QComboBox* priority() { return child<QComboBox>(bar_, "writePriority"); }

    // Members are built before the constructor body runs, so the bar exists before the devices and
    // rows are set. It must therefore pick up those later model changes.
    WriteBar bar_{model_};
};

// With no property selected, the caption names an ellipsis (U+2026). Selecting 85 names it
// "present-value", shown as plain text.
TEST_F(WriteBarTest, CaptionNamesTheSelectedPropertyOrAnEllipsis) {
    auto* caption = child<QLabel>(bar_, "writeCaption");
    EXPECT_EQ(caption->text(), q(L10n::Properties::writeTo("\u2026")));
    model_.setSelectedPropertyID(PropertyID(85));
    EXPECT_EQ(caption->text(), q(L10n::Properties::writeTo("present-value")));
    EXPECT_EQ(caption->textFormat(), Qt::PlainText);
}

TEST_F(WriteBarTest, ItsControlsAreTheToolbarsThemedButtonPickerAndField) {
    EXPECT_NE(qobject_cast<ThemedButton*>(write()), nullptr);
    EXPECT_NE(qobject_cast<ThemedButton*>(release()), nullptr);
    EXPECT_NE(qobject_cast<ThemedPickerBox*>(priority()), nullptr);
    // The field's style sheet must equal fieldStyle built from the theme colour at 0.35 opacity
    // with 4 as its second argument.
    EXPECT_EQ(field()->styleSheet(), fieldStyle(Theme::withOpacity(Theme::theme(), 0.35), 4));
    // The small controls of the bars.
    for (QWidget* control : std::initializer_list<QWidget*>{write(), release(), priority()}) {
        EXPECT_EQ(control->font().pointSizeF(), textFont(TextStyle::callout).pointSizeF());
    }
    // The picker is as wide as its longest choice, in every language.
    EXPECT_GE(priority()->width(), priority()->sizeHint().width());
}

// Rows: name, running, selected property, priority, text, then the expected field, write and
// release states. Release needs a priority above 0, and is enabled at priority 8 even with empty
// text. Write needs non-blank text, at any priority. Stopping, having no selection, or selecting
// the list, failed or value-less rows disables all three controls, while the priority picker stays
// enabled.
TEST_F(WriteBarTest, EnableRules) {
    struct Case {
        const char* name;
        bool running;
        std::optional<std::uint32_t> property;
        std::int64_t priority;
        std::string text;
        bool field, write, release;
    };
    const Case cases[] = {
        {"stopped", false, 85, 8, "1", false, false, false},
        {"noRow", true, std::nullopt, 8, "1", false, false, false},
        {"writable", true, 85, 0, "1", true, true, false},
        {"blankText", true, 85, 0, "  \t", true, false, false},
        {"emptyTextAtPriority", true, 85, 8, "", true, false, true},
        {"listOfValues", true, 87, 8, "1", false, false, false},
        {"failedRow", true, 28, 8, "1", false, false, false},
        {"listProperty", true, 76, 8, "1", false, false, false},
    };
    for (const Case& c : cases) {
        setRunning(c.running);
        model_.setSelectedPropertyID(c.property ? std::optional(PropertyID(*c.property))
                                                : std::nullopt);
        model_.setWritePriority(c.priority);
        model_.setWriteText(c.text);
        EXPECT_EQ(field()->isEnabled(), c.field) << c.name;
        EXPECT_EQ(write()->isEnabled(), c.write) << c.name;
        EXPECT_EQ(release()->isEnabled(), c.release) << c.name;
        EXPECT_TRUE(priority()->isEnabled()) << c.name;
        // The bar carries a tooltip only while stopped. After the loop, that tooltip is checked to
        // hold the HTML-escaped start-first help.
        EXPECT_EQ(bar_.toolTip().isEmpty(), c.running) << c.name;
    }
    setRunning(false);
    EXPECT_TRUE(bar_.toolTip().contains(q(L10n::Properties::startFirstHelp()).toHtmlEscaped()));
}

TEST_F(WriteBarTest, FieldAndPickerAreBoundToTheModel) {
    setRunning(true);
    model_.setSelectedPropertyID(PropertyID(85));
    field()->setFocus();
    QTest::keyClicks(field(), "42.5");
    EXPECT_EQ(model_.writeText(), "42.5");
    // Typing in the middle keeps the cursor where it is: the model's echo is not written back.
    field()->setCursorPosition(2);
    QTest::keyClicks(field(), "0");
    EXPECT_EQ(model_.writeText(), "420.5");
    EXPECT_EQ(field()->cursorPosition(), 3);
    model_.setWriteText("");
    EXPECT_EQ(field()->text(), "");

    // There are 17 choices: index 0 is "no priority" and indices 1 to 16 are the priority numbers,
    // so activating index 8 sets priority 8.
    ASSERT_EQ(priority()->count(), 17);
    EXPECT_EQ(priority()->itemText(0), q(L10n::Properties::noPriority()));
    EXPECT_EQ(priority()->itemText(16), "16");
    emit priority()->activated(8);
    EXPECT_EQ(model_.writePriority(), 8);
    model_.setWritePriority(3);
    EXPECT_EQ(priority()->currentText(), "3");
    setRunning(false);
}

}  // namespace
}  // namespace delver::ui
