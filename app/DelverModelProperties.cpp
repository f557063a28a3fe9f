// The property pane: loading the selected object's properties, and whether its row may be written.
#include <QPointer>
#include <algorithm>

#include "app/DelverModel.h"
#include "app/DelverModelPrivate.h"
#include "app/PropertyRows.h"
#include "app/QtCallbackExecutor.h"
#include "engine/DeviceReader.h"
#include "engine/ReaderTask.h"

namespace delver {

bool DelverModel::canWrite() const {
    if (!isRunning() || !selectedObjectID_) {
        return false;
    }
    auto row = selectedProperty();
    return row && isWritableRow(*row);
}

// A load of this call replaces any earlier one, so only one pane load runs at a time. A silent
// load (a refresh) leaves the rows, selection and write text as they are until its answer rebuilds
// them, and shows no loading state.
void DelverModel::loadProperties(bool silently) {
    if (d_->propertyTask) {
        d_->propertyTask->cancel();
        d_->propertyTask.reset();
    }
    std::shared_ptr<DeviceReader> reader =
        selectedDeviceID_ ? d_->readerFor(*selectedDeviceID_) : nullptr;
    if (!selectedObjectID_ || !reader || !isRunning()) {
        // A silent load that cannot run keeps its stale rows only while an object is still
        // selected; with no object selected the pane is emptied either way.
        if (!silently || !selectedObjectID_) {
            setProperties({});
        }
        setPropertiesLoading(false);
        return;
    }
    if (!silently) {
        setProperties({});
        setSelectedPropertyID(std::nullopt);
        setWriteText({});
        setPropertiesLoading(true);
    }
    const ObjectID object = *selectedObjectID_;
    const std::string deviceID = *selectedDeviceID_;
    // This ticket serves the selection of this device and object, so its answer is dropped once
    // the user selects something else.
    const ModelTicket ticket = d_->ticket(deviceID, object);
    QPointer<DelverModel> model(this);
    std::function<void(ReaderOutcome<std::vector<PropertyResult>>)> done =
        [model, ticket, object, deviceID,
         silently](const ReaderOutcome<std::vector<PropertyResult>>& outcome) {
            // The load has ended: a refresh may start the next one.
            if (auto* self = alive(model); self && self->d_->propertyTask == ticket.task) {
                self->d_->propertyTask.reset();
            }
            // The slot is freed before the wanting check, so a dropped answer still lets the next
            // refresh start a load; comparing with this ticket's task leaves a newer load's slot
            // alone.
            auto* self = DelverModel::Private::wanting(model, ticket);
            if (!self) {
                return;
            }
            if (const auto* results = outcome.value()) {
                self->buildPropertyRows(*results, object);
            } else if (const RequestFailure* failure = outcome.failure()) {
                self->setPropertiesLoading(false);
                // A failed silent load reports nothing, and a reported one passes true, so the
                // device's status is kept while the banner shows the failure.
                if (!silently) {
                    self->reportReadFailure(deviceID, *failure, true);
                }
            }
        };
    auto operation = reader->readAllProperties(object);
    ticket.task.setCurrent(
        startReaderTask(*reader, std::move(operation), d_->callbacks, std::move(done)));
    d_->propertyTask = ticket.task;
}

// A property row that is still selected and still present among the new rows stays selected.
// Otherwise the present value is selected when the object shows one, and nothing is selected when
// it does not.
void DelverModel::buildPropertyRows(const std::vector<PropertyResult>& results, ObjectID object) {
    setProperties(propertyRows(results, object.type()));
    setPropertiesLoading(false);
    if (selectedProperty()) {
        return;
    }
    const bool showsPresentValue =
        std::any_of(properties_.begin(), properties_.end(),
                    [](const PropertyRow& row) { return row.id == PropertyID::presentValue; });
    setSelectedPropertyID(showsPresentValue ? std::optional<PropertyID>(PropertyID::presentValue)
                                            : std::nullopt);
}

}  // namespace delver
