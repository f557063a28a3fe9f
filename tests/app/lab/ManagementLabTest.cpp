// Switching the independent peer's communication off and on and restarting it, with its password.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "localization/L10nControl.h"
#include "localization/L10nDevices.h"
#include "tests/app/lab/LabFixture.h"
#include "tests/support/Watchdog.h"

namespace delver::test {
namespace {

constexpr int enable = 0;
constexpr int disable = 1;
constexpr int disableInitiation = 2;
constexpr int coldstart = 0;
constexpr int warmstart = 1;

class ManagementLabTest : public LabFixture {
  protected:
    // Starts a peer that wants this password, and reads it.
    bool startWithPasswordedPeer(std::uint32_t instance, const std::string& password) {
        netns::PeerOptions options;
        options.instance = instance;
        options.extraArguments = {"--password", password};
        peer_.emplace(*lab_, options);
        return startAndRead(*peer_);
    }

    // Reads the peer's objects again and waits until that has ended.
    std::optional<DeviceEntry::Status> readAgain() {
        model_->readDevice(id_);
        std::optional<DeviceEntry::Status> status;
        runUntil([&] {
            const auto entry = peerEntry();
            status = entry ? std::optional(entry->status) : std::nullopt;
            return status && !status->isReading();
        });
        return status;
    }

    std::optional<netns::PeerDevice> peer_;
};

TEST_F(ManagementLabTest, DisablingWithTheRightPasswordSilencesTheDeviceUntilItIsEnabled) {
    DELVER_REQUIRE_PEER();
    // The engine takes these at start: a silent device then fails after one short wait.
    model_->setTimeoutMs(test::watchdog(std::chrono::milliseconds(400)).count());
    model_->setRetries(0);
    model_->setShowRawFrames(true);
    // Not ASCII: both sides must take character set 0 as UTF-8 for the device to accept it.
    const std::string password = "S\u00E9same 3";
    ASSERT_TRUE(startWithPasswordedPeer(4811, password));
    const std::string name = "Peer Device 4811";
    model_->setPassword(password);

    model_->communicationControl(disable, id_);
    ASSERT_EQ(ui_.questions.size(), 1U);
    EXPECT_EQ(ui_.questions[0].title, L10n::Control::confirmDisableTitle(name));
    EXPECT_EQ(ui_.questions[0].text, L10n::Control::disableText(5));
    ASSERT_TRUE(logHolds("--- DeviceCommunicationControl disable \u00B7 " + name + " ---"));
    EXPECT_EQ(model_->problem(), std::nullopt);

    // The device answers nothing else now: reading it again ends without an answer.
    EXPECT_EQ(readAgain(), DeviceEntry::Status::failed(L10n::Devices::noAnswer()));

    // Enabling is not asked for, and the device answers again.
    model_->communicationControl(enable, id_);
    ASSERT_TRUE(logHolds("--- DeviceCommunicationControl enable \u00B7 " + name + " ---"));
    EXPECT_EQ(ui_.questions.size(), 1U);
    EXPECT_EQ(readAgain(), DeviceEntry::Status::ready());
    EXPECT_EQ(model_->problem(), std::nullopt);

    // The password went out twice, and the log shows it nowhere, as text or as bytes.
    const std::string log = logText();
    EXPECT_EQ(log.find(password), std::string::npos);
    EXPECT_EQ(log.find("53 C3 A9 73 61 6D 65"), std::string::npos);
    EXPECT_NE(log.find("**"), std::string::npos);
}

TEST_F(ManagementLabTest, AWrongOrMissingPasswordIsRefusedWithThePasswordText) {
    DELVER_REQUIRE_PEER();
    ASSERT_TRUE(startWithPasswordedPeer(4812, "Open Sesame"));
    const std::string name = "Peer Device 4812";
    const std::string refusal = L10n::Control::refused(name, L10n::Control::passwordWrong());
    struct Case {
        const char* password;
        bool restart;  // ReinitializeDevice, else DeviceCommunicationControl
        int choice;
    };
    const Case cases[] = {
        {"Open sesame", false, disableInitiation},
        {"", false, disable},
        {"open", true, warmstart},
        {"", true, coldstart},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.password) + (test.restart ? " restart" : " control"));
        model_->setProblem(std::nullopt);
        model_->setPassword(test.password);
        if (test.restart) {
            model_->reinitialize(test.choice, id_);
        } else {
            model_->communicationControl(test.choice, id_);
        }
        EXPECT_TRUE(runUntil([&] { return model_->problem() == refusal; }))
            << model_->problem().value_or("no problem");
    }
    EXPECT_EQ(ui_.questions.size(), 4U);
    EXPECT_EQ(logText().find("--- DeviceCommunicationControl"), std::string::npos);
    EXPECT_EQ(logText().find("--- ReinitializeDevice"), std::string::npos);

    // The right one restarts it and clears the banner the refusals left.
    model_->setPassword("Open Sesame");
    model_->reinitialize(warmstart, id_);
    ASSERT_TRUE(logHolds("--- ReinitializeDevice warmstart \u00B7 " + name + " ---"));
    EXPECT_EQ(ui_.questions.back().title, L10n::Control::confirmRestartTitle(name));
    EXPECT_EQ(model_->problem(), std::nullopt);
    // No refused disabling took hold.
    EXPECT_EQ(readAgain(), DeviceEntry::Status::ready());
}

}  // namespace
}  // namespace delver::test
