// The answers of the simulated device: its objects, reads, writes and subscriptions.
#include "tests/app/loopback/LiveDevice.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "tests/reader/support/ScriptedDevice.h"
#include "tests/reader/support/WireBytes.h"

namespace delver::test {

namespace {

// Simulates a BACnet device for the live objects' tests. Every datagram reaching device_ goes
// through the script to answer(), which holds the State mutex while it records the sender and the
// request, applies the silence, ignore-once, refusal and delay settings, and builds the reply from
// State. The test-side setters and getters take the same mutex, so the test can change or inspect
// the device while it is answering. A WriteProperty to a present value changes the stored value,
// so later reads see it. SubscribeCOV requests are recorded, and notify() sends notifications that
// the test triggers itself.
constexpr std::uint32_t propertyAll = 8;
constexpr std::uint32_t objectList = 76;
constexpr std::uint32_t presentValue = 85;
constexpr std::uint32_t relinquishDefault = 104;
constexpr std::uint8_t whoIs = 8;

Bytes join(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Reads context-tagged items of a request's service data.
class Items {
  public:
    explicit Items(ByteView data) : data_(data) {}

    std::size_t offset() const { return offset_; }
    bool atEnd() const { return offset_ >= data_.size(); }
    // The context bit must be set, the high nibble must equal the tag number, and the low three
    // bits must be below 6, because in BACnet encoding 6 and 7 mark opening and closing tags
    // rather than a length.
    bool nextIs(std::uint8_t number) const {
        return !atEnd() && (data_[offset_] & 0x08) && (data_[offset_] >> 4) == number &&
               (data_[offset_] & 0x07) < 6;
    }
    std::uint32_t number(std::uint8_t tag) {
        if (!nextIs(tag)) {
            throw std::runtime_error("expected a context item");
        }
        // Only lengths 1 to 4 are accepted, so every value fits the 32-bit result; a length of 0
        // or 5, or one that runs past the data, throws.
        std::size_t length = data_[offset_++] & 0x07;
        if (length < 1 || length > 4 || offset_ + length > data_.size()) {
            throw std::runtime_error("bad item length");
        }
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < length; ++i) {
            // The bytes are read big-endian; for example a length of 2 with bytes 0x01 0x2C gives
            // 300.
            value = value << 8 | data_[offset_++];
        }
        return value;
    }

  private:
    ByteView data_;
    std::size_t offset_ = 0;
};

}  // namespace

// Every field is guarded by mutex, which the accessors and answer() take.
struct LiveDevice::State {
    mutable std::mutex mutex;
    std::vector<std::uint32_t> objects;  // device object first
    // When set, listed overrides objects in every object-list answer, so the device can report
    // objects it does not store, or leave out objects it does store.
    std::optional<std::vector<std::uint32_t>> listed;
    std::map<std::uint32_t, std::vector<std::pair<std::uint32_t, Bytes>>> properties;
    // Maps (object, property) to (error class, error code) for properties that are answered with
    // an error.
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::pair<std::uint32_t, std::uint32_t>>
        refused;
    bool silent = false;
    std::set<std::uint8_t> silentServices;
    // Services whose next request goes unanswered once; the entry is removed when it is used.
    std::set<std::uint8_t> ignoredOnce;
    std::map<std::uint8_t, std::chrono::milliseconds> delays;
    std::map<std::uint8_t, std::pair<std::uint32_t, std::uint32_t>> refusedServices;
    // Every recorded request in order of arrival, Who-Is excluded.
    std::vector<std::pair<std::uint8_t, Bytes>> requests;
    std::optional<IPEndpoint> asker;
    std::vector<Write> writes;
    std::vector<Subscription> subscriptions;

    // Properties of an object are searched linearly, so they keep the order in which they were
    // first set, and propertyAll answers follow that order.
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
    // Setting a property on an unknown object also adds the object to objects, so it shows up in
    // the object list unless listed overrides it.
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
        // A refusal wins over everything else, even over a stored value and over the generated
        // object list.
        if (auto refusal = refused.find({object, property}); refusal != refused.end()) {
            return wire::resultError(property, refusal->second.first, refusal->second.second);
        }
        // The object list of the device object, which is objects.front(), is generated from
        // listedObjects() and never read from properties.
        if (property == objectList && object == objects.front()) {
            return wire::resultValue(property, listOfObjects());
        }
        if (const Bytes* values = find(object, property)) {
            return wire::resultValue(property, *values);
        }
        return wire::resultError(property, 2, 32);
    }
    const std::vector<std::uint32_t>& listedObjects() const { return listed ? *listed : objects; }
    Bytes listOfObjects() const {
        Bytes list;
        for (std::uint32_t object : listedObjects()) {
            list = join(list, wire::applicationObject(object));
        }
        return list;
    }
};

