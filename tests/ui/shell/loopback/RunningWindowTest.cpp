// The main window while the model really runs: Start and Stop from the keyboard and the button,
// the locked port, the run-state title, the no-network notice, a device found by address, and the
// controls that need a ready device.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QLineEdit>
#include <QTest>

#include "localization/L10nHeader.h"
#include "localization/L10nNotice.h"
#include "localization/L10nState.h"
#include "tests/app/support/DeviceFarm.h"
#include "tests/ui/support/UiTestSupport.h"
#include "ui/header/HeaderBar.h"
#include "ui/header/PortField.h"
#include "ui/log/LogBar.h"
#include "ui/shell/Application.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/Menus.h"
#include "ui/shell/NoticeBanners.h"
#include "ui/toolbar/Toolbar.h"
#include "ui/widgets/ElidedLabel.h"
#include "ui/widgets/ThemedButton.h"

namespace delver::ui {
namespace {

// Drives the main window against a model that really starts and stops, checking that its buttons,
// title, port field, menus, toolbar and notice banners follow the run state. SetUp builds a fresh
// Application with a 1000 ms timeout, no retries and refresh seconds at 0, then shows and
// activates the main window. TearDown destroys it, so each test starts from a stopped model and a
// new window. Tests act through keyboard shortcuts and clicks, then read back the model and the
// widgets.
class RunningWindowTest : public testing::Test {
  protected:
    void SetUp() override {
        app_ = std::make_unique<Application>(settings_.store(), uitest::testTimings());
        model().setTimeoutMs(1000);
        model().setRetries(0);
        model().setRefreshSeconds(0);
        app_->showMainWindow();
        // Key clicks go to the active window, so Ctrl+R only reaches the menus once activation is
        // confirmed; a failed wait stops the test here.
        QApplication::setActiveWindow(&window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    }

    // The Application goes first; settings_ is declared before app_ and so outlives the store the
    // Application was given.
    void TearDown() override { app_.reset(); }

    DelverModel& model() const { return app_->model(); }
    MainWindow& window() const { return app_->mainWindow(); }

    static QString text(const std::string& value) { return QString::fromStdString(value); }

    uitest::TestSettings settings_;
    std::unique_ptr<Application> app_;
};

TEST_F(RunningWindowTest, CtrlRStartsAndTheButtonStopsWithTheWindowFollowing) {
    QTest::keyClick(&window(), Qt::Key_R, Qt::ControlModifier);
    // On failure the model's start problem is printed, explaining why the Start did not take.
    ASSERT_TRUE(model().isRunning()) << model().startProblem().value_or("");
    HeaderBar& header = window().headerBar();
    EXPECT_EQ(header.startStopButton().text(), text(L10n::Header::stopButton()));
    EXPECT_TRUE(header.startStopButton().isEnabled());
    EXPECT_TRUE(window().windowTitle().endsWith(text(L10n::State::running())));
    // While running the port is locked and its field disabled; after the Stop only the field's
    // enabled state is checked again.
    EXPECT_TRUE(header.portField().isLocked());
    EXPECT_FALSE(header.portField().field().isEnabled());
    EXPECT_TRUE(window().menus().findDevices()->isEnabled());
    // A loopback namespace has no network to search: the notice says so and cannot be dismissed.
    ASSERT_TRUE(uitest::runUntil([&] { return !window().noticeBanners().banners().empty(); }));
    const NoticeBanner* first = window().noticeBanners().banners().front();
    EXPECT_EQ(first->text(), text(L10n::Notice::noNetwork()));
    EXPECT_EQ(first->dismissButton(), nullptr);

    // Clicking the same button while running stops the model, and the no-network notice goes with
    // the run.
    header.startStopButton().click();
    EXPECT_FALSE(model().isRunning());
    EXPECT_EQ(header.startStopButton().text(), text(L10n::Header::startButton()));
    EXPECT_TRUE(window().windowTitle().endsWith(text(L10n::State::stopped())));
    EXPECT_TRUE(header.portField().field().isEnabled());
    EXPECT_TRUE(window().noticeBanners().banners().empty());
}

TEST_F(RunningWindowTest, AStartTheSystemRefusesBecomesTheStartProblemBanner) {
    // Port 80 only a privileged user may bind.
    model().setPortText("80");
    // The skip comes after the port is set; without root, seteuid could not take the privilege
    // back.
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs to run as root to give up and take back the privilege";
    }
    // Every thread of the process (the engine's too) loses the privilege for the Start.
    ASSERT_EQ(seteuid(65534), 0);
    window().headerBar().startStopButton().click();
    ASSERT_EQ(seteuid(0), 0);
    ASSERT_FALSE(model().isRunning());
    ASSERT_TRUE(model().startProblem().has_value());
    ASSERT_FALSE(window().noticeBanners().banners().empty());
    const NoticeBanner* banner = window().noticeBanners().banners().front();
    EXPECT_EQ(banner->text(), text(*model().startProblem()));
    EXPECT_EQ(banner->dismissButton(), nullptr);
}

TEST_F(RunningWindowTest, ADeviceAskedByAddressFillsTheWorkAreaAndEnablesItsControls) {
    test::DeviceFarm::Options options;
    options.objectsPerDevice = 6;
    test::DeviceFarm farm(options);
    Toolbar& toolbar = window().toolbar();
    toolbar.addressField().setFocus();
    QTest::keyClicks(&toolbar.addressField(), text(farm.whoIsEndpoint().description()));
    // An address alone does not enable Ask; it needs a running model too.
    EXPECT_FALSE(toolbar.askButton().isEnabled());
    window().headerBar().startStopButton().click();
    ASSERT_TRUE(model().isRunning()) << model().startProblem().value_or("");
    EXPECT_TRUE(toolbar.askButton().isEnabled());
    toolbar.askButton().click();
    // Events are processed until the selected device reports ready; the test fails if that never
    // happens.
    ASSERT_TRUE(uitest::runUntil([&] {
        const auto device = model().selectedDevice();
        return device.has_value() && device->status.isReady();
    }));
    EXPECT_TRUE(toolbar.refreshButton().isEnabled());
    EXPECT_TRUE(toolbar.alarmsButton().isEnabled());
    EXPECT_TRUE(toolbar.csvButton().isEnabled());
    EXPECT_TRUE(window().logBar().counters().text().startsWith("Devices 1 "));
    EXPECT_TRUE(window().logBar().saveButton().isEnabled());
    // Ctrl+R also stops a running model, and Refresh turns disabled again with it.
    QTest::keyClick(&window(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_FALSE(model().isRunning());
    EXPECT_FALSE(toolbar.refreshButton().isEnabled());
}

}  // namespace
}  // namespace delver::ui
