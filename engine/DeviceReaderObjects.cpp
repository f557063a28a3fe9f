// Reading what cannot be named in advance: a device's object list and all properties of an
// object.

#include <algorithm>
#include <array>
#include <optional>

#include "engine/BuiltInPropertyLists.h"
#include "engine/Cancellation.h"
#include "engine/DeviceReader.h"
#include "engine/DeviceRefusal.h"
#include "engine/EngineRequests.h"

namespace delver {

namespace {

// Identifier, name and type: readAllPropertiesHere asks for these ahead of whatever the object's
// property list names.
constexpr std::array<PropertyID, 3> alwaysPresent{PropertyID::objectIdentifier,
                                                  PropertyID::objectName, PropertyID::objectType};

// The object identifier a result holds first, when it holds one.
std::optional<ObjectID> firstObjectID(const PropertyResult& result) {
    // A failed result has no values. Whether the first value yields an identifier is up to
    // asObjectID.
    const auto* values = result.values();
    if (!values || values->empty()) {
        return std::nullopt;
    }
    return values->front().asObjectID();
}

// Takes the results of the first object in an answer; an empty answer gives no results instead of
// failing.
std::vector<PropertyResult> resultsOfFirstObject(std::vector<ReadAccessResult> answer) {
    if (answer.empty()) {
        return {};
    }
    return std::move(answer.front().results);
}

}  // namespace

// First asks for the whole list in one ReadProperty. Only a failure because the answer is too long
// leads to reading the length and then the elements in chunks; any other failure is rethrown.
asio::awaitable<std::vector<ObjectID>> DeviceReader::readObjectListHere(Self self,
                                                                        Progress progress) {
    const ObjectID device = self->deviceObject();
    // Named, never braced inside a co_await (see DeviceReader.h).
    const PropertyReference wholeList{PropertyID::objectList, std::nullopt};
    // Array index 0 of the object list reads its length.
    const PropertyReference listLength{PropertyID::objectList, 0};
    try {
        const auto values = co_await EngineRequests::readProperty(self->engine_, device, wholeList,
                                                                  self->address());
        std::vector<ObjectID> objects;
        objects.reserve(values.size());
        for (const auto& value : values) {
            // Values that are not object identifiers are skipped.
            if (const auto object = value.asObjectID()) {
                objects.push_back(*object);
            }
        }
        co_return objects;
    } catch (const RequestFailure& failure) {
        // Only a list too long for one answer is read element by element.
        if (!failure.isTooLong()) {
            throw;
        }
    }

    const auto lengthValues =
        co_await EngineRequests::readProperty(self->engine_, device, listLength, self->address());
    // A missing length, or one that is not unsigned, becomes nullopt and is treated as malformed,
    // like a length above maxObjectListLength.
    const auto length = lengthValues.empty() ? std::nullopt : lengthValues.front().asUnsigned();
    if (!length || *length > maxObjectListLength) {
        throw RequestFailure::malformed();
    }
    // This cannot narrow, since the length is at most 100,000 here.
    const auto total = static_cast<std::uint32_t>(*length);

    std::vector<ObjectID> objects;
    objects.reserve(total);
    // Indexes count from 1. With a total of 120 the chunks are 1–50, 51–100 and 101–120, and
    // progress reports 50, 100 and 120 of 120.
    for (std::uint32_t first = 1; first <= total; first += objectListChunk) {
        throwIfCancelled(co_await asio::this_coro::cancellation_state);
        const std::uint32_t last = std::min(total, first + objectListChunk - 1);
        std::vector<ReadAccessSpec> accesses(1, ReadAccessSpec{device, {}});
        for (std::uint32_t index = first; index <= last; ++index) {
            accesses.front().properties.push_back({PropertyID::objectList, index});
        }
        // readBatches may split the chunk, shrink it or read it singly. Elements the device
        // refuses come back as failed results, and firstObjectID drops them.
        const auto answer = co_await readBatches(self, std::move(accesses));
        for (const auto& object : answer) {
            for (const auto& result : object.results) {
                if (const auto element = firstObjectID(result)) {
                    objects.push_back(*element);
                }
            }
        }
        if (progress) {
            progress(static_cast<int>(last), static_cast<int>(total));
        }
    }
    co_return objects;
}

// Tries three sources in turn, each tried only when the one before gave nothing: property all,
// then the property list, then the built-in list for the type.
asio::awaitable<std::vector<PropertyResult>> DeviceReader::readAllPropertiesHere(Self self,
                                                                                 ObjectID object) {
    // 1. Property all, as one request.
    if (self->supportsMultiple_) {
        // Step 1 is tried only while the reader still believes ReadPropertyMultiple works.
        std::optional<RequestFailure> failure;
        try {
            std::vector<ReadAccessSpec> accesses(1, ReadAccessSpec{object, {}});
            accesses.front().properties.push_back({PropertyID::all, std::nullopt});
            auto answer = co_await EngineRequests::readPropertyMultiple(
                self->engine_, std::move(accesses), self->address());
            auto results = resultsOfFirstObject(std::move(answer));
            // An answer that holds no value at all counts as no answer, and the code falls through
            // to step 2.
            const bool anyValue = std::any_of(results.begin(), results.end(),
                                              [](const auto& r) { return r.values() != nullptr; });
            if (anyValue) {
                co_return results;
            }
        } catch (const RequestFailure& caught) {
            failure = caught;
        }
        // A failure on the way to the device ends the operation. A refusal falls through to step
        // 2, and an unsupported service also stops later batches from using ReadPropertyMultiple.
        if (failure) {
            if (!isDeviceRefusal(*failure)) {
                throw *failure;
            }
            if (failure->isServiceUnsupported()) {
                self->supportsMultiple_ = false;
            }
        }
    }

    // 2. The object's own property list.
    std::optional<std::vector<BACnetValue>> propertyList;
    const PropertyReference propertyListReference{PropertyID::propertyList, std::nullopt};
    try {
        // A refusal leaves propertyList empty and sends the code to step 3; other failures are
        // rethrown.
        propertyList = co_await EngineRequests::readProperty(
            self->engine_, object, propertyListReference, self->address());
    } catch (const RequestFailure& failure) {
        if (!isDeviceRefusal(failure)) {
            throw;
        }
    }
    if (propertyList) {
        // The property list leaves out the three that every object has.
        std::vector<ReadAccessSpec> accesses(1, ReadAccessSpec{object, {}});
        auto& properties = accesses.front().properties;
        for (const PropertyID property : alwaysPresent) {
            properties.push_back({property, std::nullopt});
        }
        for (const auto& value : *propertyList) {
            // Only enumerated entries become property identifiers; others are skipped.
            if (const auto property = value.asEnumerated()) {
                properties.push_back({PropertyID(*property), std::nullopt});
            }
        }
        // Here the property list's results are kept even where they failed, unlike step 3.
        co_return resultsOfFirstObject(co_await readBatches(self, std::move(accesses)));
    }

    // 3. The built-in list for the object's type, keeping what has a value.
    std::vector<ReadAccessSpec> accesses(1, ReadAccessSpec{object, {}});
    for (const PropertyID property : BuiltInPropertyLists::forType(object.type())) {
        accesses.front().properties.push_back({property, std::nullopt});
    }
    auto results = resultsOfFirstObject(co_await readBatches(self, std::move(accesses)));
    // Properties the type defines but this object lacks come back as failures and are dropped.
    std::erase_if(results, [](const PropertyResult& r) { return r.values() == nullptr; });
    co_return results;
}

}  // namespace delver
