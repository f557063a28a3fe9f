// Device management: switching a device's communication off and on, and restarting it.
#include <QPointer>
#include <memory>

#include "app/DelverModel.h"
#include "app/DelverModelPrivate.h"
#include "app/ModelDialogs.h"
#include "engine/ReaderTask.h"
#include "localization/L10nControl.h"
#include "localization/L10nDevices.h"
#include "localization/L10nFailure.h"
#include "protocol/DeviceCommunicationControl.h"
#include "protocol/OneLineText.h"

namespace delver {

namespace {

// Disabling always lasts this long; the device then enables itself.
constexpr std::uint16_t disableMinutes = 5;

// A menu's choice as a protocol value; a negative one matches no value.
std::uint32_t rawChoice(int choice) {
    return choice < 0 ? ~0U : static_cast<std::uint32_t>(choice);
}

bool isPasswordFailure(const RequestFailure& failure) {
    const auto* error = std::get_if<RequestFailure::Error>(&failure.storage());
    return error && *error == RequestFailure::Error{4, 26};
}

}  // namespace

std::string DelverModel::displayName(const DeviceEntry& entry) {
    return entry.name.empty() ? L10n::Devices::defaultName(entry.device.instance)
                              : OneLineText::shortened(entry.name, nameInTextCharacters);
}

std::optional<std::string> DelverModel::devicePassword() const {
    return password_.empty() ? std::nullopt : std::optional<std::string>(password_);
}

bool DelverModel::confirm(const std::string& title, const std::string& text,
                          const std::string& action) {
    return dialogs_ && dialogs_->confirm(title, text, action, L10n::Control::cancelButton());
}

std::optional<DelverModel::Private::ManagedDevice> DelverModel::Private::managedDevice(
    const std::string& deviceID) const {
    const DeviceEntry* entry = owner.isRunning() ? owner.findDevice(deviceID) : nullptr;
    auto reader = entry ? readerFor(deviceID) : nullptr;
    if (!reader) {
        return std::nullopt;
    }
    return ManagedDevice{std::move(reader), displayName(*entry)};
}

std::shared_ptr<DeviceReader> DelverModel::Private::confirmedReader(const std::string& deviceID,
                                                                    const std::string& title,
                                                                    const std::string& text,
                                                                    const std::string& action) {
    const ModelTicket asked = ticket();
    if (!owner.confirm(title, text, action)) {
        return nullptr;
    }
    // A device of an earlier run is not the one the user confirmed for.
    if (!wants(asked)) {
        return nullptr;
    }
    auto device = managedDevice(deviceID);
    return device ? std::move(device->reader) : nullptr;
}

void DelverModel::communicationControl(int mode, const std::string& deviceID) {
    const auto chosen = DeviceCommunicationControl::Mode::fromRawValue(rawChoice(mode));
    auto device = chosen ? d_->managedDevice(deviceID) : std::nullopt;
    if (!device) {
        return;
    }
    const std::string& name = device->name;
    auto reader = device->reader;
    const bool enabling = *chosen == DeviceCommunicationControl::Mode::enable;
    if (!enabling) {
        const std::string text = *chosen == DeviceCommunicationControl::Mode::disable
                                     ? L10n::Control::disableText(disableMinutes)
                                     : L10n::Control::disableInitiationText(disableMinutes);
        reader = d_->confirmedReader(deviceID, L10n::Control::confirmDisableTitle(name), text,
                                     L10n::Control::disableButton());
        if (!reader) {
            return;
        }
    }
    auto request = std::make_shared<const DeviceCommunicationControl>(DeviceCommunicationControl{
        *chosen, enabling ? std::nullopt : std::optional<std::uint16_t>(disableMinutes),
        devicePassword()});
    auto operation = reader->deviceCommunicationControl(*request);
    d_->runManagement(reader, std::move(operation), request, deviceID, "DeviceCommunicationControl",
                      chosen->name(), name);
}

void DelverModel::reinitialize(int state, const std::string& deviceID) {
    const auto chosen = ReinitializeDevice::State::fromRawValue(rawChoice(state));
    const auto device = chosen ? d_->managedDevice(deviceID) : std::nullopt;
    if (!device) {
        return;
    }
    const std::string& name = device->name;
    // A warm start disturbs the building as much as a cold one: both are confirmed.
    const auto reader =
        d_->confirmedReader(deviceID, L10n::Control::confirmRestartTitle(name),
                            L10n::Control::restartText(), L10n::Control::restartButton());
    if (!reader) {
        return;
    }
    auto request =
        std::make_shared<const ReinitializeDevice>(ReinitializeDevice{*chosen, devicePassword()});
    auto operation = reader->reinitializeDevice(*request);
    d_->runManagement(reader, std::move(operation), request, deviceID, "ReinitializeDevice",
                      chosen->name(), name);
}

void DelverModel::Private::runManagement(const std::shared_ptr<DeviceReader>& reader,
                                         asio::awaitable<void> operation,
                                         std::shared_ptr<const void> request,
                                         const std::string& deviceID, std::string service,
                                         std::string_view choice, std::string deviceName) {
    QPointer<DelverModel> model(&owner);
    // Reported in the run it was asked in, whatever the selection.
    const ModelTicket asked = ticket();
    std::string logText = service + " " + std::string(choice);
    // Enabling after a refused disabling, or a warm start after a refused cold one, answers the
    // same refusal; another service or device does not.
    ProblemSource source = ManagementService{deviceID, std::move(service)};
    // The request stays alive until the operation has ended, however the reader holds it.
    std::function<void(ReaderOutcome<std::monostate>)> done =
        [model, asked, request = std::move(request), logText = std::move(logText),
         source = std::move(source),
         deviceName = std::move(deviceName)](const ReaderOutcome<std::monostate>& outcome) {
            auto* self = wanting(model, asked);
            if (!self) {
                return;
            }
            if (outcome.value()) {
                self->logSystem(L10n::Control::joined(logText, deviceName));
                self->d_->clearProblemOf(source);
            } else if (const RequestFailure* failure = outcome.failure()) {
                self->reportRefusal(deviceName, *failure);
                self->d_->raisedBy(source);
            }
        };
    // Neither stored nor cancellable: Stop ends the request as not running, which is reported.
    startReaderTask(*reader, std::move(operation), callbacks, std::move(done));
}

void DelverModel::reportRefusal(const std::string& deviceName, const RequestFailure& failure) {
    countTimeout(failure);
    const std::string reason = isPasswordFailure(failure)
                                   ? L10n::Control::passwordWrong()
                                   : L10n::Failure::requestFailureText(failure);
    setProblem(L10n::Control::refused(deviceName, reason));
}

}  // namespace delver
