#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>

#include "engine/CallbackBacklog.h"
#include "engine/CallbackExecutor.h"
#include "engine/DeviceAddress.h"
#include "engine/DiscoveredDevice.h"
#include "engine/EngineEvent.h"
#include "engine/EngineLimits.h"
#include "engine/IncomingMessage.h"
#include "engine/RequestDatagram.h"
#include "link/Asio.h"
#include "protocol/APDU.h"
#include "protocol/Bytes.h"
#include "protocol/COVNotification.h"
#include "protocol/IPEndpoint.h"
#include "protocol/RequestFailure.h"
#include "protocol/ServiceChoice.h"

namespace delver {

class UDPLink;
class SharedPortListener;

// The BACnet/IP client engine: owns the UDP port (or shares it with another program), broadcasts
// Who-Is, reports every datagram, I-Am and change-of-value notification as events, and runs
// confirmed requests with invoke ids, timeouts, retries and segmented answers.
//
// All engine state lives on one thread of its own that runs an Asio io_context. `start`, `stop`,
// `isShared`, `isRunning` and `configuration` run there synchronously and must not be called
// from that thread (they throw std::logic_error); Who-Is and requests are posted to it. Events
// and completions are delivered through the CallbackExecutor, in the order the engine posts them;
// while too many wait there, frame and change-of-value events are counted instead (EngineLimits)
// and reported by one DroppedEvents. A device found again while its event waits adds nothing.
// Beyond EngineLimits::deviceBacklog devices waiting, a new one is counted too.
class DelverEngine {
  public:
    struct Configuration {
        std::uint16_t port;
        double timeout = 3.0;  // seconds to wait for an answer after each send
        int retries = 2;       // sends after the first one

        explicit Configuration(std::uint16_t udpPort, double timeoutSeconds = 3.0,
                               int retryCount = 2)
            : port(udpPort), timeout(timeoutSeconds), retries(retryCount) {}
        // The timeout as the request timer counts it. The setting is not bounded: NaN and
        // negative settings wait not at all, and one beyond about 31 years is as good as forever
        // (converting it whole would overflow the clock).
        std::chrono::steady_clock::duration answerTimeout() const;
        friend bool operator==(const Configuration&, const Configuration&) = default;
    };

    // The events the hook receives (engine/EngineEvent.h), under the engine's own names.
    using Frame = EngineFrame;
    using ChangeOfValue = EngineChangeOfValue;
    using DroppedEvents = EngineDroppedEvents;
    using Event = EngineEvent;
    using EventHandler = std::function<void(const Event&)>;

    // A device's acknowledgement: a ComplexACK's service data (segments joined), or a SimpleACK.
    struct Response {
        enum class Kind : std::uint8_t { complex, simple };
        Kind kind = Kind::simple;
        Bytes data;  // empty for simple

        static Response simple() { return Response{}; }
        static Response complex(Bytes serviceData) {
            return Response{Kind::complex, std::move(serviceData)};
        }
        bool isSimple() const { return kind == Kind::simple; }
        friend bool operator==(const Response&, const Response&) = default;
    };

    using Result = std::variant<Response, RequestFailure>;
    using Completion = std::function<void(Result)>;

    // Invoke ids are one byte: at most this many requests are outstanding at once.
    static constexpr std::size_t maxOutstanding = 256;
    // Requests that find every invoke id in use (or their host at EngineLimits::outstandingPerHost,
    // or only the ids kept for other hosts free) wait, at most this many; a request beyond it
    // fails with `busy`.
    static constexpr std::size_t maxQueued = 65536;
    // A segmented answer may grow to this many bytes of service data.
    static constexpr std::size_t maxSegmentedAnswer = 4'000'000;

    // Created stopped; nothing is opened until `start`. The limits are fixed for the engine's life.
    DelverEngine(Configuration configuration, std::shared_ptr<CallbackExecutor> callbacks,
                 EngineLimits limits = EngineLimits{});
    // Stops first, so every request still outstanding or waiting completes with `notRunning`.
    ~DelverEngine();
    DelverEngine(const DelverEngine&) = delete;
    DelverEngine& operator=(const DelverEngine&) = delete;

    // The hook that receives every event on the callback executor. Set it before `start`; it is
    // read at each delivery.
    void setOnEvent(EventHandler handler);

    // Called on the engine's thread when a device is turned away (beyond
    // EngineLimits::deviceBacklog waiting) and none was since the owner last read
    // devicesTurnedAway(): the owner hands it to its own thread and reads the count there, at
    // once, where the DroppedEvents that reports them comes only once the callback executor has
    // caught up with everything that waits before it. Set it before `start`.
    void setOnDevicesTurnedAway(std::function<void()> notice);
    // Any thread: every device turned away since the engine was made. Reading it re-arms the
    // notice above.
    std::uint64_t devicesTurnedAway();

    // Opens the port (the configuration, when given, replaces the current one first). Every
    // request still outstanding or waiting completes with `notRunning` before the new links open.
    // Returns the bound port of the sending link (an ephemeral one when the port is shared).
    // Throws UDPLinkError when the sending link cannot be opened; the engine is stopped then.
    std::uint16_t start(std::optional<Configuration> configuration = std::nullopt);
    // Closes the links; every outstanding or waiting request completes with `notRunning`.
    void stop();
    // Running, and the configured port was held by another program at the last start.
    bool isShared();
    bool isRunning();
    Configuration configuration();

    // Broadcasts Who-Is on every interface (or sends it to `target`), with instance limits when
    // both are given. Does nothing while stopped.
    void sendWhoIs(std::optional<std::uint32_t> low = std::nullopt,
                   std::optional<std::uint32_t> high = std::nullopt,
                   std::optional<IPEndpoint> target = std::nullopt);

