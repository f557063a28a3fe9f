// Writing through the property pane's write bar and switching COV with its toggle, against a
// simulated device: what reaches the device, what the bar shows afterwards.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <future>
#include <memory>

#include "app/CommunicationLog.h"
#include "localization/L10nProperties.h"
#include "tests/app/loopback/LiveFixture.h"
#include "tests/support/Watchdog.h"
#include "tests/ui/support/UiTestSupport.h"
#include "ui/properties/PropertyPane.h"
#include "ui/properties/PropertyTableModel.h"
#include "ui/properties/WriteBar.h"

namespace delver::test {
namespace {

using namespace std::chrono_literals;
using uitest::child;

// Each test starts with a simulated device holding an analog-value object, instance 3, and a
// running session with that device selected. It also gets a property pane built on the model,
// shown at 400 by 600, with that object loaded and property 85 selected. Every test writes to or
// toggles on that selection.
class WritePaneTest : public LiveFixture {
  protected:
    // The order of these steps matters. The device exists before startWith and is selected before
    // the pane is built, and the pane is shown before selectAndLoad. The assertions stop a test
    // early if the session fails to start, the object fails to load or a different property is
    // selected.
    void SetUp() override {
        device_ = &makeDevice();
        addAnalog(*device_, analogValue, 3, 20.0F);
        makeModel();
        ASSERT_TRUE(startWith({device_}));
        model().setSelectedDeviceID(idOf(*device_));
        pane_ = std::make_unique<ui::PropertyPane>(model());
        pane_->resize(400, 600);
        pane_->show();
        ASSERT_TRUE(selectAndLoad(analogValue, 3));
        ASSERT_EQ(model().selectedPropertyID(), PropertyID(85));
    }
    // The pane is destroyed first, so it goes before anything that LiveFixture::TearDown takes
    // down.
    void TearDown() override {
        pane_.reset();
        LiveFixture::TearDown();
    }
    // The widgets are looked up by object name on every call, not kept in fields.
    QLineEdit* field() { return child<QLineEdit>(*pane_, "writeValue"); }
    QAbstractButton* button(const char* name) { return child<QAbstractButton>(*pane_, name); }
    // The field is emptied by select-all and Delete, then the text arrives as key clicks. Each
    // character therefore passes through the field's key handling, as a user's typing would, and
    // no earlier text is left over.
    void type(const char* text) {
        field()->selectAll();
        QTest::keyClick(field(), Qt::Key_Delete);
        QTest::keyClicks(field(), text);
    }
    // The index is sent as a user's pick would send it. Emitting the signal does not change the
    // combo box's own current index.
    void choosePriority(int priority) {
        emit child<QComboBox>(*pane_, "writePriority")->activated(priority);
    }

