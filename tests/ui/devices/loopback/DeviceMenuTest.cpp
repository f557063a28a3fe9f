// The device card's management menu against a simulated device: what asks first, what is sent.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <memory>

#include "app/ModelDialogs.h"
#include "localization/L10nControl.h"
#include "tests/app/loopback/LiveFixture.h"
#include "tests/ui/support/UiTestSupport.h"
#include "ui/devices/DeviceList.h"
#include "ui/devices/DeviceListView.h"

namespace delver::test {
namespace {

using namespace std::chrono_literals;

using Service = SimulatedDevice;

// The confirmation dialog as the test answers it; every question is kept.
class AnsweringUi : public ModelDialogs {
  public:
    // The same answer is given to every confirmation until the test changes it.
    bool reply = false;
    std::vector<std::string> titles;
    // Only the title is kept; the test tells the questions apart by it.
    bool confirm(const std::string& title, const std::string&, const std::string&,
                 const std::string&) override {
        titles.push_back(title);
        return reply;
    }
    // Any request for a place to save is declined.
    std::optional<std::string> saveLocation(const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

class DeviceMenuTest : public LiveFixture {
  protected:
    void SetUp() override {
        device_ = &makeDevice(4321);
        addAnalog(*device_, analogInput, 1, 20.0F);
        makeModel();
        // The dialogs are installed before the run starts, so every confirmation the menu asks for
        // goes to `ui_`.
        model().setDialogs(&ui_);
        ASSERT_TRUE(startWith({device_}));
        model().setSelectedDeviceID(idOf(*device_));
        list_ = std::make_unique<ui::DeviceList>(model());
    }
    void TearDown() override {
        // The list is built on the model, so it is destroyed before the dialogs are detached and
        // the fixture tears down.
        list_.reset();
        model().setDialogs(nullptr);
        LiveFixture::TearDown();
    }
    QAction* item(const char* name) {
        // The menu acts on the selected card's device.
        EXPECT_EQ(model().selectedDeviceID(), idOf(*device_));
        // Actions are found by object name; a name with no matching action gives null.
        return list_->view().managementMenu().findChild<QAction*>(QString::fromLatin1(name));
    }

    AnsweringUi ui_;
    SimulatedDevice* device_ = nullptr;
    std::unique_ptr<ui::DeviceList> list_;
};

TEST_F(DeviceMenuTest, EnableIsSentAtOnceTheOthersAskFirst) {
    // Enabling communication asks nothing and its request reaches the device.
    item("enableCommunication")->trigger();
    EXPECT_TRUE(ui_.titles.empty());
    ASSERT_TRUE(runUntil(
        [&] { return device_->requestsOf(Service::deviceCommunicationControl).size() == 1; }));

    struct Case {
        const char* item;
        std::uint8_t service;
        std::string title;
    };
    // The card's name is part of each expected confirmation title, so an empty name would hide a
    // wrong title.
    const std::string name = entry(idOf(*device_))->name;
    ASSERT_FALSE(name.empty());
    // Both disabling items send device communication control under the disable title, and both
    // restarts send reinitialize device under the restart title.
    for (const Case& c : {Case{"disableCommunication", Service::deviceCommunicationControl,
                               L10n::Control::confirmDisableTitle(name)},
                          Case{"disableInitiation", Service::deviceCommunicationControl,
                               L10n::Control::confirmDisableTitle(name)},
                          Case{"restartWarm", Service::reinitializeDevice,
                               L10n::Control::confirmRestartTitle(name)},
                          Case{"restartCold", Service::reinitializeDevice,
                               L10n::Control::confirmRestartTitle(name)}}) {
        ui_.titles.clear();
        ui_.reply = false;
        // Requests are counted before each item, because earlier cases leave their own requests on
        // the device.
        const std::size_t before = device_->requestsOf(c.service).size();
        item(c.item)->trigger();
        ASSERT_EQ(ui_.titles.size(), 1U) << c.item;
        EXPECT_EQ(ui_.titles.front(), c.title) << c.item;
        // A refused confirmation is given time for any request to arrive, so its absence means
        // something.
        uitest::runFor(100ms);
        // Answering no must send nothing.
        EXPECT_EQ(device_->requestsOf(c.service).size(), before) << c.item << " refused";
        ui_.reply = true;
        // Asked again and answered yes, exactly one more request of that service must arrive.
        item(c.item)->trigger();
        EXPECT_TRUE(runUntil([&] { return device_->requestsOf(c.service).size() == before + 1; }))
            << c.item << " confirmed";
    }
}

}  // namespace
}  // namespace delver::test
