// A running model with one simulated device and stand-in dialogs, for the management, trend,
// alarm and file tests.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ModelDialogs.h"
#include "tests/app/loopback/ModelFixture.h"
#include "tests/app/support/SimulatedDevice.h"
#include "tests/reader/support/WireBytes.h"

namespace delver::test {

// The windows' dialogs as a test scripts them: every question and save panel is recorded and
// answered with the prepared reply.
class ScriptedUi : public ModelDialogs {
  public:
    struct Question {
        std::string title;
        std::string text;
        std::string button;
        std::string cancelButton;
    };
    struct Panel {
        std::string proposedName;
        std::string extension;
    };

    bool confirmReply = true;
    // The path a save panel returns; nothing: the user cancels.
    std::optional<std::string> saveReply;
    // Run while a save panel is open (the model's state may change meanwhile).
    std::function<void()> whilePanelOpen;
    // Run while a confirmation is open, before it is answered.
    std::function<void()> whileQuestionOpen;

    std::vector<Question> questions;
    std::vector<Panel> panels;

    bool confirm(const std::string& title, const std::string& text,
                 const std::string& confirmButton, const std::string& cancelButton) override {
        questions.push_back({title, text, confirmButton, cancelButton});
        if (whileQuestionOpen) {
            whileQuestionOpen();
        }
        return confirmReply;
    }
    std::optional<std::string> saveLocation(const std::string& proposedName,
                                            const std::string& fileExtension) override {
        panels.push_back({proposedName, fileExtension});
        if (whilePanelOpen) {
            whilePanelOpen();
        }
        return saveReply;
    }
};

class ManagementFixture : public ModelFixture {
  protected:
    static constexpr std::uint32_t analogInput = 0;
    static constexpr std::uint32_t schedule = 17;
    static constexpr std::uint32_t trendLog = 20;

    // A device named `name` ("" leaves the name empty) that answers what the test scripts.
    static std::unique_ptr<SimulatedDevice> namedDevice(std::uint32_t instance,
                                                        const std::string& name) {
        return std::make_unique<SimulatedDevice>(
            instance, SimulatedDevice::Identity{name, "Delver Test", "Management Model"});
    }

    SimulatedDevice& makeDevice(std::uint32_t instance = 3000,
                                const std::string& name = "Boiler house") {
        device_ = namedDevice(instance, name);
        return *device_;
    }
    SimulatedDevice& device() { return *device_; }

    std::string deviceID() const { return idOf(*device_); }

    // An analog input with a name, a description, a real present value and status flags (the
    // bits in-alarm, fault, overridden, out-of-service as given, most significant first).
    void addInput(std::uint32_t instance, const std::string& name, float value,
                  std::uint8_t flags = 0) {
        const std::uint32_t object = wire::packed(analogInput, instance);
        device_->setProperty(object, 77, wire::applicationText(name));
        device_->setProperty(object, 28, wire::applicationText("Sensor " + name));
        device_->setProperty(object, 85, wire::applicationReal(value));
        device_->setProperty(object, 111, Bytes{0x82, 0x04, static_cast<std::uint8_t>(flags << 4)});
        device_->setProperty(object, 117, wire::applicationEnumerated(62));
    }

    // A model with the stand-in dialogs, started, with the device listed, read and selected.
    // `timeoutMs`: how long the model waits for each answer.
    bool startAndSelect(std::int64_t timeoutMs = 500) {
        makeModel();
        model().setTimeoutMs(timeoutMs);
        model().setDialogs(&ui_);
        model().setRefreshSeconds(0);
        model().start(true);
        if (!model().isRunning()) {
            return false;
        }
        if (!discover(*device_)) {
            return false;
        }
        const std::string id = deviceID();
        model().setSelectedDeviceID(id);
        return model().selectedDeviceID() == id;
    }

    ScriptedUi& ui() { return ui_; }

    void TearDown() override {
        ModelFixture::TearDown();
        device_.reset();
        ui_ = ScriptedUi{};
    }

  private:
    ScriptedUi ui_;
    std::unique_ptr<SimulatedDevice> device_;
};

}  // namespace delver::test