    // This does not own the device: it points at what makeDevice hands back.
    SimulatedDevice* device_ = nullptr;
    std::unique_ptr<ui::PropertyPane> pane_;
};

TEST_F(WritePaneTest, ReturnWritesTheTypedValueAndEmptiesTheField) {
    // The loaded rows are in the table, present-value selected in it.
    EXPECT_EQ(pane_->rows().rowCount(), static_cast<int>(model().properties().size()));
    EXPECT_EQ(pane_->table().selectionModel()->selectedRows().size(), 1);
    choosePriority(0);
    type("42.5");
    // With text in the field and no priority chosen, Write is on and Release is off. Release needs
    // a chosen priority.
    EXPECT_TRUE(button("writeButton")->isEnabled());
    EXPECT_FALSE(button("releaseButton")->isEnabled());
    QTest::keyClick(field(), Qt::Key_Return);
    // The write goes out asynchronously, so the test pumps events until the device has recorded
    // one.
    ASSERT_TRUE(runUntil([&] { return !device_->writes().empty(); }));
    const SimulatedDevice::Write sent = device_->writes().front();
    EXPECT_EQ(sent.property, 85U);
    EXPECT_EQ(sent.values, wire::applicationReal(42.5F));
    EXPECT_EQ(sent.priority, std::nullopt);
    // The field empties only once the write has completed, so the test waits again.
    ASSERT_TRUE(runUntil([&] { return field()->text().isEmpty(); }));
    EXPECT_FALSE(button("writeButton")->isEnabled());
}

TEST_F(WritePaneTest, ReturnLeavesABlankFieldToTheModelTheWriteButtonStaysDisabled) {
    // The model's parser decides: a character string takes the blanks as typed, a real does not.
    struct Case {
        std::uint32_t property;
        bool sent;
    };
    // Property 28 takes the blanks as a character string; property 85, a real, cannot parse them.
    // The error is cleared and the property selected for each case, so a message left by the
    // previous case cannot satisfy the checks.
    for (const Case c : {Case{28, true}, Case{85, false}}) {
        model().setErrorMessage(std::nullopt);
        model().setSelectedPropertyID(PropertyID(c.property));
        ASSERT_TRUE(model().canWrite());
        // This count lets the real case show that no new request came out.
        const std::size_t before = device_->requestsOf(SimulatedDevice::writeProperty).size();
        type("  ");
        EXPECT_FALSE(button("writeButton")->isEnabled()) << c.property;
        QTest::mouseClick(button("writeButton"), Qt::LeftButton);
        EXPECT_EQ(model().errorMessage(), std::nullopt) << c.property;
        QTest::keyClick(field(), Qt::Key_Return);
        if (c.sent) {
            ASSERT_TRUE(runUntil([&] { return device_->writes().size() == before + 1; }));
            const SimulatedDevice::Write sent = device_->writes().back();
            EXPECT_EQ(sent.property, 28U);
            // Application tag 7, length 3: the character set (0, UTF-8) and two blanks.
            EXPECT_EQ(sent.values, (Bytes{0x73, 0x00, 0x20, 0x20}));
            EXPECT_EQ(model().errorMessage(), std::nullopt);
        } else {
            EXPECT_EQ(model().errorMessage(), L10n::Properties::valueDoesNotFit());
            // The wait gives a stray request 300 ms to reach the device before the count is
            // compared.
            uitest::runFor(300ms);
            EXPECT_EQ(device_->requestsOf(SimulatedDevice::writeProperty).size(), before);
        }
    }
}

TEST_F(WritePaneTest, ReleaseWritesNullAtThePriorityAndKeepsTheText) {
    choosePriority(8);
    EXPECT_TRUE(button("releaseButton")->isEnabled());
    type("7");
    QTest::mouseClick(button("releaseButton"), Qt::LeftButton);
    ASSERT_TRUE(runUntil([&] { return !device_->writes().empty(); }));
    const SimulatedDevice::Write sent = device_->writes().front();
    EXPECT_EQ(sent.values, Bytes{0x00});  // application-tagged NULL
    EXPECT_EQ(sent.priority, 8U);
    // The wait lets any late clearing of the field happen before the text is checked.
    uitest::runFor(200ms);
    EXPECT_EQ(field()->text(), "7");
}

// "warm" is not a real, so the model sets the alert and sends nothing. The text stays in the field
// so that it can be corrected.
TEST_F(WritePaneTest, AValueThatDoesNotFitIsAnAlertAndStaysInTheField) {
    type("warm");
    QTest::mouseClick(button("writeButton"), Qt::LeftButton);
    EXPECT_EQ(model().errorMessage(), L10n::Properties::valueDoesNotFit());
    EXPECT_EQ(field()->text(), "warm");
    uitest::runFor(200ms);
    EXPECT_TRUE(device_->writes().empty());
}

TEST_F(WritePaneTest, WhatIsTypedWhileAWriteIsOnItsWayStaysAndReturnWritesIt) {
    constexpr std::uint8_t write = SimulatedDevice::writeProperty;
    // The device holds its acknowledgements until the test lets them go, at the latest on
    // leaving.
    struct Hold {
        std::promise<void> promise;
        std::shared_future<void> future = promise.get_future().share();
        bool released = false;
        // The released flag makes a second call do nothing; a promise's value can be set only
        // once. The destructor calls release, so an early return from a failed ASSERT still frees
        // the device's held answer.
        void release() {
            if (!released) {
                released = true;
                promise.set_value();
            }
        }
        ~Hold() { release(); }
    } hold;
    // The answer captures a copy of the shared future, not the Hold. It waits at most the time
    // test::watchdog gives for five seconds, then acknowledges the write.
    device_->setAnswer(write, [held = hold.future](std::uint8_t id, const Bytes&) {
        held.wait_for(test::watchdog(std::chrono::seconds(5)));
        return std::vector<Bytes>{wire::simpleACK(id, SimulatedDevice::writeProperty)};
    });
    choosePriority(0);
    type("42.5");
    QTest::keyClick(field(), Qt::Key_Return);
    // At this point the first request has reached the device but its acknowledgement is still
    // held, so the write is in flight.
    ASSERT_TRUE(runUntil([&] { return device_->requestsOf(write).size() == 1; }));
    type("6");
    hold.release();
    ASSERT_TRUE(runUntil(
        [&] { return model().output().plainText().contains(QString::fromUtf8("\u270E")); }));
    uitest::runFor(100ms);
    // Finishing the write leaves the field alone, because its text changed while the write was on
    // its way.
    EXPECT_EQ(field()->text(), "6");
    // Typing "8" makes the field read "68", which is written as the real 68.0.
    QTest::keyClicks(field(), "8");
    QTest::keyClick(field(), Qt::Key_Return);
    ASSERT_TRUE(runUntil([&] { return device_->requestsOf(write).size() == 2; }));
    // [3] the value, a real, and its closing tag.
    Bytes value{0x3E};
    const Bytes real = wire::applicationReal(68.0F);
    value.insert(value.end(), real.begin(), real.end());
    value.push_back(0x3F);
    const Bytes sent = device_->requestsOf(write).back();
    // Only the tagged value is searched for inside the whole request; the rest of the request is
    // not compared.
    EXPECT_NE(std::search(sent.begin(), sent.end(), value.begin(), value.end()), sent.end());
    // The second write empties the field, because nothing was typed while it was in flight.
    EXPECT_TRUE(runUntil([&] { return field()->text().isEmpty(); }));
}

TEST_F(WritePaneTest, CovToggleSubscribesAndCancelsThroughTheModel) {
    auto* cov = child<QToolButton>(*pane_, "covToggle");
    ASSERT_TRUE(cov->isEnabled());
    EXPECT_FALSE(cov->isChecked());
    QTest::mouseClick(cov, Qt::LeftButton);
    // The toggle becomes checked only once the subscription is in place, so the test waits for it.
    ASSERT_TRUE(runUntil([&] { return cov->isChecked(); }));
    ASSERT_FALSE(device_->subscriptions().empty());
    EXPECT_EQ(device_->subscriptions().back().lifetime, 300U);
    QTest::mouseClick(cov, Qt::LeftButton);
    EXPECT_TRUE(runUntil([&] { return !cov->isChecked(); }));
    // The cancellation is a request without a lifetime.
    EXPECT_TRUE(runUntil([&] {
        const auto sent = device_->subscriptions();
        // Requiring at least two recorded subscriptions ties the lifetime-less request to the
        // second click, not the first.
        return sent.size() >= 2 && !sent.back().lifetime.has_value();
    }));
}

}  // namespace
}  // namespace delver::test
