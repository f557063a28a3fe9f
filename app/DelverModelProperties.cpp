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

void DelverModel::loadProperties(bool silently) {
    if (d_->propertyTask) {
        d_->propertyTask->cancel();
        d_->propertyTask.reset();
    }
    std::shared_ptr<DeviceReader> reader =
        selectedDeviceID_ ? d_->readerFor(*selectedDeviceID_) : nullptr;
    if (!selectedObjectID_ || !reader || !isRunning()) {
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
    ObjectID object = *selectedObjectID_;
    std::string deviceID = *selectedDeviceID_;
    ModelTask task;
    QPointer<DelverModel> model(this);
    std::function<void(ReaderOutcome<std::vector<PropertyResult>>)> done =
        [model, task, object, deviceID,
         silently](const ReaderOutcome<std::vector<PropertyResult>>& outcome) {
            auto* self = alive(model);
            // The load has ended: a refresh may start the next one.
            if (self && self->d_->propertyTask == task) {
                self->d_->propertyTask.reset();
            }
            if (task.isCancelled() || !self || self->selectedObjectID_ != object) {
                return;
            }
            if (const auto* results = outcome.value()) {
                self->buildPropertyRows(*results, object);
            } else if (const RequestFailure* failure = outcome.failure()) {
                self->setPropertiesLoading(false);
                if (!silently) {
                    self->reportReadFailure(deviceID, *failure, true);
                }
            }
        };
    auto operation = reader->readAllProperties(object);
    task.setCurrent(startReaderTask(*reader, std::move(operation), d_->callbacks, std::move(done)));
    d_->propertyTask = task;
}

void DelverModel::buildPropertyRows(const std::vector<PropertyResult>& results, ObjectID object) {
    setProperties(propertyRows(results, object.type()));
    setPropertiesLoading(false);
    if (selectedProperty()) {
        return;
    }
    bool hasPresentValue =
        std::any_of(properties_.begin(), properties_.end(),
                    [](const PropertyRow& row) { return row.id == PropertyID::presentValue; });
    setSelectedPropertyID(hasPresentValue ? std::optional<PropertyID>(PropertyID::presentValue)
                                          : std::nullopt);
}

}  // namespace delver
