// One thread serving many simulated devices: Who-Is, the object list and property reads.
#include "tests/app/support/DeviceFarm.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <mutex>
#include <queue>
#include <system_error>

#include "tests/engine/support/FakeDevice.h"
#include "tests/reader/support/ScriptedDevice.h"
#include "tests/reader/support/WireBytes.h"

namespace delver::test {

namespace {

using Clock = std::chrono::steady_clock;

// Constants written into or matched against the wire as the standard's numbers; `deviceType` and
// `analogInputType` are the object types packed into the top bits of an object identifier (see
// `valueOf`), the rest are service choices and the error, abort and reject codes of refusals.
constexpr std::uint32_t deviceType = 8;
constexpr std::uint32_t analogInputType = 0;
constexpr std::uint8_t readPropertyService = 12;
constexpr std::uint8_t readPropertyMultipleService = 14;
constexpr std::uint32_t propertyErrorClass = 2;
constexpr std::uint32_t objectErrorClass = 1;
constexpr std::uint32_t unknownProperty = 32;
constexpr std::uint32_t unknownObject = 31;
constexpr std::uint32_t invalidArrayIndex = 42;
constexpr std::uint8_t segmentationNotSupported = 4;
constexpr std::uint8_t unrecognizedService = 9;

// Takes the address and port in host order and converts both to network order, so callers pass the
// `Options` values as they stand.
sockaddr_in socketAddress(std::uint32_t address, std::uint16_t port) {
    sockaddr_in result{};
    result.sin_family = AF_INET;
    result.sin_port = htons(port);
    result.sin_addr.s_addr = htonl(address);
    return result;
}

int boundSocket(std::uint32_t address, std::uint16_t port, bool reuse) {
    // Non-blocking because `run` drains each ready socket with `recvfrom` until it fails;
    // close-on-exec keeps the descriptor out of any child process.
    int descriptor = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, IPPROTO_UDP);
    if (descriptor < 0) {
        throw std::system_error(errno, std::generic_category(), "socket");
    }
    const int on = 1;
    setsockopt(descriptor, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    // Only the Who-Is listener asks for reuse, so it can share its port with other sockets bound
    // to it and still hear broadcasts sent there.
    if (reuse) {
        setsockopt(descriptor, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        setsockopt(descriptor, SOL_SOCKET, SO_REUSEPORT, &on, sizeof on);
    }
    // Many devices answer at once: room for their bursts.
    const int buffer = 4 << 20;
    setsockopt(descriptor, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
    setsockopt(descriptor, SOL_SOCKET, SO_SNDBUF, &buffer, sizeof buffer);
    const sockaddr_in local = socketAddress(address, port);
    // Port 0 lets the kernel choose a free port; `boundPort` reads back which one it chose.
    if (::bind(descriptor, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        // errno is saved before `close`, which may overwrite it, so the thrown error reports the
        // bind failure.
        const int error = errno;
        ::close(descriptor);
        throw std::system_error(error, std::generic_category(), "bind");
    }
    return descriptor;
}

// Asks the kernel for the socket's local address and returns its port in host order.
std::uint16_t boundPort(int descriptor) {
    sockaddr_in local{};
    socklen_t length = sizeof local;
    getsockname(descriptor, reinterpret_cast<sockaddr*>(&local), &length);
    return ntohs(local.sin_port);
}

// Reads a context-tagged unsigned of 1 to 4 octets at `offset`, when the tag is there.
std::optional<std::uint32_t> contextNumber(ByteView data, std::size_t& offset, std::uint8_t tag) {
    // Running past the end is not an error: the Who-Is limits are optional, so a missing tag just
    // means no value.
    if (offset >= data.size()) {
        return std::nullopt;
    }
    const std::uint8_t octet = data[offset];
    // The octet holds the tag number in its high four bits, the context class in bit 3 and the
    // value length in its low three bits; for example 0x09 0x05 is tag 0, context, one octet,
    // value 5, and moves `offset` on by 2.
    const std::size_t length = octet & 0x07;
    if ((octet >> 4) != tag || !(octet & 0x08) || length < 1 || length > 4 ||
        offset + 1 + length > data.size()) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < length; ++i) {
        value = value << 8 | data[offset + 1 + i];
    }
    // `offset` only advances on success, so a caller can try another tag at the same place.
    offset += 1 + length;
    return value;
}

}  // namespace

struct DeviceFarm::State {
    // An answer waiting for its moment to be sent from a device's socket to the asker.
    struct Scheduled {
        Clock::time_point due;
        std::uint64_t order = 0;  // keeps answers of the same moment in arrival order
        int socket = -1;
        Bytes bytes;
        IPEndpoint to;
        // With `std::greater<>` in the queue below this makes the earliest `due` come out first,
        // and of two equal moments the one with the lower `order`.
        bool operator>(const Scheduled& other) const {
            return due != other.due ? due > other.due : order > other.order;
        }
    };

    // Index k of `sockets`, `ports`, `silent`, `requests` and `services` all refer to device k.
    std::vector<int> sockets;  // one per device
    std::vector<std::uint16_t> ports;
    int listener = -1;
    std::uint16_t listenerPort = 0;
    int wake = -1;
    // Atomic because the test thread sets and reads these while the farm's thread counts requests
    // and checks silence.
    std::unique_ptr<std::atomic<bool>[]> silent;
    std::unique_ptr<std::atomic<std::size_t>[]> requests;
    std::atomic<std::size_t> answerOctets{0};
    mutable std::mutex mutex;
    // Guarded by `mutex`: the farm's thread appends to it and `servicesOf` copies it from another
    // thread.
    std::vector<std::vector<std::uint8_t>> services;
    // Touched on the farm's thread only.
    std::priority_queue<Scheduled, std::vector<Scheduled>, std::greater<>> scheduled;
    std::uint64_t nextOrder = 0;
};

DeviceFarm::DeviceFarm(Options options) : options_(std::move(options)), state_(new State) {
    // Device sockets are bound first, then the listener; a bind failure throws out of the
    // constructor before the farm's thread exists.
    auto make = [this] {
        for (std::size_t k = 0; k < options_.devices; ++k) {
            // At least 1, so `addresses` = 0 does not divide by zero and puts every device on
            // `address`.
            const std::uint32_t spread = std::max<std::uint32_t>(options_.addresses, 1);
            state_->sockets.push_back(
                boundSocket(options_.address + static_cast<std::uint32_t>(k % spread), 0, false));
            state_->ports.push_back(boundPort(state_->sockets.back()));
        }
        state_->listener = boundSocket(options_.whoIsAddress, options_.whoIsPort, true);
        state_->listenerPort = boundPort(state_->listener);
    };
    if (options_.namespacePath) {
        // Only the thread that enters the namespace moves; the sockets made there stay there.
        std::exception_ptr failure;
        // The thread is joined at once, so `failure` and `options_`, captured by reference,
        // outlive it; the exception is carried out through `failure` because an exception cannot
        // leave a thread.
        std::thread([&] {
            const int file = ::open(options_.namespacePath->c_str(), O_RDONLY | O_CLOEXEC);
            try {
                // When `open` fails, errno still holds its error, which is what the exception
                // reports.
                if (file < 0 || setns(file, CLONE_NEWNET) != 0) {
                    throw std::system_error(errno, std::generic_category(), "setns");
                }
                make();
            } catch (...) {
                failure = std::current_exception();
            }
            if (file >= 0) {
                ::close(file);
            }
        }).join();
        if (failure) {
            std::rethrow_exception(failure);
        }
    } else {
        make();
    }
    // All of the state the farm's thread reads is set up before the thread starts on the last
    // line.
    state_->wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    state_->silent.reset(new std::atomic<bool>[options_.devices]);
    state_->requests.reset(new std::atomic<std::size_t>[options_.devices]);
    for (std::size_t k = 0; k < options_.devices; ++k) {
        state_->silent[k] = false;
        state_->requests[k] = 0;
    }
    state_->services.resize(options_.devices);
    thread_ = std::thread([this] { run(); });
}

// Writing to the eventfd makes `run` see entry 0 and return; the sockets are closed only after the
// join, so the thread never uses a closed descriptor.
DeviceFarm::~DeviceFarm() {
    const std::uint64_t one = 1;
    [[maybe_unused]] auto written = ::write(state_->wake, &one, sizeof one);
    thread_.join();
    for (int socket : state_->sockets) {
        ::close(socket);
    }
    ::close(state_->listener);
    ::close(state_->wake);
}

IPEndpoint DeviceFarm::whoIsEndpoint() const {
    std::uint32_t address = options_.whoIsAddress != 0 ? options_.whoIsAddress : options_.address;
    return IPEndpoint{address, state_->listenerPort};
}

// Mirrors the binding rule of the constructor: with `address` 0x7F000001 and `addresses` 4, device
// 5 is at 0x7F000002. `at` throws std::out_of_range for a device beyond `devices`.
IPEndpoint DeviceFarm::endpointOf(std::size_t device) const {
    const std::uint32_t spread = std::max<std::uint32_t>(options_.addresses, 1);
    return IPEndpoint{options_.address + static_cast<std::uint32_t>(device % spread),
                      state_->ports.at(device)};
}

void DeviceFarm::setSilent(std::size_t device, bool silent) {
    state_->silent[device] = silent;
}

// Read without a lock: each count is an atomic bumped by the farm's thread.
std::size_t DeviceFarm::requestsOf(std::size_t device) const {
    return state_->requests[device];
}

// Sums the per-device counters one by one, so while requests arrive the total may be a little
// behind.
std::size_t DeviceFarm::totalRequests() const {
    std::size_t total = 0;
    for (std::size_t k = 0; k < options_.devices; ++k) {
        total += state_->requests[k];
    }
    return total;
}

std::size_t DeviceFarm::answerOctets() const {
    return state_->answerOctets;
}

std::vector<std::uint8_t> DeviceFarm::servicesOf(std::size_t device) const {
    std::lock_guard lock(state_->mutex);
    // Returns a copy made under the lock, so the caller can keep it while the farm's thread goes
    // on appending.
    return state_->services.at(device);
}

void DeviceFarm::run() {
    State& state = *state_;
    const std::size_t count = options_.devices;
    const std::uint32_t objects = static_cast<std::uint32_t>(options_.objectsPerDevice);

    // Each scheduled answer gets the next `nextOrder`, so answers due at the same moment leave in
    // the order they were scheduled.
    auto schedule = [&](int socket, Bytes bytes, IPEndpoint to, Clock::duration delay) {
        state.scheduled.push(State::Scheduled{Clock::now() + delay, state.nextOrder++, socket,
                                              std::move(bytes), to});
    };

    // The values of one property of one object of device `k`, or nothing when it has none.
    auto valueOf = [&](std::size_t k, std::uint32_t object, std::uint32_t property,
                       std::optional<std::uint32_t> index) -> std::optional<Bytes> {
        const std::uint32_t instance = instanceOf(k);
        // An object identifier packs the type in its top ten bits and the instance in its low 22
        // bits.
        const std::uint32_t type = object >> 22;
        const std::uint32_t objectInstance = object & 0x3FFFFF;
        if (type == deviceType && objectInstance == instance) {
            switch (property) {
                case 77:
                    return wire::applicationText("Farm device " + std::to_string(instance));
                case 121:
                    return wire::applicationText("Delver Farm");
                case 70:
                    return wire::applicationText("Farm Model");
                case 28:
                    return wire::applicationText("Simulated device");
                case 112:
                    return wire::applicationEnumerated(0);
                case 76: {
                    // Index 0 of the object list gives its length, `objects`; index 1 is the
                    // device object itself and index i > 1 is analog input i − 1, so with 10
                    // objects index 10 is input 9 and index 11 has no value.
                    if (index && *index == 0) {
                        return wire::applicationUnsigned(objects);
                    }
                    if (index) {
                        if (*index > objects) {
                            return std::nullopt;
                        }
                        return *index == 1 ? wire::applicationObject(object)
                                           : wire::applicationObject(
                                                 wire::packed(analogInputType, *index - 1));
                    }
                    // The whole list: the device object, then analog inputs 1 to `objects` − 1,
                    // `objects` entries in all.
                    Bytes list = wire::applicationObject(object);
                    for (std::uint32_t j = 1; j < objects; ++j) {
                        list = list + wire::applicationObject(wire::packed(analogInputType, j));
                    }
                    return list;
                }
                default:
                    return std::nullopt;
            }
        }
        // Analog inputs exist only as instances 1 to `objects` − 1, matching the object list; any
        // other object has no properties.
        if (type == analogInputType && objectInstance >= 1 && objectInstance < objects) {
            switch (property) {
                case 77:
                    return wire::applicationText("Input " + std::to_string(objectInstance));
                case 28:
                    return wire::applicationText("Simulated input");
                case 85:
                    // For example input 4 answers 6.0.
                    return wire::applicationReal(presentValueOf(objectInstance));
                case 111:
                    return wire::applicationStatusFlags();
                case 117:
                    return wire::applicationEnumerated(62);
                default:
                    return std::nullopt;
            }
        }
        return std::nullopt;
    };

    // Only answers that fit are counted in `answerOctets`; refusals never pass through here.
    auto fits = [&](const Bytes& apdu) {
        if (apdu.size() > options_.maxAPDU) {
            return false;
        }
        state.answerOctets += apdu.size();
        return true;
    };

    auto answerRequest = [&](std::size_t k, const ReceivedAPDU& request) -> Bytes {
        if (request.service == readPropertyService) {
            const RequestedProperty property = requestedProperty(request.data);
            auto values = valueOf(k, property.object, property.property, property.index);
            if (!values) {
                // Property 77 is answered by both the device object and every analog input, so
                // asking for it tells a known object from an unknown one.
                const bool knownObject = valueOf(k, property.object, 77, std::nullopt).has_value();
                // The error code is chosen in order: any indexed read of property 76 gives
                // invalidArrayIndex, otherwise a known object gives unknownProperty and an unknown
                // one unknownObject.
                return wire::errorPDU(request.invokeID, request.service,
                                      knownObject ? propertyErrorClass : objectErrorClass,
                                      property.index && property.property == 76 ? invalidArrayIndex
                                      : knownObject                             ? unknownProperty
                                                                                : unknownObject);
            }
            Bytes data = property.index
                             ? wire::readPropertyAck(property.object, property.property,
                                                     *property.index, *values)
                             : wire::readPropertyAck(property.object, property.property, *values);
            Bytes answer = wire::complexACK(request.invokeID, request.service, data);
            return fits(answer) ? answer
                                : wire::abortPDU(request.invokeID, segmentationNotSupported);
        }
        if (request.service == readPropertyMultipleService) {
            const auto properties = requestedProperties(request.data);
            Bytes data;
            std::size_t i = 0;
            // Consecutive entries for the same object become one access result; the same object
            // asked for again after another becomes a second result.
            while (i < properties.size()) {
                const std::uint32_t object = properties[i].object;
                Bytes results;
                for (; i < properties.size() && properties[i].object == object; ++i) {
                    const RequestedProperty& property = properties[i];
                    auto values = valueOf(k, object, property.property, property.index);
                    if (values) {
                        results = results + (property.index
                                                 ? wire::resultValue(property.property,
                                                                     *property.index, *values)
                                                 : wire::resultValue(property.property, *values));
                    } else {
                        // A missing value becomes a per-property error inside the acknowledgement,
                        // always of the property class, rather than failing the whole request.
                        results = results +
                                  (property.index
                                       ? wire::resultError(property.property, *property.index,
                                                           propertyErrorClass, invalidArrayIndex)
                                       : wire::resultError(property.property, propertyErrorClass,
                                                           unknownProperty));
                    }
                }
                data = data + wire::accessResult(object, results);
            }
            Bytes answer = wire::complexACK(request.invokeID, request.service, data);
            return fits(answer) ? answer
                                : wire::abortPDU(request.invokeID, segmentationNotSupported);
        }
        // Any confirmed service other than the two reads is rejected.
        return wire::rejectPDU(request.invokeID, unrecognizedService);
    };

    // An I-Am: unconfirmed request 0x10, service 0, device object, maximum APDU, segmentation
    // (3: none), vendor.
    auto iAm = [&](std::size_t k) {
        Bytes apdu{0x10, 0x00};
        apdu = apdu + wire::applicationObject(wire::packed(deviceType, instanceOf(k))) +
               wire::applicationUnsigned(options_.maxAPDU) + wire::applicationEnumerated(3) +
               wire::applicationUnsigned(999);
        return wire::datagram(apdu);
    };

    auto onWhoIs = [&](ByteView datagram, IPEndpoint sender) {
        // Only an unconfirmed request with service choice 0x08 is taken; any other datagram on the
        // listener is dropped without answer.
        const auto offset = FakeDevice::apduOffset(datagram);
        if (!offset || *offset + 2 > datagram.size() || datagram[*offset] != 0x10 ||
            datagram[*offset + 1] != 0x08) {
            return;
        }
        std::size_t at = *offset + 2;
        const auto low = contextNumber(datagram, at, 0);
        // The high limit is read only after a low one. Both must be present to filter: with limits
        // 1000 and 1002 only those instances answer, and with none or only a low limit every
        // device does.
        const auto high = low ? contextNumber(datagram, at, 1) : std::nullopt;
        for (std::size_t k = 0; k < count; ++k) {
            const std::uint32_t instance = instanceOf(k);
            if (low && high && (instance < *low || instance > *high)) {
                continue;
            }
            // Device 0 answers at once and device k after k × `iAmSpacing`, so with the default
            // 200 µs device 3 sends after 600 µs.
            schedule(state.sockets[k], iAm(k), sender,
                     options_.iAmSpacing * static_cast<std::int64_t>(k));
        }
    };

    // epoll, so a wakeup costs what is ready rather than every socket of a thousand devices.
    // Entry p: 0 the wake-up, 1 the listener, 2 the answer timer, 3 + k device k.
    // The timer is armed at the first answer's own moment (steady_clock is CLOCK_MONOTONIC), so
    // an answer leaves at its delay exactly, not at epoll's next whole millisecond.
    const int timer = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK);
    // Without the default 50 µs of slack the timer may add to each wait.
    ::prctl(PR_SET_TIMERSLACK, 1UL);
    // This order fixes the entry numbers: 0 the wake-up, 1 the listener, 2 the timer, 3 + k device
    // k.
    std::vector<int> descriptors{state.wake, state.listener, timer};
    descriptors.insert(descriptors.end(), state.sockets.begin(), state.sockets.end());
    const int poller = epoll_create1(EPOLL_CLOEXEC);
    for (std::size_t p = 0; p < descriptors.size(); ++p) {
        epoll_event event{};
        event.events = EPOLLIN;
        // The entry number, not the descriptor, is stored so the event tells at once which device
        // it came from.
        event.data.u64 = p;
        epoll_ctl(poller, EPOLL_CTL_ADD, descriptors[p], &event);
    }
    // At most 256 events per wait; the rest stay ready and come back at the next wait.
    std::array<epoll_event, 256> ready{};
    // Large enough for any UDP datagram, so none is cut short.
    std::array<std::uint8_t, 65536> buffer{};
    // The moment the timer is set for; max() while it is not set.
    Clock::time_point armed = Clock::time_point::max();
    auto armTimer = [&] {
        // The timer is only reset when the earliest answer has changed, saving a system call on
        // each loop.
        if (state.scheduled.empty() || armed == state.scheduled.top().due) {
            return;
        }
        armed = state.scheduled.top().due;
        // steady_clock counts from the same origin as CLOCK_MONOTONIC, so its value can be given
        // to the timer as an absolute time.
        const auto since = armed.time_since_epoch();
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since);
        itimerspec when{};
        when.it_value.tv_sec = static_cast<time_t>(seconds.count());
        when.it_value.tv_nsec = static_cast<long>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(since - seconds).count());
        // Zero would disarm it: a moment already past fires at once with the smallest value.
        if (when.it_value.tv_sec == 0 && when.it_value.tv_nsec == 0) {
            when.it_value.tv_nsec = 1;
        }
        timerfd_settime(timer, TFD_TIMER_ABSTIME, &when, nullptr);
    };
    for (;;) {
        armTimer();
        // Waits with no timeout: the timer, a datagram or the wake-up are the only reasons to run
        // again.
        const int readyCount = epoll_wait(poller, ready.data(), static_cast<int>(ready.size()), -1);
        for (int r = 0; r < readyCount; ++r) {
            const std::size_t p = ready[static_cast<std::size_t>(r)].data.u64;
            // Any other events returned in the same wait are left unhandled.
            if (p == 0) {
                ::close(poller);
                ::close(timer);
                return;
            }
            if (p == 2) {
                // Reading the expiration count clears the timer's readiness; `armed` is reset so
                // the next `armTimer` sets it again for whatever is still queued.
                std::uint64_t expirations = 0;
                [[maybe_unused]] auto read = ::read(timer, &expirations, sizeof expirations);
                armed = Clock::time_point::max();
                continue;
            }
            for (;;) {
                sockaddr_in from{};
                socklen_t length = sizeof from;
                const ssize_t received = ::recvfrom(descriptors[p], buffer.data(), buffer.size(), 0,
                                                    reinterpret_cast<sockaddr*>(&from), &length);
                // The loop stops when the socket has no more datagrams (EAGAIN) or on an empty
                // datagram.
                if (received <= 0) {
                    break;
                }
                const ByteView datagram(buffer.data(), static_cast<std::size_t>(received));
                const IPEndpoint sender{ntohl(from.sin_addr.s_addr), ntohs(from.sin_port)};
                if (p == 1) {
                    onWhoIs(datagram, sender);
                    continue;
                }
                // Entries 3 onwards are the devices' sockets, so entry 5 is device 2.
                const std::size_t k = p - 3;
                const ReceivedAPDU request = parseAPDU(datagram);
                // Only confirmed requests are counted and answered; any other kind of datagram is
                // dropped.
                if (request.kind != ReceivedAPDU::Kind::request) {
                    continue;
                }
                // Counting and recording happen before the silence check, so a silent device's
                // requests are still seen in `requestsOf` and `servicesOf`.
                ++state.requests[k];
                {
                    std::lock_guard lock(state.mutex);
                    state.services[k].push_back(request.service);
                }
                if (state.silent[k]) {
                    continue;
                }
                Bytes answer;
                try {
                    answer = answerRequest(k, request);
                } catch (const std::exception&) {
                    // A request whose data cannot be taken apart is rejected with reason 0 instead
                    // of stopping the farm's thread.
                    answer = wire::rejectPDU(request.invokeID, 0);
                }
                // The answer leaves from the device's own socket, so the asker sees it come from
                // that device's endpoint.
                schedule(state.sockets[k], wire::datagram(answer), sender, options_.answerDelay);
            }
        }
        const auto now = Clock::now();
        // Sends every answer whose moment has come, whatever woke the wait; later ones stay queued
        // for the timer.
        while (!state.scheduled.empty() && state.scheduled.top().due <= now) {
            const State::Scheduled& next = state.scheduled.top();
            const sockaddr_in to = socketAddress(next.to.address, next.to.port);
            ::sendto(next.socket, next.bytes.data(), next.bytes.size(), 0,
                     reinterpret_cast<const sockaddr*>(&to), sizeof to);
            // Popped only after sending, as `next` refers to the element at the top.
            state.scheduled.pop();
        }
    }
}

}  // namespace delver::test
