#include <gtest/gtest.h>

#include <optional>

#include "link/NetworkInterface.h"
#include "link/SharedPortListener.h"
#include "tests/link/loopback/LinkTestSupport.h"
#include "tests/netns/support/PlainSocket.h"

// Runs in member "a" of a bridged lab network (ctest wraps it in scripts/netns-lab.sh run):
// a 198.18.0.1, b 198.18.0.2, peer 198.18.0.3, broadcast 198.18.0.255.
namespace delver {
namespace {

using netns::Lab;
using netns::PlainSocket;
using std::chrono::milliseconds;

constexpr std::uint32_t limitedBroadcast = 0xFFFFFFFF;

class LabLinkTest : public testing::Test {
  protected:
    void SetUp() override {
        lab = Lab::fromEnvironment();
        ASSERT_TRUE(lab) << "run through scripts/netns-lab.sh run";
    }

    // A socket in member b, bound to b's address (a limited broadcast needs a source address to
    // find its interface, there being no default route in the lab).
    std::unique_ptr<PlainSocket> socketInB() {
        auto socket = std::make_unique<PlainSocket>(lab->member("b"));
        EXPECT_TRUE(socket->bind(lab->member("b").address, 0, false));
        return socket;
    }

    std::optional<Lab> lab;
    asio::io_context context;
    Collector collector;
};

TEST_F(LabLinkTest, ListsTheLabInterface) {
    const std::vector<NetworkInterface> expected{{"lab0", lab->self().address, Lab::broadcast}};
    EXPECT_EQ(NetworkInterface::all(), expected);
}

TEST_F(LabLinkTest, SendsAndReceivesBroadcasts) {
    UDPLink link(context, 0, 0, collector.handler());
    PlainSocket listenerInB(lab->member("b"));
    ASSERT_TRUE(listenerInB.bind(0, link.port(), false));

    // Out: the link may broadcast.
    link.send(Bytes{0x0B}, {Lab::broadcast, link.port()});
    const auto heard = listenerInB.receive(milliseconds(2000));
    ASSERT_TRUE(heard);
    EXPECT_EQ(heard->bytes, Bytes{0x0B});
    EXPECT_EQ(heard->sender, (IPEndpoint{lab->self().address, link.port()}));

    // In: a broadcast from b reaches the link bound to any address.
    auto sender = socketInB();
    ASSERT_TRUE(sender->send(Bytes{0x0C}, {Lab::broadcast, link.port()}));
    ASSERT_TRUE(runUntil(context, [&] {
        for (const auto& entry : collector.received()) {
            if (entry.bytes == Bytes{0x0C}) {
                return true;
            }
        }
        return false;
    }));
}

struct SharedCase {
    const char* what;
    std::uint32_t destination;
    bool listenerHears;
};

TEST_F(LabLinkTest, SharedListenerHearsBroadcastsButLeavesUnicastToTheHolder) {
    constexpr std::uint16_t port = 47808;
    // The other program, holding the port on any address and allowing reuse.
    PlainSocket holder;
    ASSERT_TRUE(holder.bind(0, port, true));
    ASSERT_TRUE(UDPLink::isPortInUse(port));

    SharedPortListener listener(context, port, NetworkInterface::all(), collector.handler());
    EXPECT_EQ(listener.addresses(), (std::vector<std::uint32_t>{Lab::broadcast, limitedBroadcast}));

    auto sender = socketInB();
    const IPEndpoint from{lab->member("b").address, sender->port()};
    const std::vector<SharedCase> cases{
        {"unicast to the holder's host", lab->self().address, false},
        {"unicast again", lab->self().address, false},
        {"subnet broadcast", Lab::broadcast, true},
        {"limited broadcast", limitedBroadcast, true},
    };
    std::uint8_t marker = 0;
    for (const auto& entry : cases) {
        ++marker;
        ASSERT_TRUE(sender->send(Bytes{marker}, {entry.destination, port})) << entry.what;
        // The holder gets every datagram, unicast included.
        const auto atHolder = holder.receiveFrom(from, milliseconds(2000));
        ASSERT_TRUE(atHolder) << entry.what;
        EXPECT_EQ(atHolder->bytes, Bytes{marker}) << entry.what;
        if (entry.listenerHears) {
            EXPECT_TRUE(runUntil(context, [&] { return collector.count() == 1; })) << entry.what;
        } else {
            runFor(context, milliseconds(200));
        }
        const auto received = collector.received();
        ASSERT_EQ(received.size(), entry.listenerHears ? 1u : 0u) << entry.what;
        if (entry.listenerHears) {
            EXPECT_EQ(received.front(), (Received{{marker}, from})) << entry.what;
        }
        collector.clear();
    }
    listener.close();
}

TEST_F(LabLinkTest, SharedListenerFailsWhenTheHolderAllowsNoReuse) {
    PlainSocket holder;
    ASSERT_TRUE(holder.bind(0, 47809, false));
    try {
        SharedPortListener listener(context, 47809, NetworkInterface::all(), collector.handler());
        FAIL() << "listened beside a holder without reuse";
    } catch (const UDPLinkError& error) {
        EXPECT_EQ(error.kind(), UDPLinkError::Kind::bindFailed);
        EXPECT_EQ(error.port(), 47809);
    }
}

}  // namespace
}  // namespace delver
