/*
 * Runs inside a bare test namespace. It checks that only loopback is up there, that the guard
 * accepts that namespace, and that a UDP datagram travels between two sockets over 127.0.0.1.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

#include "tests/netns/support/NamespaceGuard.h"

namespace delver::netns {
namespace {

TEST(LoopbackNamespaceTest, HasOnlyLoopbackUp) {
    for (const auto& state : currentInterfaces()) {
        if (state.up) {
            // Down interfaces may exist; only the up ones must be loopback.
            EXPECT_TRUE(state.loopback) << state.name;
        }
    }
    EXPECT_FALSE(currentNamespaceProblem().has_value());
}

TEST(LoopbackNamespaceTest, CarriesADatagramOverLoopback) {
    const int receiver = socket(AF_INET, SOCK_DGRAM, 0);
    const int sender = socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(receiver, 0);
    ASSERT_GE(sender, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port; getsockname then writes the chosen port back into
    // address, so sendto reaches the receiver.
    address.sin_port = 0;
    ASSERT_EQ(bind(receiver, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ASSERT_EQ(getsockname(receiver, reinterpret_cast<sockaddr*>(&address), &length), 0);

    const char message[] = "lo";
    ASSERT_EQ(sendto(sender, message, 2, 0, reinterpret_cast<sockaddr*>(&address), sizeof address),
              2);
    timeval wait{2, 0};
    // With the two-second receive timeout, a lost datagram makes recv fail with -1 instead of
    // blocking the test forever.
    setsockopt(receiver, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    char buffer[8] = {};
    // The buffer is larger than the message, so exactly 2 bytes must arrive, with no terminator
    // sent.
    EXPECT_EQ(recv(receiver, buffer, sizeof buffer, 0), 2);
    EXPECT_EQ(std::memcmp(buffer, message, 2), 0);
    close(receiver);
    close(sender);
}

}  // namespace
}  // namespace delver::netns
