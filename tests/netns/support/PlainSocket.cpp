/*
 * Wraps an IPv4 UDP socket that tests use to talk to the lab directly. It is opened either in the
 * calling process's network namespace or, through a short-lived thread that enters a lab member's
 * namespace, in that member's namespace. The socket stays in the namespace it was created in. bind
 * and send both turn on SO_BROADCAST. receive and receiveFrom pass their timeout through
 * test::watchdog and then read through receiveWithin, which polls once and reads one datagram. The
 * descriptor is owned by the object and closed in the destructor.
 */
#include "tests/netns/support/PlainSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <thread>

#include "tests/support/Watchdog.h"

namespace delver::netns {

namespace {

// SOCK_CLOEXEC keeps exec'd child processes from inheriting the descriptor. On failure this
// returns -1 with errno set, and each caller checks for that.
int openSocket() {
    return socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
}

sockaddr_in socketAddress(std::uint32_t address, std::uint16_t port) {
    sockaddr_in result{};
    result.sin_family = AF_INET;
    result.sin_port = htons(port);
    result.sin_addr.s_addr = htonl(address);
    return result;
}

}  // namespace

PlainSocket::PlainSocket() : descriptor_(openSocket()) {
    if (descriptor_ < 0) {
        throw std::system_error(errno, std::generic_category(), "socket");
    }
}

PlainSocket::PlainSocket(const LabMember& member) {
    // Only the thread that enters a namespace moves; a socket made there stays there.
    int error = 0;
    // The lambda writes error and descriptor_ by reference, and join() finishes before either is
    // read. errno is per thread, so it has to be copied into error inside the thread.
    std::thread([&] {
        const std::string path = "/var/run/netns/" + member.netns;
        const int namespaceFile = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        // When open fails, setns is skipped by short-circuiting, so error keeps open's errno.
        if (namespaceFile < 0 || setns(namespaceFile, CLONE_NEWNET) != 0) {
            error = errno;
        } else {
            descriptor_ = openSocket();
            if (descriptor_ < 0) {
                error = errno;
            }
        }
        if (namespaceFile >= 0) {
            close(namespaceFile);
        }
    }).join();
    // descriptor_ stays at its default -1 after an open, setns or socket failure, so this one
    // check covers all three.
    if (descriptor_ < 0) {
        throw std::system_error(error, std::generic_category(), "socket in " + member.netns);
    }
}

PlainSocket::~PlainSocket() {
    close(descriptor_);
}

bool PlainSocket::bind(std::uint32_t address, std::uint16_t port, bool reuseAddress) {
    const int on = 1;
    setsockopt(descriptor_, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    if (reuseAddress) {
        setsockopt(descriptor_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    }
    const sockaddr_in local = socketAddress(address, port);
    return ::bind(descriptor_, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0;
}

// After binding to port 0 this reports the port the system chose.
std::uint16_t PlainSocket::port() const {
    sockaddr_in local{};
    socklen_t length = sizeof local;
    getsockname(descriptor_, reinterpret_cast<sockaddr*>(&local), &length);
    return ntohs(local.sin_port);
}

// SO_BROADCAST is set here too, so a socket that was never bound can still send to a broadcast
// address. The send succeeds only when sendto reports every byte.
bool PlainSocket::send(ByteView bytes, IPEndpoint to) {
    const int on = 1;
    setsockopt(descriptor_, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    const sockaddr_in target = socketAddress(to.address, to.port);
    return sendto(descriptor_, bytes.data(), bytes.size(), 0,
                  reinterpret_cast<const sockaddr*>(&target),
                  sizeof target) == static_cast<ssize_t>(bytes.size());
}

std::optional<Datagram> PlainSocket::receive(std::chrono::milliseconds timeout) {
    return receiveWithin(test::watchdog(timeout));
}

// A poll result of 0 (timeout) or -1 (error) both give nothing. The 65536-byte buffer holds any
// IPv4 UDP payload whole.
std::optional<Datagram> PlainSocket::receiveWithin(std::chrono::milliseconds timeout) {
    pollfd entry{descriptor_, POLLIN, 0};
    if (poll(&entry, 1, static_cast<int>(timeout.count())) <= 0) {
        return std::nullopt;
    }
    std::uint8_t buffer[65536];
    sockaddr_in from{};
    socklen_t length = sizeof from;
    const ssize_t count = recvfrom(descriptor_, buffer, sizeof buffer, 0,
                                   reinterpret_cast<sockaddr*>(&from), &length);
    if (count < 0) {
        return std::nullopt;
    }
    return Datagram{Bytes(buffer, buffer + count),
                    IPEndpoint{ntohl(from.sin_addr.s_addr), ntohs(from.sin_port)}};
}

// The deadline is fixed once, so skipped datagrams use up the same budget instead of restarting
// it. For example, with 500 ms, a foreign datagram at 200 ms leaves about 300 ms for the next
// wait. duration_cast truncates, so under 1 ms left ends the loop.
std::optional<Datagram> PlainSocket::receiveFrom(IPEndpoint from,
                                                 std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + test::watchdog(timeout);
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return std::nullopt;
        }
        auto datagram = receiveWithin(left);
        if (!datagram || datagram->sender == from) {
            return datagram;
        }
    }
}

}  // namespace delver::netns