    // Sends one confirmed request and calls `completion` on the callback executor with the
    // device's answer or why it failed. Requests to one device go out one at a time. A segmented
    // answer must keep the pace of EngineLimits::answerPace, or the request ends with `timeout`.
    void request(ConfirmedService service, Bytes data, DeviceAddress to, Completion completion);
    // The same for a coroutine: resumes on the caller's executor with the answer, and throws the
    // RequestFailure. The answer goes there from the engine's thread directly, not through the
    // callback executor, whose thread (the model's) need not take part in a device's reads; it
    // reaches the caller after the frame event of the datagram that brought it was posted.
    // Cancelling the caller does not withdraw the request; it runs to its answer, its timeout or
    // the engine's stop.
    asio::awaitable<Response> request(ConfirmedService service, Bytes data, DeviceAddress to);
    // The same two for a request written straight into its datagram (RequestDatagram::write):
    // what the typed requests send, with no list of its own for the service data.
    void request(RequestDatagram request, Completion completion);
    asio::awaitable<Response> request(RequestDatagram request);

  private:
    struct Transaction;
    using TransactionPtr = std::shared_ptr<Transaction>;
    struct EventHook;

    template <typename Work>
    auto onEngineThread(Work work);

    // Lifecycle and dispatch. `failLater`: the requests it ends are failed by a job of their own
    // on the engine's thread, after the caller's (see failStopped).
    void shutDown(bool failLater = false);
    void receive(Bytes bytes, IPEndpoint sender, std::uint64_t generation, bool viaListener);
    void dispatch(IncomingMessage message, bool viaListener);
    void acknowledgeNotification(std::uint8_t invokeID, IPEndpoint source,
                                 const std::optional<NetworkAddress>& sourceNetwork);
    IPEndpoint localSource(IPEndpoint source) const;
    void send(const Bytes& datagram, IPEndpoint to);
    void post(Event event);
    // Posts work to the callback executor through the backlog; an item turned away is dropped.
    void toCallbacks(CallbackBacklog::Item item, std::function<void()> work);
    // Posts work the backlog has admitted.
    void toCallbacksAdmitted(std::function<void()> work);
    static void callHook(const std::weak_ptr<EventHook>& hook, const Event& event);

    // Transactions.
    // Completes every one of `stopped`, taken out of the engine's tables, with notRunning, in
    // order; at once, or when `later`, in a job posted to the engine's thread.
    void failStopped(std::vector<TransactionPtr> stopped, bool later);
    void submit(RequestDatagram request, Completion completion, bool direct);
    void enqueue(const TransactionPtr& transaction);
    void begin(const TransactionPtr& transaction, bool alreadyAccepted);
    void launch(const TransactionPtr& transaction);
    void transmit(const TransactionPtr& transaction);
    void armTimer(const TransactionPtr& transaction);
    void timerFired(const TransactionPtr& transaction);
    void match(const IncomingMessage::Answer& answer, IPEndpoint source);
    void receiveSegment(const TransactionPtr& transaction, const APDU::ComplexACK& ack);
    void sendSegmentACK(const TransactionPtr& transaction, std::uint8_t sequence, bool negative);
    void finish(const TransactionPtr& transaction, Result result);
    void deliver(const TransactionPtr& transaction, Result result);
    void startQueued();
    static std::uint32_t hostOf(const Transaction& transaction);
    bool hostHasRoom(std::uint32_t host) const;
    bool holdsNone(std::uint32_t host) const;
    // Whether the host may take a free invoke id now, beside those waiting in line.
    bool mayTakeInvokeID(std::uint32_t host) const;
    // Puts the host's oldest waiting transaction in line for the next free id.
    void queueInLine(std::uint32_t host);

    // Fixed for the engine's life.
    const std::shared_ptr<CallbackExecutor> callbacks_;
    const std::shared_ptr<EventHook> hook_;
    const EngineLimits limits_;
    const std::size_t outstandingPerHost_;
    // Shared with the work items on the callback executor, which count themselves out.
    const std::shared_ptr<CallbackBacklog> backlog_;

    // Declared before everything that waits on it, so that those go first.
    asio::io_context context_;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> keepRunning_;

    // Touched only on the engine thread.
    Configuration configuration_;
    std::unique_ptr<UDPLink> link_;
    std::unique_ptr<SharedPortListener> listener_;
    bool shared_ = false;
    std::uint64_t generation_ = 0;
    std::unordered_set<std::uint32_t> localAddresses_;
    std::optional<std::uint32_t> primaryAddress_;
    std::array<TransactionPtr, maxOutstanding> pending_;
    std::size_t pendingCount_ = 0;
    std::unordered_map<DeviceAddress, std::deque<TransactionPtr>> waiting_;
    // Devices with a transaction outstanding or in `queued_`.
    std::unordered_set<DeviceAddress> busyDevices_;
    // Outstanding transactions per host (the IP address of the device's endpoint).
    std::unordered_map<std::uint32_t, std::size_t> outstandingByHost_;
    // Transactions waiting for an invoke id, per host, oldest first; no empty lists.
    std::unordered_map<std::uint32_t, std::deque<TransactionPtr>> queued_;
    std::size_t queuedCount_ = 0;
    // The ticket and host of each host's oldest waiting transaction while the host is below its
    // share: who takes the next free id, oldest first.
    std::set<std::pair<std::uint64_t, std::uint32_t>> nextInLine_;
    // Those of `nextInLine_` whose host holds no id: who may take one of the ids kept for them.
    std::set<std::pair<std::uint64_t, std::uint32_t>> newHostsInLine_;
    std::uint64_t nextTicket_ = 0;
    std::uint8_t nextInvokeID_ = 0;

    // Started last, after every field it uses.
    std::thread thread_;
};

}  // namespace delver
