/*
 * Exercises UDPLink over loopback. Each test builds its links on one shared io_context and drives
 * it on the test thread with runUntil or runFor, and a Collector records what a link's handler
 * hands over. PlainSocket plays the other programs: it sends raw datagrams, or holds a port with
 * or without reuse, so that binding, port checks and failures can be provoked. The tests cover
 * delivery and its cut at 2048 bytes, the thread the handler runs on, bind and send errors
 * carrying the system's text, and closing, which frees the port at once and stops delivery, even
 * when called from the handler. They also cover LinkGeneration dropping datagrams of a link
 * started earlier.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <thread>

#include "link/LinkGeneration.h"
#include "tests/link/loopback/LinkTestSupport.h"
#include "tests/netns/support/PlainSocket.h"

// Runs inside a namespace with loopback only (ctest wraps it in scripts/in-netns.sh).
namespace delver {
namespace {

using netns::PlainSocket;
using std::chrono::milliseconds;

// Each byte is i*7+1 kept to 8 bits, so a cut, shifted or reordered datagram compares unequal:
// byte 0 is 1, byte 1 is 8, and byte 37 is 260 mod 256 = 4.
Bytes pattern(std::size_t size) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
    }
    return bytes;
}

class UDPLinkTest : public testing::Test {
  protected:
    asio::io_context context;
    Collector collector;
};

TEST_F(UDPLinkTest, CarriesDatagramsBetweenTwoLinks) {
    // Only b collects, so a count of one means b heard a; a's own handler drops anything sent to
    // it.
    UDPLink a(context, 0, 0, [](Bytes, IPEndpoint) {});
    UDPLink b(context, 0, 0, collector.handler());
    // Port 0 asks for an ephemeral port, read back from the system.
    EXPECT_NE(a.port(), 0);
    EXPECT_NE(b.port(), 0);
    EXPECT_NE(a.port(), b.port());

    a.send(Bytes{0x81, 0x0A, 0x00, 0x04}, {loopback, b.port()});
    ASSERT_TRUE(runUntil(context, [&] { return collector.count() == 1; }));
    // The sender reads back as loopback with a's port, because a's datagram leaves through the
    // loopback interface.
    const Received expected{{0x81, 0x0A, 0x00, 0x04}, {loopback, a.port()}};
    EXPECT_EQ(collector.received().front(), expected);
}

TEST_F(UDPLinkTest, HandsOverEachDatagramInOrderCutTo2048Bytes) {
    UDPLink link(context, 0, 0, collector.handler());
    PlainSocket sender;
    ASSERT_TRUE(sender.bind(loopback, 0, false));
    // An empty datagram is not handed over; the longest whole one has 2048 bytes.
    for (std::size_t size : {0, 1, 2047, 2048, 2049, 3000, 5}) {
        // Each size goes out as its own datagram, and the size is printed with any failed send.
        ASSERT_TRUE(sender.send(pattern(size), {loopback, link.port()})) << size;
    }
    // Six of the seven arrive because the empty one is never handed over. Running another 100 ms
    // afterwards would let a seventh show up, so the size check below would catch it.
    ASSERT_TRUE(runUntil(context, [&] { return collector.count() == 6; }));
    runFor(context, milliseconds(100));
    const auto received = collector.received();
    ASSERT_EQ(received.size(), 6u);
    // The datagrams of 2049 and 3000 bytes arrive as the first 2048 bytes of their pattern, so the
    // cut keeps the head. Sending order is kept.
    const std::vector<std::size_t> sizes{1, 2047, 2048, 2048, 2048, 5};
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        EXPECT_EQ(received[i].bytes, pattern(sizes[i])) << i;
        EXPECT_EQ(received[i].sender, (IPEndpoint{loopback, sender.port()}));
    }
}

TEST_F(UDPLinkTest, HandlerRunsOnTheThreadThatRunsTheContext) {
    std::thread::id handlerThread;
    std::atomic<bool> arrived = false;
    UDPLink link(context, 0, 0, [&](Bytes, IPEndpoint) {
        handlerThread = std::this_thread::get_id();
        arrived = true;
    });
    // Without the work guard, run() would return as soon as nothing is pending, and the runner
    // thread could end before the datagram is sent.
    auto guard = asio::make_work_guard(context);
    std::thread runner([&] { context.run(); });
    const auto runnerThread = runner.get_id();
    // Sent from this thread while the context runs on the other one.
    UDPLink sender(context, 0, 0, [](Bytes, IPEndpoint) {});
    sender.send(Bytes{1}, {loopback, link.port()});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    // This thread only polls the atomic flag; it must not run the context itself, or the handler
    // could run here instead.
    while (!arrived && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(milliseconds(5));
    }
    // Closing both links, dropping the guard and stopping the context lets run() return so join
    // does not hang. The join also makes the handler's write of handlerThread visible to this
    // thread.
    link.close();
    sender.close();
    guard.reset();
    context.stop();
    runner.join();
    ASSERT_TRUE(arrived);
    EXPECT_EQ(handlerThread, runnerThread);
}

TEST_F(UDPLinkTest, BindFailsWithTheSystemsTextWhenThePortIsHeld) {
    PlainSocket holder;
    ASSERT_TRUE(holder.bind(0, 0, false));
    const std::uint16_t port = holder.port();
    try {
        UDPLink link(context, port, 0, collector.handler());
        FAIL() << "bound a held port";
    } catch (const UDPLinkError& error) {
        // The expected error carries the held port and strerror(EADDRINUSE), so the message is the
        // system's own text, not a fixed one.
        EXPECT_EQ(error, UDPLinkError::bindFailed(port, std::strerror(EADDRINUSE)));
    }
}

TEST_F(UDPLinkTest, FailedBindLeavesNothingOpen) {
    std::uint16_t port = 0;
    {
        PlainSocket holder;
        ASSERT_TRUE(holder.bind(0, 0, false));
        port = holder.port();
        // A socket left open by any of the three failed constructors would keep the port held once
        // the holder's block ends.
        for (int attempt = 0; attempt < 3; ++attempt) {
            EXPECT_THROW(UDPLink(context, port, 0, collector.handler()), UDPLinkError);
        }
    }
    // Once the holder is gone the port is free: no failed link kept a socket on it.
    EXPECT_FALSE(UDPLink::isPortInUse(port));
}

TEST_F(UDPLinkTest, TellsWhetherAPortIsHeld) {
    // Port 0 is never reported as held.
    EXPECT_FALSE(UDPLink::isPortInUse(0));

    PlainSocket plain;
    ASSERT_TRUE(plain.bind(0, 0, false));
    EXPECT_TRUE(UDPLink::isPortInUse(plain.port()));

    PlainSocket reusing;
    ASSERT_TRUE(reusing.bind(0, 0, true));
    // A holder that allows reuse still counts as holding the port.
    EXPECT_TRUE(UDPLink::isPortInUse(reusing.port()));

    UDPLink link(context, 0, 0, collector.handler());
    EXPECT_TRUE(UDPLink::isPortInUse(link.port()));

    // A free port is reported free and stays free: a socket without reuse can bind it after.
    std::uint16_t freePort = 0;
    {
        PlainSocket probe;
        ASSERT_TRUE(probe.bind(0, 0, false));
        freePort = probe.port();
    }
    // The probe closed at the end of its block. The bind without reuse that follows shows that
    // isPortInUse neither found the port held nor kept it held itself.
    EXPECT_FALSE(UDPLink::isPortInUse(freePort));
    PlainSocket after;
    EXPECT_TRUE(after.bind(0, freePort, false));
}

TEST_F(UDPLinkTest, SendAfterCloseThrowsClosed) {
    UDPLink link(context, 0, 0, collector.handler());
    EXPECT_FALSE(link.isClosed());
    link.close();
    // A second close is accepted and leaves the link closed.
    link.close();
    EXPECT_TRUE(link.isClosed());
    try {
        // The error is closed(), not sendFailed, so the closed state is checked before the
        // destination is tried.
        link.send(Bytes{1}, {loopback, 47808});
        FAIL() << "sent on a closed link";
    } catch (const UDPLinkError& error) {
        EXPECT_EQ(error, UDPLinkError::closed());
    }
}

TEST_F(UDPLinkTest, ClosingFreesThePortAtOnce) {
    // A stop followed at once by a start must find the port free.
    UDPLink first(context, 0, 0, collector.handler());
    const std::uint16_t port = first.port();
    // No context run comes between close and the port check, so close must release the socket
    // right away, not through a queued operation.
    first.close();
    EXPECT_FALSE(UDPLink::isPortInUse(port));
    std::optional<UDPLink> second;
    // The second link binds the same port number without reuse, which works only if the first
    // socket is really gone.
    ASSERT_NO_THROW(second.emplace(context, port, 0, collector.handler()));
    EXPECT_EQ(second->port(), port);

    // So does releasing a link.
    second.reset();
    // The destructor of a link that was never closed frees the port too.
    EXPECT_FALSE(UDPLink::isPortInUse(port));
}

TEST_F(UDPLinkTest, NoDatagramReachesTheHandlerAfterClose) {
    UDPLink link(context, 0, 0, collector.handler());
    PlainSocket sender;
    ASSERT_TRUE(sender.bind(loopback, 0, false));
    // Waiting in the socket, and perhaps already taken up, when the link closes.
    ASSERT_TRUE(sender.send(Bytes{1}, {loopback, link.port()}));
    // The pause gives the datagram time to reach the socket, and perhaps a pending read, before
    // the link closes.
    std::this_thread::sleep_for(milliseconds(50));
    link.close();
    // 300 ms of running would deliver the datagram if close had not stopped it.
    runFor(context, milliseconds(300));
    EXPECT_EQ(collector.count(), 0u);
}

TEST_F(UDPLinkTest, CloseFromTheHandlerStopsTheNextDatagrams) {
    std::vector<Bytes> seen;
    std::optional<UDPLink> link;
    // The handler closes the very link it belongs to through the optional, which is filled before
    // any datagram is sent.
    link.emplace(context, 0, 0, [&](Bytes bytes, IPEndpoint) {
        seen.push_back(bytes);
        link->close();
    });
    PlainSocket sender;
    ASSERT_TRUE(sender.bind(loopback, 0, false));
    // All three datagrams are queued before the context runs, so they are all waiting when the
    // first handler call closes the link.
    for (std::uint8_t i = 1; i <= 3; ++i) {
        ASSERT_TRUE(sender.send(Bytes{i}, {loopback, link->port()}));
    }
    runFor(context, milliseconds(300));
    // Only the first datagram gets through; the two queued behind it never reach the handler.
    EXPECT_EQ(seen, (std::vector<Bytes>{{1}}));
}

struct SendFailureCase {
    const char* what;
    std::size_t size;
    IPEndpoint to;
    int error;
};

TEST_F(UDPLinkTest, FailedSendGivesTheSystemsTextAndKeepsTheLinkOpen) {
    UDPLink link(context, 0, 0, [](Bytes, IPEndpoint) {});
    UDPLink receiver(context, 0, 0, collector.handler());
    // Only loopback exists here, so the first case fails with ENETUNREACH. The second sends 70000
    // bytes, more than one UDP datagram can carry, and fails with EMSGSIZE.
    const std::vector<SendFailureCase> cases{
        // Nothing but loopback here: no route to the lab network.
        {"no route", 10, {0xC6120063, 47808}, ENETUNREACH},
        {"longer than a UDP datagram", 70000, {loopback, receiver.port()}, EMSGSIZE},
    };
    for (const auto& entry : cases) {
        try {
            link.send(pattern(entry.size), entry.to);
            ADD_FAILURE() << entry.what << ": sent";
        } catch (const UDPLinkError& error) {
            // Send errors carry only the system's text, with no port.
            EXPECT_EQ(error, UDPLinkError::sendFailed(std::strerror(entry.error))) << entry.what;
        }
    }
    // Both failures leave the link open, and the datagram sent after them still arrives.
    EXPECT_FALSE(link.isClosed());
    link.send(Bytes{9}, {loopback, receiver.port()});
    ASSERT_TRUE(runUntil(context, [&] { return collector.count() == 1; }));
    EXPECT_EQ(collector.received().front().bytes, Bytes{9});
}

TEST_F(UDPLinkTest, DatagramsOfAnEarlierGenerationAreDropped) {
    LinkGeneration generation;
    Collector early;
    // The earlier link is still open when the new start begins; its datagrams are dropped.
    UDPLink earlier(context, 0, 0, generation.begin(early.handler()));
    UDPLink sender(context, 0, 0, [](Bytes, IPEndpoint) {});
    sender.send(Bytes{1}, {loopback, earlier.port()});
    ASSERT_TRUE(runUntil(context, [&] { return early.count() == 1; }));

    // Datagram 2 is sent while earlier is still current, but the context runs only after current
    // begins, and datagram 2 is dropped too. The generation is checked when a datagram is handed
    // over, not when it is sent.
    sender.send(Bytes{2}, {loopback, earlier.port()});
    UDPLink current(context, 0, 0, generation.begin(collector.handler()));
    sender.send(Bytes{3}, {loopback, current.port()});
    sender.send(Bytes{4}, {loopback, earlier.port()});
    ASSERT_TRUE(runUntil(context, [&] { return collector.count() == 1; }));
    // The extra 200 ms gives datagrams 2 and 4 time to arrive if they were going to be passed on.
    runFor(context, milliseconds(200));
    EXPECT_EQ(early.count(), 1u);
    ASSERT_EQ(collector.count(), 1u);
    EXPECT_EQ(collector.received().front().bytes, Bytes{3});
}

}  // namespace
}  // namespace delver