// The device object is pushed before any set() call, so it stays at the front of objects.
LiveDevice::LiveDevice(std::uint32_t instance)
    : instance_(instance), state_(std::make_unique<State>()) {
    state_->objects.push_back(deviceObject());
    state_->set(deviceObject(), 77, wire::applicationText("Live device"));
    state_->set(deviceObject(), 121, wire::applicationText("Delver Live"));
    state_->set(deviceObject(), 70, wire::applicationText("Live Model"));
    state_->set(deviceObject(), 28, wire::applicationText(""));
    state_->set(deviceObject(), 112, wire::applicationEnumerated(0));
    // The script captures this, so answers always read the current State.
    device_.setScript([this](const ReceivedDatagram& datagram) { return answer(datagram); });
}

LiveDevice::~LiveDevice() {
    // Drops the script that captures this before the object goes away.
    device_.setScript(nullptr);
}

IPEndpoint LiveDevice::endpoint() const {
    return device_.endpoint();
}

void LiveDevice::setProperty(std::uint32_t object, std::uint32_t property, Bytes values) {
    std::lock_guard lock(state_->mutex);
    state_->set(object, property, std::move(values));
}

void LiveDevice::refuseProperty(std::uint32_t object, std::uint32_t property,
                                std::uint32_t errorClass, std::uint32_t errorCode) {
    std::lock_guard lock(state_->mutex);
    state_->refused[{object, property}] = {errorClass, errorCode};
}

std::optional<Bytes> LiveDevice::property(std::uint32_t object, std::uint32_t property) const {
    std::lock_guard lock(state_->mutex);
    const Bytes* values = state_->find(object, property);
    return values ? std::optional<Bytes>(*values) : std::nullopt;
}

void LiveDevice::setSilent(bool silent) {
    std::lock_guard lock(state_->mutex);
    state_->silent = silent;
}

void LiveDevice::setSilentFor(std::uint8_t service, bool silent) {
    std::lock_guard lock(state_->mutex);
    if (silent) {
        state_->silentServices.insert(service);
    } else {
        state_->silentServices.erase(service);
    }
}

void LiveDevice::setListedObjects(std::vector<std::uint32_t> objects) {
    std::lock_guard lock(state_->mutex);
    state_->listed = std::move(objects);
}

void LiveDevice::ignoreNext(std::uint8_t service) {
    std::lock_guard lock(state_->mutex);
    state_->ignoredOnce.insert(service);
}

void LiveDevice::setAnswerDelay(std::uint8_t service, std::chrono::milliseconds delay) {
    std::lock_guard lock(state_->mutex);
    state_->delays[service] = delay;
}

void LiveDevice::refuseService(std::uint8_t service, std::uint32_t errorClass,
                               std::uint32_t errorCode) {
    std::lock_guard lock(state_->mutex);
    state_->refusedServices[service] = {errorClass, errorCode};
}

std::vector<Bytes> LiveDevice::requestsOf(std::uint8_t service) const {
    std::lock_guard lock(state_->mutex);
    std::vector<Bytes> data;
    for (const auto& [choice, bytes] : state_->requests) {
        if (choice == service) {
            data.push_back(bytes);
        }
    }
    return data;
}

std::vector<std::uint8_t> LiveDevice::services() const {
    std::lock_guard lock(state_->mutex);
    std::vector<std::uint8_t> choices;
    for (const auto& [choice, bytes] : state_->requests) {
        choices.push_back(choice);
    }
    return choices;
}

std::optional<IPEndpoint> LiveDevice::asker() const {
    std::lock_guard lock(state_->mutex);
    return state_->asker;
}

std::vector<LiveDevice::Write> LiveDevice::writes() const {
    std::lock_guard lock(state_->mutex);
    return state_->writes;
}

std::vector<LiveDevice::Subscription> LiveDevice::subscriptions() const {
    std::lock_guard lock(state_->mutex);
    return state_->subscriptions;
}

void LiveDevice::notify(IPEndpoint to, std::uint32_t processID, std::uint32_t deviceInstance,
                        std::uint32_t object, const std::vector<Notified>& values) {
    // The notification carries the process ID, the device object of deviceInstance, the object, a
    // fixed value under tag 3, and then, inside tag 4, each property with its optional index and
    // its values wrapped in tag 2.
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
        apdu = join(join(join(apdu, wire::opening(2)), value.values), wire::closing(2));
    }
    apdu = join(apdu, wire::closing(4));
    // Sent straight to the given endpoint rather than as a reply; no State is read, so no lock is
    // taken.
    device_.send(wire::datagram(apdu), to);
}

