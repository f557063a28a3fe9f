// The answers of the simulated device: its objects, reads, writes, subscriptions and scripts.
#include "tests/app/support/SimulatedDevice.h"

#include <algorithm>
#include <set>

#include "tests/reader/support/ScriptedDevice.h"
#include "tests/reader/support/WireBytes.h"

namespace delver::test {

namespace {

// The properties the device treats apart, and the one unconfirmed service it answers.
enum : std::uint32_t {
    // propertyAll in a ReadPropertyMultiple request expands to every stored property of the
    // object, and objectList of the device object is built from the object list rather than
    // stored. A write to presentValue falls back to relinquishDefault.
    propertyAll = 8,
    objectList = 76,
    presentValue = 85,
    relinquishDefault = 104
};
// A Who-Is is recognized by the service octet that follows the 0x10 unconfirmed-request octet.
constexpr std::uint8_t whoIs = 8;

// a is taken by value and extended, so callers chain join(join(x, y), z) to build an APDU piece by
// piece.
Bytes join(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

// Everything the answer thread and the test thread share sits behind the single mutex.
struct SimulatedDevice::State {
    mutable std::mutex mutex;
    std::vector<std::uint32_t> objects;  // device object first
    // When set, this replaces objects in object-list answers only; objects itself keeps growing as
    // properties are set.
    std::optional<std::vector<std::uint32_t>> listed;
    // Each object's properties form a vector in the order they were first set, so property-all
    // answers list them in that order.
    std::map<std::uint32_t, std::vector<std::pair<std::uint32_t, Bytes>>> properties;
    // Maps (object, property) to (error class, error code). Entries are never removed.
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::pair<std::uint32_t, std::uint32_t>>
        refused;
    bool silent = false;
    std::set<std::uint8_t> silentServices;
    // A service is erased here when its next request is dropped, so calling ignoreNext twice
    // before a request still drops only one.
    std::set<std::uint8_t> ignoredOnce;
    std::map<std::uint8_t, std::chrono::milliseconds> delays;
    std::map<std::uint8_t, std::pair<std::uint32_t, std::uint32_t>> refusedServices;
    std::map<std::uint8_t, Answer> answers;
    // Every confirmed request is recorded, including ones that are then left unanswered.
    std::vector<std::pair<std::uint8_t, Bytes>> requests;
    std::optional<IPEndpoint> asker;
    std::vector<Write> writes;
    std::vector<Subscription> subscriptions;

    // The pointer refers into the object's vector, so it stays valid only until another property
    // of that object is added.
    Bytes* find(std::uint32_t object, std::uint32_t property) {
        auto entry = properties.find(object);
        if (entry == properties.end()) {
            return nullptr;
        }
        for (auto& [id, values] : entry->second) {
            if (id == property) {
                return &values;
            }
        }
        return nullptr;
    }
    // A new object is appended to objects, and an existing property is overwritten in place, so
    // neither the object order nor the property order changes.
    void set(std::uint32_t object, std::uint32_t property, Bytes values) {
        if (std::find(objects.begin(), objects.end(), object) == objects.end()) {
            objects.push_back(object);
        }
        if (Bytes* stored = find(object, property)) {
            *stored = std::move(values);
        } else {
            properties[object].emplace_back(property, std::move(values));
        }
    }
    // One property's result of a ReadPropertyMultiple-ACK.
    Bytes result(std::uint32_t object, std::uint32_t property) {
        // A refusal wins over a stored value and over the computed object list.
        if (auto refusal = refused.find({object, property}); refusal != refused.end()) {
            return wire::resultError(property, refusal->second.first, refusal->second.second);
        }
        // objects.front() is the device object because the constructor pushes it before anything
        // else, so objects is never empty here.
        if (property == objectList && object == objects.front()) {
            return wire::resultValue(property, listOfObjects());
        }
        if (const Bytes* values = find(object, property)) {
            return wire::resultValue(property, *values);
        }
        // This is the unknown-property error that a property the device does not hold gets.
        return wire::resultError(property, 2, 32);
    }
    const std::vector<std::uint32_t>& listedObjects() const { return listed ? *listed : objects; }
    // Concatenates the application-encoded identifiers; an empty list yields empty bytes.
    Bytes listOfObjects() const {
        Bytes list;
        for (std::uint32_t object : listedObjects()) {
            list = join(list, wire::applicationObject(object));
        }
        return list;
    }
};

// The device object is pushed before the identity properties are set, so it comes first. The
// script is installed last, after state_ exists, because answer reads it.
SimulatedDevice::SimulatedDevice(std::uint32_t instance, const Identity& identity)
    : instance_(instance), state_(std::make_unique<State>()) {
    state_->objects.push_back(deviceObject());
    state_->set(deviceObject(), 77, wire::applicationText(identity.name));
    state_->set(deviceObject(), 121, wire::applicationText(identity.vendor));
    state_->set(deviceObject(), 70, wire::applicationText(identity.modelName));
    device_.setScript([this](const ReceivedDatagram& datagram) { return answer(datagram); });
}

// The script is cleared before members are destroyed, so it no longer refers to this device while
// device_ and state_ go.
SimulatedDevice::~SimulatedDevice() {
    device_.setScript(nullptr);
}

IPEndpoint SimulatedDevice::endpoint() const {
    return device_.endpoint();
}

void SimulatedDevice::setProperty(std::uint32_t object, std::uint32_t property, Bytes values) {
    std::lock_guard lock(state_->mutex);
    state_->set(object, property, std::move(values));
}

void SimulatedDevice::refuseProperty(std::uint32_t object, std::uint32_t property,
                                     std::uint32_t errorClass, std::uint32_t errorCode) {
    std::lock_guard lock(state_->mutex);
    state_->refused[{object, property}] = {errorClass, errorCode};
}

// The stored bytes are copied while the lock is held, so the caller gets a snapshot.
std::optional<Bytes> SimulatedDevice::property(std::uint32_t object, std::uint32_t property) const {
    std::lock_guard lock(state_->mutex);
    const Bytes* values = state_->find(object, property);
    return values ? std::optional<Bytes>(*values) : std::nullopt;
}

// A later call replaces the answer set earlier for the same service.
void SimulatedDevice::setAnswer(std::uint8_t service, Answer answer) {
    std::lock_guard lock(state_->mutex);
    state_->answers[service] = std::move(answer);
}

void SimulatedDevice::setSilent(bool silent) {
    std::lock_guard lock(state_->mutex);
    state_->silent = silent;
}

void SimulatedDevice::setSilentFor(std::uint8_t service, bool silent) {
    std::lock_guard lock(state_->mutex);
    if (silent) {
        state_->silentServices.insert(service);
    } else {
        state_->silentServices.erase(service);
    }
}

// Only the object-list answers change; the stored properties stay as they are.
void SimulatedDevice::setListedObjects(std::vector<std::uint32_t> objects) {
    std::lock_guard lock(state_->mutex);
    state_->listed = std::move(objects);
}

void SimulatedDevice::ignoreNext(std::uint8_t service) {
    std::lock_guard lock(state_->mutex);
    state_->ignoredOnce.insert(service);
}

void SimulatedDevice::setAnswerDelay(std::uint8_t service, std::chrono::milliseconds delay) {
    std::lock_guard lock(state_->mutex);
    state_->delays[service] = delay;
}

void SimulatedDevice::refuseService(std::uint8_t service, std::uint32_t errorClass,
                                    std::uint32_t errorCode) {
    std::lock_guard lock(state_->mutex);
    state_->refusedServices[service] = {errorClass, errorCode};
}

// Filters the recorded requests by service, keeping the order in which they were received.
std::vector<Bytes> SimulatedDevice::requestsOf(std::uint8_t service) const {
    std::lock_guard lock(state_->mutex);
    std::vector<Bytes> data;
    for (const auto& [choice, bytes] : state_->requests) {
        if (choice == service) {
            data.push_back(bytes);
        }
    }
    return data;
}

std::vector<std::uint8_t> SimulatedDevice::services() const {
    std::lock_guard lock(state_->mutex);
    std::vector<std::uint8_t> choices;
    for (const auto& [choice, bytes] : state_->requests) {
        choices.push_back(choice);
    }
    return choices;
}

std::optional<IPEndpoint> SimulatedDevice::asker() const {
    std::lock_guard lock(state_->mutex);
    return state_->asker;
}

std::vector<SimulatedDevice::Write> SimulatedDevice::writes() const {
    std::lock_guard lock(state_->mutex);
    return state_->writes;
}

std::vector<SimulatedDevice::Subscription> SimulatedDevice::subscriptions() const {
    std::lock_guard lock(state_->mutex);
    return state_->subscriptions;
}

// The PDU is built with context tags: [0] process id, [1] initiating device object (type 8), [2]
// monitored object, [3] a fixed 120, [4] the list of values. It is sent directly from device_'s
// socket, bypassing the script.
void SimulatedDevice::notify(IPEndpoint to, std::uint32_t processID, std::uint32_t deviceInstance,
                             std::uint32_t object, const std::vector<Notified>& values) {
    Bytes apdu{0x10, 0x02};
    apdu = join(apdu, wire::contextUnsigned(0, processID));
    apdu = join(apdu, wire::contextObject(1, packed(8, deviceInstance)));
    apdu = join(apdu, wire::contextObject(2, object));
    apdu = join(apdu, wire::contextUnsigned(3, 120));
    apdu = join(apdu, wire::opening(4));
    for (const Notified& value : values) {
        apdu = join(apdu, wire::contextUnsigned(0, value.property));
        if (value.index) {
            apdu = join(apdu, wire::contextUnsigned(1, *value.index));
        }
        // Each value's encoded bytes go between the opening and closing tag [2], after the
        // property and any index.
        apdu = join(join(join(apdu, wire::opening(2)), value.values), wire::closing(2));
    }
    apdu = join(apdu, wire::closing(4));
    device_.send(wire::datagram(apdu), to);
}

// This runs on device_'s thread for each received datagram; the replies it returns are sent with
// their delays.
std::vector<Reply> SimulatedDevice::answer(const ReceivedDatagram& datagram) {
    auto offset = FakeDevice::apduOffset(datagram.bytes);
    // At least two APDU octets are needed to read the PDU type and the service.
    if (!offset || *offset + 2 > datagram.bytes.size()) {
        return {};
    }
    ByteView pdu = ByteView(datagram.bytes).subspan(*offset);
    std::unique_lock lock(state_->mutex);
    // The sender is recorded for every datagram that carries an APDU, Who-Is included.
    state_->asker = datagram.sender;
    // The I-Am goes out at once with fixed fields after the device object. It ignores silence,
    // delays and scripts, and it is not recorded in requests.
    if (pdu[0] == 0x10 && pdu[1] == whoIs) {
        Bytes iAm{0x10, 0x00};
        iAm = join(iAm, wire::applicationObject(deviceObject()));
        iAm = join(iAm, wire::applicationUnsigned(1476));
        iAm = join(iAm, wire::applicationEnumerated(3));
        iAm = join(iAm, wire::applicationUnsigned(7));
        return {Reply{wire::datagram(iAm), std::chrono::milliseconds(0)}};
    }
    ReceivedAPDU request = parseAPDU(datagram.bytes);
    // Anything other than a confirmed request gets no reply and is not recorded.
    if (request.kind != ReceivedAPDU::Kind::request) {
        return {};
    }
    state_->requests.emplace_back(request.service, request.data);
    // The checks short-circuit: while silent is set, a pending ignoreNext is not consumed and
    // waits for a later request.
    if (state_->silent || state_->silentServices.contains(request.service) ||
        state_->ignoredOnce.erase(request.service) > 0) {
        return {};
    }
    // The delay applies to every kind of reply below: scripted, error, reject or ACK.
    std::chrono::milliseconds delay{0};
    if (auto configured = state_->delays.find(request.service);
        configured != state_->delays.end()) {
        delay = configured->second;
    }
    const std::uint8_t id = request.invokeID;
    const std::uint8_t service = request.service;
    auto reply = [&](Bytes apdu) { return std::vector<Reply>{Reply{wire::datagram(apdu), delay}}; };
    // The script is copied out of the map before unlocking, so a setAnswer from the test thread
    // cannot replace it while it runs.
    if (auto found = state_->answers.find(service); found != state_->answers.end()) {
        // The script runs unlocked: it may ask the device what it has seen.
        const Answer scripted = found->second;
        lock.unlock();
        std::vector<Reply> replies;
        // A script that returns no APDUs leaves the request unanswered.
        for (Bytes& apdu : scripted(id, request.data)) {
            replies.push_back(Reply{wire::datagram(apdu), delay});
        }
        return replies;
    }
    // A refused service is checked after a scripted answer but before the built-in handling.
    if (auto refusal = state_->refusedServices.find(service);
        refusal != state_->refusedServices.end()) {
        return reply(wire::errorPDU(id, service, refusal->second.first, refusal->second.second));
    }

    // Consecutive requests for the same object share one access result. For example, A.p1, A.p2,
    // B.p1, A.p3 yields three results: A, then B, then A again.
    if (service == readPropertyMultiple) {
        Bytes data;
        std::vector<RequestedProperty> asked = requestedProperties(request.data);
        for (std::size_t i = 0; i < asked.size();) {
            std::uint32_t object = asked[i].object;
            Bytes results;
            for (; i < asked.size() && asked[i].object == object; ++i) {
                if (asked[i].property == propertyAll) {
                    for (const auto& [property, values] : state_->properties[object]) {
                        results = join(results, state_->result(object, property));
                    }
                    // Refused properties the object does not store are added after the stored
                    // ones; refused properties it does store already appear as errors through
                    // result.
                    for (const auto& [key, refusal] : state_->refused) {
                        if (key.first == object && !state_->find(object, key.second)) {
                            results = join(results, state_->result(object, key.second));
                        }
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
        // With an array index, the ACK echoes the index and carries the number of listed objects
        // instead of the list.
        if (asked.property == objectList && asked.object == deviceObject()) {
            Bytes list = asked.index ? wire::applicationUnsigned(static_cast<std::uint32_t>(
                                           state_->listedObjects().size()))
                                     : state_->listOfObjects();
            Bytes ack = asked.index
                            ? wire::readPropertyAck(asked.object, objectList, *asked.index, list)
                            : wire::readPropertyAck(asked.object, objectList, list);
            return reply(wire::complexACK(id, service, ack));
        }
        if (const Bytes* values = state_->find(asked.object, asked.property)) {
            return reply(wire::complexACK(
                id, service, wire::readPropertyAck(asked.object, asked.property, *values)));
        }
        return reply(wire::errorPDU(id, service, 2, 32));
    }
    if (service == writeProperty) {
        // [0] object, [1] property, [2] index, [3] values, [4] priority.
        TagReader items(request.data);
        Write write;
        write.object = items.contextNumber(0);
        write.property = items.contextNumber(1);
        items.optionalNumber(2);
        const Bytes& data = request.data;
        std::size_t end = data.size();
        // A one-octet priority ends the data as 0x3F (closing tag [3]), 0x49 (context tag [4] of
        // length 1) and the value; end then steps back so that data[end - 1] is the closing tag.
        if (end >= 3 && data[end - 2] == 0x49 && data[end - 3] == 0x3F) {
            write.priority = data[end - 1];
            end -= 2;
        }
        // The values must sit between an opening tag [3] at the reader's position and the closing
        // tag at end - 1; otherwise the request is rejected with reason 0.
        if (items.offset() >= end || data[items.offset()] != 0x3E || data[end - 1] != 0x3F) {
            return reply(wire::rejectPDU(id, 0));
        }
        write.values.assign(data.begin() + static_cast<std::ptrdiff_t>(items.offset() + 1),
                            data.begin() + static_cast<std::ptrdiff_t>(end - 1));
        // Every well-formed write is recorded, even to an object or property the device does not
        // hold.
        state_->writes.push_back(write);
        // Only an object that already holds a present value changes. A single null octet restores
        // its relinquish default, or null when it has none; any other value is stored as sent.
        if (write.property == presentValue && state_->find(write.object, presentValue)) {
            bool isNull = write.values == Bytes{0x00};
            const Bytes* fallback = state_->find(write.object, relinquishDefault);
            state_->set(write.object, presentValue,
                        isNull ? (fallback ? *fallback : Bytes{0x00}) : write.values);
        }
        return reply(wire::simpleACK(id, service));
    }
    // Every request adds an entry, so a request without [2] and [3] shows up with confirmed and
    // lifetime left empty.
    if (service == subscribeCOV) {
        // [0] process, [1] object, [2] confirmed, [3] lifetime.
        TagReader items(request.data);
        Subscription subscription;
        subscription.processID = items.contextNumber(0);
        subscription.object = items.contextNumber(1);
        if (const auto confirmed = items.optionalNumber(2)) {
            subscription.confirmed = *confirmed != 0;
        }
        subscription.lifetime = items.optionalNumber(3);
        state_->subscriptions.push_back(subscription);
        return reply(wire::simpleACK(id, service));
    }
    // Any service not handled above is rejected as unrecognized, with reason 9.
    return reply(wire::rejectPDU(id, 9));
}

}  // namespace delver::test
