// A model on the lab network read to ready against one independent peer device, with stand-in
// dialogs, for the suites that work on a single device.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommunicationLog.h"
#include "app/DelverModel.h"
#include "app/ModelDialogs.h"
#include "app/SettingsStore.h"
#include "tests/app/support/ModelTestSupport.h"
#include "tests/netns/support/Lab.h"
#include "tests/netns/support/PeerDevice.h"

namespace delver::test {

// The windows' confirmations as a test answers them; every question is kept. Save panels are
// cancelled.
class AnsweringUi : public ModelDialogs {
  public:
    struct Question {
        std::string title;
        std::string text;
        std::string button;
    };

    bool reply = true;
    std::vector<Question> questions;

    bool confirm(const std::string& title, const std::string& text,
                 const std::string& confirmButton, const std::string&) override {
        questions.push_back({title, text, confirmButton});
        return reply;
    }
    std::optional<std::string> saveLocation(const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

class LabFixture : public testing::Test {
  protected:
    void SetUp() override {
        lab_ = netns::Lab::fromEnvironment();
        ASSERT_TRUE(lab_) << "run through scripts/netns-lab.sh run";
        model_ = std::make_unique<DelverModel>(SettingsStore(folder_.filePath("settings.ini")),
                                               DelverModel::Timings{});
        model_->setDialogs(&ui_);
        model_->setRefreshSeconds(0);
        model_->setShowTimestamps(false);
    }
    void TearDown() override { model_.reset(); }

    // Starts the model against a running peer and waits until it is read and selected.
    bool startAndRead(const netns::PeerDevice& peer) {
        model_->setAddressText(peer.endpoint().description());
        model_->start(true);
        if (!model_->isRunning()) {
            return false;
        }
        model_->discoverAtAddress();
        id_ = std::to_string(peer.instance()) + "@" + peer.endpoint().description();
        return runUntil([&] {
            const auto device = model_->selectedDevice();
            return device && device->id == id_ && device->status.isReady();
        });
    }

    // The row of this object of the peer; an empty row while it is not listed.
    ObjectEntry row(ObjectID object) const {
        for (const DeviceEntry& device : model_->devices()) {
            if (device.id != id_) {
                continue;
            }
            for (const ObjectEntry& entry : device.objects) {
                if (entry.id == object) {
                    return entry;
                }
            }
        }
        return ObjectEntry{};
    }

    // The peer's entry in the device list; nothing while it is not listed.
    std::optional<DeviceEntry> peerEntry() const {
        for (const DeviceEntry& device : model_->devices()) {
            if (device.id == id_) {
                return device;
            }
        }
        return std::nullopt;
    }

    std::string logText() const { return model_->output().plainText().toStdString(); }
    bool logHolds(const std::string& text) const {
        return runUntil([&] { return logText().find(text) != std::string::npos; });
    }

    QTemporaryDir folder_;
    std::optional<netns::Lab> lab_;
    std::unique_ptr<DelverModel> model_;
    AnsweringUi ui_;
    std::string id_;
};

}  // namespace delver::test
