// The property pane: the selected object's properties as ordered rows, and which may be written.
// written.
#include <QPointer>
#include <algorithm>
#include <array>
#include <unordered_set>

#include "app/DelverModel.h"
#include "app/DelverModelPrivate.h"
#include "app/QtCallbackExecutor.h"
#include "engine/DeviceReader.h"
#include "engine/ReaderTask.h"
#include "localization/L10nFailure.h"
#include "protocol/BACnetNames.h"
#include "protocol/ValueFormatter.h"

namespace delver {

namespace {

// The properties that lead the pane, in this order; all others follow by name.
constexpr std::array<std::uint32_t, 7> leadingProperties{77, 79, 75, 85, 117, 111, 28};

std::size_t rankOf(PropertyID property) {
    auto found = std::find(leadingProperties.begin(), leadingProperties.end(), property.rawValue());
    return static_cast<std::size_t>(found - leadingProperties.begin());
}

// The texts of the first state-text result; none when it failed or there is none.
std::vector<std::string> stateTexts(const std::vector<PropertyResult>& results) {
    auto stateText = std::find_if(results.begin(), results.end(), [](const PropertyResult& r) {
        return r.reference.property == PropertyID::stateText;
    });
    std::vector<std::string> texts;
    if (stateText == results.end() || !stateText->values()) {
        return texts;
    }
    for (const BACnetValue& value : *stateText->values()) {
        const std::string* text = value.asCharacterString();
        texts.push_back(text ? *text : std::string());
    }
    return texts;
}

PropertyRow rowOf(const PropertyResult& result, ObjectType type,
                  const std::vector<std::string>& states) {
    PropertyID property = result.reference.property;
    const auto* values = result.values();
    if (!values) {
        return PropertyRow{
            property, L10n::Failure::requestFailureText(*result.outcome.asFailure()), {}, true};
    }
    std::string text = ValueFormatter::listText(*values, property, type);
    if (property == PropertyID::presentValue && !values->empty()) {
        // A multi-state value's number with the name the object gives it.
        if (auto number = values->front().asUnsigned();
            number && *number >= 1 && *number <= states.size() && !states[*number - 1].empty()) {
            text += " \u00B7 " + states[*number - 1];
        }
    }
    return PropertyRow{property, std::move(text), *values, false};
}

}  // namespace

std::vector<PropertyRow> DelverModel::propertyRows(const std::vector<PropertyResult>& results,
                                                   ObjectType type) {
    std::vector<std::string> states = stateTexts(results);
    std::vector<PropertyRow> rows;
    rows.reserve(results.size());
    for (const PropertyResult& result : results) {
        if (!result.reference.arrayIndex) {
            rows.push_back(rowOf(result, type, states));
        }
    }
    std::stable_sort(rows.begin(), rows.end(), propertyRowPrecedes);
    std::unordered_set<std::uint32_t> seen;
    std::erase_if(rows,
                  [&](const PropertyRow& row) { return !seen.insert(row.id.rawValue()).second; });
    return rows;
}

bool DelverModel::propertyRowPrecedes(const PropertyRow& a, const PropertyRow& b) {
    std::size_t rankA = rankOf(a.id);
    std::size_t rankB = rankOf(b.id);
    if (rankA != rankB) {
        return rankA < rankB;
    }
    if (rankA < leadingProperties.size()) {
        return false;
    }
    return BACnetNames::propertyName(a.id) < BACnetNames::propertyName(b.id);
}

bool DelverModel::isWritableRow(const PropertyRow& row) {
    return !row.failed && row.values.size() <= 1 && !row.id.isList();
}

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
