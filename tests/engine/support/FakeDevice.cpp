/*
 * Stands in for a device: a bound UDP socket whose worker thread, run, receives each datagram,
 * records it with its sender and arrival time, and hands it to the current script. The script's
 * replies are queued with due times and sent from that same thread, so scheduled_ needs no lock.
 * An eventfd wakes the worker so that the destructor can join it. Tests read received or wait in
 * waitForReceived, and setScript swaps the script under the mutex. apduOffset and invokeIDOf parse
 * a request's header to reach its APDU.
 */
#include "tests/engine/support/FakeDevice.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "tests/support/Watchdog.h"

namespace delver::test {

namespace {

sockaddr_in socketAddress(IPEndpoint endpoint) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(endpoint.port);
    address.sin_addr.s_addr = htonl(endpoint.address);
    return address;
}

std::system_error lastError(const char* what) {
    return std::system_error(errno, std::generic_category(), what);
}

}  // namespace

FakeDevice::FakeDevice(Options options) {
    descriptor_ = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (descriptor_ < 0) {
        throw lastError("socket");
    }
    const int on = 1;
    // SO_BROADCAST lets the device send to broadcast addresses; the result is not checked.
    setsockopt(descriptor_, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    if (options.reuseAddress) {
        setsockopt(descriptor_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    }
    // Room for a whole window of segments and for bursts of requests.
    const int buffer = 4 << 20;
    // Asks for 4 MiB; the kernel may grant less.
    setsockopt(descriptor_, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
    const sockaddr_in local = socketAddress(IPEndpoint{options.address, options.port});
    if (bind(descriptor_, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        // errno is captured before close, which could overwrite it.
        const auto error = lastError("bind");
        close(descriptor_);
        throw error;
    }
    sockaddr_in bound{};
    socklen_t length = sizeof bound;
    // With port 0 the kernel picks the port, and getsockname reads it back; the address is kept
    // from options.
    getsockname(descriptor_, reinterpret_cast<sockaddr*>(&bound), &length);
    endpoint_ = IPEndpoint{options.address, ntohs(bound.sin_port)};
    wake_ = eventfd(0, EFD_CLOEXEC);
    thread_ = std::thread([this] { run(); });
}

FakeDevice::~FakeDevice() {
    const std::uint64_t one = 1;
    // Any nonzero write makes wake_ readable, which run takes as the signal to stop; replies still
    // scheduled are dropped.
    [[maybe_unused]] const auto written = write(wake_, &one, sizeof one);
    thread_.join();
    close(wake_);
    close(descriptor_);
}

void FakeDevice::setScript(Script script) {
    // The worker keeps its own copy of the pointer, so a swap never changes a script that is
    // mid-call; an empty script stores null, meaning no replies.
    auto shared = script ? std::make_shared<const Script>(std::move(script)) : nullptr;
    std::lock_guard lock(mutex_);
    script_ = std::move(shared);
}

void FakeDevice::send(ByteView bytes, IPEndpoint to) {
    sendNow(bytes, to);
}

void FakeDevice::sendNow(ByteView bytes, IPEndpoint to) {
    const sockaddr_in address = socketAddress(to);
    sendto(descriptor_, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&address),
           sizeof address);
}

std::vector<ReceivedDatagram> FakeDevice::received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

bool FakeDevice::waitForReceived(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // Counts every datagram since construction, not just those since this call.
    return arrived_.wait_for(lock, watchdog(timeout), [&] { return received_.size() >= count; });
}

void FakeDevice::run() {
    std::vector<std::uint8_t> buffer(65536);
    while (true) {
        const auto now = std::chrono::steady_clock::now();
        // Send what is due, earliest first; equal times keep the script's order.
        std::stable_sort(scheduled_.begin(), scheduled_.end(),
                         [](const Scheduled& a, const Scheduled& b) { return a.due < b.due; });
        // Sorted on every pass because replies are appended in arrival order; a reply with zero
        // delay goes out on the next pass.
        while (!scheduled_.empty() && scheduled_.front().due <= now) {
            sendNow(scheduled_.front().bytes, scheduled_.front().to);
            scheduled_.erase(scheduled_.begin());
        }
        // With nothing scheduled, poll waits without limit; otherwise it waits until the next due
        // time, rounded up so it does not wake early (2.3 ms left gives 3) and clamped to 0 when
        // overdue.
        int wait = -1;
        if (!scheduled_.empty()) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(
                scheduled_.front().due - std::chrono::steady_clock::now());
            wait = static_cast<int>(std::max<std::int64_t>(left.count(), 0));
        }
        pollfd entries[2] = {{descriptor_, POLLIN, 0}, {wake_, POLLIN, 0}};
        // On EINTR the revents stay zero, so the loop simply starts again.
        if (poll(entries, 2, wait) < 0 && errno != EINTR) {
            return;
        }
        // The wake descriptor is checked before the socket, so stopping wins even when data is
        // waiting.
        if (entries[1].revents & POLLIN) {
            return;
        }
        if (!(entries[0].revents & POLLIN)) {
            continue;
        }
        sockaddr_in from{};
        socklen_t length = sizeof from;
        const ssize_t count = recvfrom(descriptor_, buffer.data(), buffer.size(), 0,
                                       reinterpret_cast<sockaddr*>(&from), &length);
        if (count < 0) {
            continue;
        }
        ReceivedDatagram datagram{Bytes(buffer.begin(), buffer.begin() + count),
                                  IPEndpoint{ntohl(from.sin_addr.s_addr), ntohs(from.sin_port)},
                                  std::chrono::steady_clock::now()};
        std::shared_ptr<const Script> script;
        {
            std::lock_guard lock(mutex_);
            received_.push_back(datagram);
            script = script_;
        }
        arrived_.notify_all();
        if (script) {
            for (auto& reply : (*script)(datagram)) {
                // Delays count from the request's arrival, not from when the script returned, and
                // each reply goes back to the sender.
                scheduled_.push_back(
                    {datagram.at + reply.delay, std::move(reply.bytes), datagram.sender});
            }
        }
    }
}

// With plain control 0x00 the APDU starts at 6; with a destination (0x20) and DLEN 6 it starts at
// 6 + 3 + 6 + 1 = 16.
std::optional<std::size_t> FakeDevice::apduOffset(ByteView datagram) {
    // BVLL: type, function, two length octets. NPDU: version, control, and with a destination
    // DNET (2), DLEN, DADR (DLEN octets) and, after any source, the hop count.
    if (datagram.size() < 6 || datagram[0] != 0x81) {
        return std::nullopt;
    }
    std::size_t offset = 6;
    const std::uint8_t control = datagram[5];
    if (control & 0x20) {
        if (datagram.size() < offset + 3) {
            return std::nullopt;
        }
        // Three octets for DNET and DLEN, then DLEN octets of DADR, then one hop-count octet.
        offset += 3 + datagram[offset + 2] + 1;
    }
    // A DLEN past the end is rejected; an offset equal to the size is accepted and leaves an empty
    // APDU.
    if (offset > datagram.size()) {
        return std::nullopt;
    }
    return offset;
}

std::optional<std::uint8_t> FakeDevice::invokeIDOf(ByteView request) {
    const auto offset = apduOffset(request);
    // This needs four APDU octets and a high nibble of 0, the confirmed-request type; the invoke
    // id is the third octet, so "00 05 2A 01" gives 0x2A.
    if (!offset || request.size() < *offset + 4 || (request[*offset] & 0xF0) != 0x00) {
        return std::nullopt;
    }
    return request[*offset + 2];
}

}  // namespace delver::test
