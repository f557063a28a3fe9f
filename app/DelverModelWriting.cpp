// Writing the typed value into the selected property, or releasing it, and reading it back.
#include <QPointer>

#include "app/DelverModel.h"
#include "app/DelverModelPrivate.h"
#include "app/QtCallbackExecutor.h"
#include "app/RowProperties.h"
#include "engine/DeviceReader.h"
#include "engine/ReaderTask.h"
#include "localization/L10nFailure.h"
#include "localization/L10nProperties.h"
#include "protocol/BACnetNames.h"
#include "protocol/ValueFormatter.h"

namespace delver {

bool hasValueText(const std::string& text) {
    return text.find_first_not_of(" \t") != std::string::npos;
}

void DelverModel::write(bool relinquish) {
    if (!canWrite() || !selectedObjectID_ || !selectedDeviceID_) {
        return;
    }
    ObjectID object = *selectedObjectID_;
    std::string deviceID = *selectedDeviceID_;
    auto reader = d_->readerFor(deviceID);
    auto row = selectedProperty();
    const DeviceEntry* device = findDevice(deviceID);
    if (!reader || !row || !device) {
        return;
    }

    std::optional<BACnetValue> value;
    if (relinquish) {
        value = BACnetValue::null();
    } else {
        std::optional<BACnetValue> current;
        if (!row->values.empty()) {
            current = row->values.front();
        }
        // The parser refuses texts of another kind and numbers the property cannot hold,
        // infinities and NaN among them, and a blank text for every type but a character string.
        value = ValueFormatter::parse(writeText_, current, object.type());
        if (!value) {
            setErrorMessage(L10n::Properties::valueDoesNotFit());
            return;
        }
    }
    std::optional<std::uint8_t> priority;
    if (persisted_.writePriority >= 1 && persisted_.writePriority <= 16) {
        priority = static_cast<std::uint8_t>(persisted_.writePriority);
    }
    PropertyID property = row->id;
    std::string target = BACnetNames::shortText(object) + " " + BACnetNames::propertyName(property);
    std::string detail = ValueFormatter::propertyText(*value, property, object.type());
    if (priority) {
        detail += " @" + std::to_string(*priority);
    }

    // The outcome is reported in the run it was asked in, even once the device is read again or
    // the user has moved on. The field it was typed in is another object's once that is selected,
    // and the user's again once they type in it.
    const ModelTicket forRun = d_->ticket();
    ModelTicket forField = d_->ticket(deviceID, object);
    if (!relinquish) {
        forField.fieldText = writeText_;
    }
    // A failure that arrives once another device is selected says whose object it was.
    const ModelTicket forText = d_->selecting(deviceID);
    const std::string deviceName = displayName(*device);
    const Private::ProblemSource source = Private::WrittenProperty{{deviceID, object}, property};
    QPointer<DelverModel> model(this);
    std::function<void(ReaderOutcome<std::monostate>)> done =
        [model, forRun, forField, forText, object, deviceID, deviceName, source, target, detail,
         relinquish](const ReaderOutcome<std::monostate>& outcome) {
            auto* self = Private::wanting(model, forRun);
            if (!self) {
                return;
            }
            if (outcome.value()) {
                self->logWrite(target, detail);
                self->d_->clearProblemOf(source);
                if (!relinquish && self->d_->wants(forField)) {
                    self->setWriteText({});
                }
                // Whatever object is selected now; the written one's row is read back below.
                self->loadProperties(true);
                self->rereadObject(object, deviceID);
            } else if (const RequestFailure* failure = outcome.failure()) {
                self->countTimeout(*failure);
                self->setProblem(L10n::Failure::writeFailed(
                    self->d_->failureSubject(target, forText, deviceName),
                    L10n::Failure::requestFailureText(*failure)));
                self->d_->raisedBy(source);
            }
        };
    std::vector<BACnetValue> values{std::move(*value)};
    auto operation = reader->writeProperty(object, PropertyReference{property, std::nullopt},
                                           std::move(values), priority);
    startReaderTask(*reader, std::move(operation), d_->callbacks, std::move(done));
}

void DelverModel::logWrite(const std::string& target, const std::string& detail) {
    appendLogLine(LogSegment{LogSegment::Kind::text, "\u270E " + target + " = " + detail});
}

void DelverModel::rereadObject(ObjectID object, const std::string& deviceID) {
    auto reader = d_->readerFor(deviceID);
    if (!reader) {
        return;
    }
    // A failed read-back is silent: the row keeps what it showed.
    d_->readRowsQuietly(reader, deviceID, {{object, rowProperties(object.type())}});
}

void DelverModel::Private::readRowsQuietly(const std::shared_ptr<DeviceReader>& reader,
                                           const std::string& id,
                                           std::vector<ReadAccessSpec> accesses) {
    QPointer<DelverModel> model(&owner);
    // Once the device is read again, the new read owns its rows.
    const ModelTicket ticket = this->ticket(id);
    std::function<void(ReaderOutcome<std::vector<ReadAccessResult>>)> done =
        [model, id, ticket](const ReaderOutcome<std::vector<ReadAccessResult>>& outcome) {
            auto* self = wanting(model, ticket);
            const auto* results = outcome.value();
            if (self && results) {
                self->applyRows(id, *results);
            }
        };
    auto operation = reader->readPropertyMultiple(std::move(accesses));
    startReaderTask(*reader, std::move(operation), callbacks, std::move(done));
}

}  // namespace delver