std::vector<Reply> LiveDevice::answer(const ReceivedDatagram& datagram) {
    auto offset = FakeDevice::apduOffset(datagram.bytes);
    // A datagram without an APDU, or with fewer than two bytes of one, gets no answer.
    if (!offset || *offset + 2 > datagram.bytes.size()) {
        return {};
    }
    ByteView pdu = ByteView(datagram.bytes).subspan(*offset);
    std::lock_guard lock(state_->mutex);
    // The sender is recorded for every APDU, Who-Is included, before any silence setting applies.
    state_->asker = datagram.sender;
    // Who-Is is answered with I-Am regardless of silence, delays and refusals, and it is not
    // recorded in requests.
    if (pdu[0] == 0x10 && pdu[1] == whoIs) {
        Bytes iAm{0x10, 0x00};
        iAm = join(iAm, wire::applicationObject(deviceObject()));
        iAm = join(iAm, wire::applicationUnsigned(1476));
        iAm = join(iAm, wire::applicationEnumerated(3));
        iAm = join(iAm, wire::applicationUnsigned(7));
        return {Reply{wire::datagram(iAm), std::chrono::milliseconds(0)}};
    }
    ReceivedAPDU request = parseAPDU(datagram.bytes);
    if (request.kind != ReceivedAPDU::Kind::request) {
        return {};
    }
    // The request is recorded before the silence checks, so requestsOf() also lists requests that
    // were left unanswered.
    state_->requests.emplace_back(request.service, request.data);
    if (state_->silent || state_->silentServices.contains(request.service) ||
        state_->ignoredOnce.erase(request.service) > 0) {
        return {};
    }
    std::chrono::milliseconds delay{0};
    if (auto configured = state_->delays.find(request.service);
        configured != state_->delays.end()) {
        delay = configured->second;
    }
    const std::uint8_t id = request.invokeID;
    const std::uint8_t service = request.service;
    // Every reply below, error replies included, waits the service's configured delay.
    auto reply = [&](Bytes apdu) { return std::vector<Reply>{Reply{wire::datagram(apdu), delay}}; };
    if (auto refusal = state_->refusedServices.find(service);
        refusal != state_->refusedServices.end()) {
        return reply(wire::errorPDU(id, service, refusal->second.first, refusal->second.second));
    }

    if (service == readPropertyMultiple) {
        Bytes data;
        std::vector<RequestedProperty> asked = requestedProperties(request.data);
        // Consecutive requests for the same object are grouped into one access result; for
        // (A,77),(A,85),(B,77) this gives two results, and A would get a third one if it were
        // asked for again after B.
        for (std::size_t i = 0; i < asked.size();) {
            std::uint32_t object = asked[i].object;
            Bytes results;
            for (; i < asked.size() && asked[i].object == object; ++i) {
                if (asked[i].property == propertyAll) {
                    // properties[object] creates an empty entry for an unknown object, so
                    // propertyAll on it yields an access result with no results.
                    for (const auto& [property, values] : state_->properties[object]) {
                        results = join(results, state_->result(object, property));
                    }
                    // Refused properties that have no stored value are added as errors as well, so
                    // propertyAll still reports them.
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
        if (asked.property == objectList && asked.object == deviceObject()) {
            // With an array index, the answer is the number of listed objects; without one, it is
            // the whole list.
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
        // A property that is neither stored nor an object list is answered with an error.
        return reply(wire::errorPDU(id, service, 2, 32));
    }
    if (service == writeProperty) {
        // [0] object, [1] property, [2] index, [3] values, [4] priority.
        Items items(request.data);
        Write write;
        write.object = items.number(0);
        write.property = items.number(1);
        if (items.nextIs(2)) {
            items.number(2);
        }
        const Bytes& data = request.data;
        std::size_t end = data.size();
        // A trailing priority is found as a closing tag 3 (0x3F), a one-byte context tag 4 (0x49)
        // and its value; for data ending 0x3F 0x49 0x10 the priority is 16, and end moves back two
        // bytes to the 0x3F.
        if (end >= 3 && data[end - 2] == 0x49 && data[end - 3] == 0x3F) {
            write.priority = data[end - 1];
            end -= 2;
        }
        // The values must lie between an opening tag 3 at the current offset and a closing tag at
        // end - 1; anything else is rejected.
        if (items.offset() >= end || data[items.offset()] != 0x3E || data[end - 1] != 0x3F) {
            return reply(wire::rejectPDU(id, 0));
        }
        write.values.assign(data.begin() + static_cast<std::ptrdiff_t>(items.offset() + 1),
                            data.begin() + static_cast<std::ptrdiff_t>(end - 1));
        // Every well-formed write is recorded, even one whose target has no stored present value.
        state_->writes.push_back(write);
        if (write.property == presentValue && state_->find(write.object, presentValue)) {
            // A single application null byte relinquishes: the present value becomes the
            // relinquish default, or null when the object has none.
            bool isNull = write.values == Bytes{0x00};
            const Bytes* fallback = state_->find(write.object, relinquishDefault);
            state_->set(write.object, presentValue,
                        isNull ? (fallback ? *fallback : Bytes{0x00}) : write.values);
        }
        return reply(wire::simpleACK(id, service));
    }
    if (service == subscribeCOV) {
        // [0] process, [1] object, [2] confirmed, [3] lifetime.
        Items items(request.data);
        Subscription subscription;
        subscription.processID = items.number(0);
        subscription.object = items.number(1);
        if (items.nextIs(2)) {
            // Any nonzero value counts as confirmed; absent items keep the defaults of
            // Subscription.
            subscription.confirmed = items.number(2) != 0;
        }
        if (items.nextIs(3)) {
            subscription.lifetime = items.number(3);
        }
        state_->subscriptions.push_back(subscription);
        return reply(wire::simpleACK(id, service));
    }
    // Services without a case here are rejected.
    return reply(wire::rejectPDU(id, 9));
}

}  // namespace delver::test
