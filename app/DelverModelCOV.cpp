// Change-of-value subscriptions: subscribing, renewing, cancelling and applying notifications.
#include <QPointer>
#include <algorithm>
#include <iterator>

#include "app/DelverModel.h"
#include "app/DelverModelPrivate.h"
#include "app/PropertyRows.h"
#include "app/QtCallbackExecutor.h"
#include "engine/DeviceReader.h"
#include "engine/ReaderTask.h"
#include "localization/L10nCOV.h"
#include "localization/L10nFailure.h"
#include "protocol/BACnetNames.h"

namespace delver {

namespace {

// Seconds a subscription lasts; the renewal timer subscribes again well before it runs out.
constexpr std::uint32_t subscriptionLifetime = 300;

}  // namespace

bool DelverModel::isSubscribed(ObjectID object) const {
    const DeviceEntry* device = selectedDeviceID_ ? findDevice(*selectedDeviceID_) : nullptr;
    if (!device) {
        return false;
    }
    auto row = std::find_if(device->objects.begin(), device->objects.end(),
                            [&](const ObjectEntry& entry) { return entry.id == object; });
    return row != device->objects.end() && row->cov;
}

void DelverModel::setSubscription(bool subscribe, ObjectID object, const std::string& deviceID) {
    if (!d_->readerFor(deviceID)) {
        return;
    }
    if (!subscribe) {
        // Subscriptions still awaiting their answer must not mark the object again.
        if (auto pending = d_->subscriptionTasks.find(ObjectKey{deviceID, object});
            pending != d_->subscriptionTasks.end()) {
            pending->second.cancel();
            d_->subscriptionTasks.erase(pending);
        }
        setCOVFlag(deviceID, object, false);
    }
    runSubscription(subscribe, object, deviceID);
}

void DelverModel::renewSubscriptions() {
    if (!isRunning()) {
        return;
    }
    std::vector<ObjectKey> flagged;
    for (const DeviceEntry& device : devices_) {
        for (const ObjectEntry& object : device.objects) {
            if (object.cov) {
                flagged.push_back(ObjectKey{device.id, object.id});
            }
        }
        // A device being read again has no rows yet; its subscriptions still need renewing.
        if (auto carried = carriedCOV_.find(device.id); carried != carriedCOV_.end()) {
            for (ObjectID object : carried->second) {
                flagged.push_back(ObjectKey{device.id, object});
            }
        }
    }
    for (const ObjectKey& key : flagged) {
        if (d_->readerFor(key.device)) {
            runSubscription(true, key.object, key.device);
        }
    }
}

void DelverModel::runSubscription(bool subscribe, ObjectID object, const std::string& deviceID) {
    auto reader = d_->readerFor(deviceID);
    const DeviceEntry* device = findDevice(deviceID);
    if (!reader || !device) {
        return;
    }
    ObjectKey key{deviceID, object};
    // A failure that arrives once another device is selected says whose object it was.
    const ModelTicket forText = d_->selecting(deviceID);
    std::string deviceName = displayName(*device);
    // A subscription serves the object whatever the selection, and outlives a read again of the
    // device; a cancellation of the object withdraws it.
    ModelTicket ticket = d_->ticket();
    if (subscribe) {
        ticket.task = d_->subscriptionTasks.try_emplace(key).first->second;
    }

    QPointer<DelverModel> model(this);
    std::function<void(ReaderOutcome<std::monostate>)> done =
        [model, key, forText, deviceName, subscribe,
         ticket](const ReaderOutcome<std::monostate>& outcome) {
            auto* self = alive(model);
            if (!self || !subscribe) {
                return;
            }
            const bool wanted = self->d_->wants(ticket);
            if (outcome.value()) {
                if (wanted) {
                    self->setCOVFlag(key.device, key.object, true);
                }
                return;
            }
            const RequestFailure* failure = outcome.failure();
            if (!failure || failure->kind() == RequestFailure::Kind::notRunning) {
                return;
            }
            self->countTimeout(*failure);
            // The user has cancelled this object since: the failure no longer concerns them.
            if (!wanted) {
                return;
            }
            self->setCOVFlag(key.device, key.object, false);
            self->setProblem(L10n::COV::subscribeFailed(
                self->d_->failureSubject(BACnetNames::shortText(key.object), forText, deviceName),
                L10n::Failure::requestFailureText(*failure)));
        };
    std::optional<std::uint32_t> lifetime;
    if (subscribe) {
        lifetime = subscriptionLifetime;
    }
    auto operation = reader->subscribeCOV(object, covProcessID_, lifetime);
    startReaderTask(*reader, std::move(operation), d_->callbacks, std::move(done));
}

void DelverModel::handleChangeOfValue(const COVNotification& notification,
                                      const DeviceAddress& from) {
    if (notification.processID != covProcessID_) {
        return;
    }
    // The endpoint alone: a routed sender's network part is not compared. The list is sorted by
    // instance, so only the entries of the sender's instance are looked at.
    const auto [first, last] = devices_.rowsOfInstance(notification.device.instance());
    const auto entry = std::find_if(
        devices_.begin() + static_cast<std::ptrdiff_t>(first),
        devices_.begin() + static_cast<std::ptrdiff_t>(last), [&](const DeviceEntry& device) {
            const IPEndpoint& endpoint = device.device.address.endpoint;
            return endpoint.address == from.endpoint.address && endpoint.port == from.endpoint.port;
        });
    if (entry == devices_.begin() + static_cast<std::ptrdiff_t>(last)) {
        return;
    }
    std::string id = entry->id;
    // An element of an array (a priority, say) is not the object's value: only whole properties
    // reach the row.
    std::vector<PropertyResult> whole;
    std::copy_if(notification.values.begin(), notification.values.end(), std::back_inserter(whole),
                 [](const PropertyResult& result) { return !result.reference.arrayIndex; });
    std::vector<ReadAccessResult> results{{notification.object, std::move(whole)}};
    applyRows(id, results);
    if (selectedDeviceID_ == id && selectedObjectID_ == notification.object) {
        setProperties(notifiedRows(properties_, notification));
    }
}

}  // namespace delver
