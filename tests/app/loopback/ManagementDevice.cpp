// The answers of the simulated device used by the management, trend, alarm and file tests.
#include "tests/app/loopback/ManagementDevice.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

#include "tests/reader/support/ScriptedDevice.h"
#include "tests/reader/support/WireBytes.h"

namespace delver::test {

namespace {

// Simulates the BACnet device used by the management, trend, alarm and file tests. device_'s
// script sends each datagram to answer(), which replies to Who-Is with I-Am and records every
// other request. A test may install an Answer per service that replaces the built-in reply and
// gets the invoke ID and the request data. Without one, the device answers ReadProperty and
// ReadPropertyMultiple from the stored properties and rejects all other services. Stored
// properties keep the order in which they were first set, and the device object is always first in
// objects.
constexpr std::uint32_t propertyAll = 8;
constexpr std::uint32_t objectList = 76;
constexpr std::uint8_t whoIs = 8;
constexpr std::uint8_t readProperty = 12;
constexpr std::uint8_t readPropertyMultiple = 14;

Bytes join(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

// Every field is guarded by mutex.
struct ManagementDevice::State {
    mutable std::mutex mutex;
    std::vector<std::uint32_t> objects;
    std::map<std::uint32_t, std::vector<std::pair<std::uint32_t, Bytes>>> properties;
    std::map<std::uint8_t, Answer> answers;
    std::map<std::uint8_t, std::chrono::milliseconds> delays;
    std::vector<std::pair<std::uint8_t, Bytes>> requests;

    const Bytes* find(std::uint32_t object, std::uint32_t property) const {
        auto entry = properties.find(object);
        if (entry == properties.end()) {
            return nullptr;
        }
        for (const auto& [id, values] : entry->second) {
            if (id == property) {
                return &values;
            }
        }
        return nullptr;
    }
    Bytes listOfObjects() const {
        Bytes list;
        for (std::uint32_t object : objects) {
            list = join(list, wire::applicationObject(object));
        }
        return list;
    }
    Bytes result(std::uint32_t object, std::uint32_t property) const {
        // The device object's list is generated from objects, so every object given a property is
        // listed.
        if (property == objectList && object == objects.front()) {
            return wire::resultValue(property, listOfObjects());
        }
        if (const Bytes* values = find(object, property)) {
            return wire::resultValue(property, *values);
        }
        // Properties that are not stored become error results inside the acknowledgement.
        return wire::resultError(property, 2, 32);
    }
};

ManagementDevice::ManagementDevice(std::uint32_t instance, const std::string& name)
    : instance_(instance), state_(std::make_unique<State>()) {
    const std::uint32_t device = packed(8, instance);
    state_->objects.push_back(device);
    // The device object is put first, so objects.front() is the device for the object-list checks.
    state_->properties[device] = {{77, wire::applicationText(name)},
                                  {121, wire::applicationText("Delver Test")},
                                  {70, wire::applicationText("Management Model")}};
    device_.setScript([this](const ReceivedDatagram& datagram) { return answer(datagram); });
}

ManagementDevice::~ManagementDevice() {
    device_.setScript(nullptr);
}

IPEndpoint ManagementDevice::endpoint() const {
    return device_.endpoint();
}

void ManagementDevice::setProperty(std::uint32_t object, std::uint32_t property, Bytes values) {
    std::lock_guard lock(state_->mutex);
    // An object is added to objects on its first property, which puts it in the object list.
    if (std::find(state_->objects.begin(), state_->objects.end(), object) ==
        state_->objects.end()) {
        state_->objects.push_back(object);
    }
    auto& stored = state_->properties[object];
    // Overwriting an existing property keeps its position; a new property is appended at the end.
    for (auto& [id, bytes] : stored) {
        if (id == property) {
            bytes = std::move(values);
            return;
        }
    }
    stored.emplace_back(property, std::move(values));
}

void ManagementDevice::setAnswer(std::uint8_t service, Answer answer) {
    std::lock_guard lock(state_->mutex);
    state_->answers[service] = std::move(answer);
}

void ManagementDevice::setAnswerDelay(std::uint8_t service, std::chrono::milliseconds delay) {
    std::lock_guard lock(state_->mutex);
    state_->delays[service] = delay;
}

std::vector<Bytes> ManagementDevice::requestsOf(std::uint8_t service) const {
    std::lock_guard lock(state_->mutex);
    std::vector<Bytes> data;
    for (const auto& [choice, bytes] : state_->requests) {
        if (choice == service) {
            data.push_back(bytes);
        }
    }
    return data;
}

std::vector<Reply> ManagementDevice::answer(const ReceivedDatagram& datagram) {
    auto offset = FakeDevice::apduOffset(datagram.bytes);
    if (!offset || *offset + 2 > datagram.bytes.size()) {
        return {};
    }
    ByteView pdu = ByteView(datagram.bytes).subspan(*offset);
    // Built-in replies are sent without delay; setAnswerDelay only applies to replies from a
    // scripted Answer.
    auto reply = [](Bytes apdu) {
        return std::vector<Reply>{Reply{wire::datagram(apdu), std::chrono::milliseconds(0)}};
    };
    if (pdu[0] == 0x10 && pdu[1] == whoIs) {
        // I-Am: device object, maximum APDU 1476, no segmentation, vendor 7.
        Bytes iAm{0x10, 0x00};
        iAm = join(iAm, wire::applicationObject(packed(8, instance_)));
        iAm = join(iAm, wire::applicationUnsigned(1476));
        iAm = join(iAm, wire::applicationEnumerated(3));
        iAm = join(iAm, wire::applicationUnsigned(7));
        return reply(iAm);
    }
    ReceivedAPDU request = parseAPDU(datagram.bytes);
    if (request.kind != ReceivedAPDU::Kind::request) {
        return {};
    }
    // The Answer is copied and called after the lock is released, so it may call back into this
    // device (for example setProperty) without deadlocking on the non-recursive mutex.
    Answer scripted;
    std::chrono::milliseconds delay{0};
    {
        std::lock_guard lock(state_->mutex);
        state_->requests.emplace_back(request.service, request.data);
        if (auto found = state_->answers.find(request.service); found != state_->answers.end()) {
            scripted = found->second;
        }
        if (auto found = state_->delays.find(request.service); found != state_->delays.end()) {
            delay = found->second;
        }
    }
    const std::uint8_t id = request.invokeID;
    const std::uint8_t service = request.service;
    if (scripted) {
        std::vector<Reply> replies;
        // A scripted Answer may return several APDUs, each sent with the same delay, or none,
        // which leaves the request unanswered.
        for (Bytes& apdu : scripted(id, request.data)) {
            replies.push_back(Reply{wire::datagram(apdu), delay});
        }
        return replies;
    }
    // The lock is taken again for the built-in answers, which read the properties.
    std::lock_guard lock(state_->mutex);
    if (service == readPropertyMultiple) {
        Bytes data;
        std::vector<RequestedProperty> asked = requestedProperties(request.data);
        for (std::size_t i = 0; i < asked.size();) {
            const std::uint32_t object = asked[i].object;
            Bytes results;
            // Consecutive requests for the same object share one access result; an object asked
            // for again later gets a separate one.
            for (; i < asked.size() && asked[i].object == object; ++i) {
                if (asked[i].property == propertyAll) {
                    // operator[] creates an empty entry for an unknown object, whose result then
                    // holds no properties.
                    for (const auto& [property, values] : state_->properties[object]) {
                        results = join(results, state_->result(object, property));
                    }
                } else {
                    results = join(results, state_->result(object, asked[i].property));
                }
            }
            data = join(data, wire::accessResult(object, results));
        }
        return reply(wire::complexACK(id, service, data));
    }
    if (service == readProperty) {
        RequestedProperty asked = requestedProperty(request.data);
        // Only an unindexed object-list read is generated; an indexed one falls through to the
        // stored properties.
        if (asked.property == objectList && asked.object == state_->objects.front() &&
            !asked.index) {
            return reply(wire::complexACK(
                id, service,
                wire::readPropertyAck(asked.object, objectList, state_->listOfObjects())));
        }
        if (const Bytes* values = state_->find(asked.object, asked.property)) {
            return reply(wire::complexACK(
                id, service, wire::readPropertyAck(asked.object, asked.property, *values)));
        }
        return reply(wire::errorPDU(id, service, 2, 32));
    }
    return reply(wire::rejectPDU(id, 9));
}

}  // namespace delver::test
