/*
 * Implements the engine's lifecycle and event delivery. Construction starts a thread that runs the
 * io_context, and the synchronous calls hop onto that thread through packaged tasks. start and
 * stop close the links and gather every pending, queued and waiting transaction to fail it. post
 * routes each event through the CallbackBacklog to the callback executor. Work posted there first
 * counts itself out with started, then runs, then reports any dropped counts as a DroppedEvents.
 * Handlers are reached through a weak EventHook, so deliveries that arrive after the engine is
 * gone do nothing.
 */
#include "engine/DelverEngine.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <stdexcept>

#include "engine/EngineInternals.h"
#include "engine/OutgoingDatagrams.h"
#include "link/NetworkInterface.h"
#include "link/SharedPortListener.h"
#include "link/UDPLink.h"
#include "protocol/ServiceCodecDiscovery.h"

namespace delver {

namespace {

// Checked before the engine's thread starts: a constructor that throws once the thread runs
// would end the process instead.
std::shared_ptr<CallbackExecutor> required(std::shared_ptr<CallbackExecutor> callbacks) {
    if (!callbacks) {
        throw std::invalid_argument("DelverEngine needs a callback executor");
    }
    return callbacks;
}

// About 31 years.
constexpr double longestTimeoutSeconds = 1e9;

}  // namespace

std::chrono::steady_clock::duration DelverEngine::Configuration::answerTimeout() const {
    // NaN fails every comparison, so std::clamp would pass it through unchanged; it is mapped to 0
    // first. For example, -2 becomes 0 and 5e9 becomes 1e9 seconds before the conversion to clock
    // ticks.
    const double seconds =
        std::isnan(timeout) ? 0.0 : std::clamp(timeout, 0.0, longestTimeoutSeconds);
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(seconds));
}

// The per-host share is clamped to 1..256, so a host can always hold at least one invoke id and
// never more than exist. thread_ is built last and runs context_ at once; keepRunning_, built
// before it, keeps run() from returning while the context is idle.
DelverEngine::DelverEngine(Configuration configuration, std::shared_ptr<CallbackExecutor> callbacks,
                           EngineLimits limits)
    : callbacks_(required(std::move(callbacks))),
      hook_(std::make_shared<EventHook>()),
      limits_(limits),
      outstandingPerHost_(std::clamp<std::size_t>(limits.outstandingPerHost, 1, maxOutstanding)),
      backlog_(std::make_shared<CallbackBacklog>(limits.callbackBacklog, limits.deviceBacklog)),
      keepRunning_(asio::make_work_guard(context_)),
      configuration_(configuration),
      thread_([this] { context_.run(); }) {}

DelverEngine::~DelverEngine() {
    if (std::this_thread::get_id() == thread_.get_id()) {
        // Cannot wait for itself; nothing sound is left to do.
        std::terminate();
    }
    // stop blocks until the engine thread has closed the links and scheduled the failures of every
    // request.
    stop();
    // Requests posted before this point still run (and find the engine stopped); then the
    // context runs out of work and the thread ends.
    keepRunning_.reset();
    thread_.join();
}

template <typename Work>
auto DelverEngine::onEngineThread(Work work) {
    // Waiting on the future from the engine thread would block forever, since the task could only
    // run on that same thread.
    if (std::this_thread::get_id() == thread_.get_id()) {
        throw std::logic_error("a synchronous DelverEngine operation called on its own thread");
    }
    std::packaged_task<decltype(work())()> task(std::move(work));
    auto result = task.get_future();
    // The task is captured by reference; result.get() keeps this frame alive until the task has
    // run, and rethrows any exception the work threw, such as UDPLinkError from start.
    asio::post(context_, [&task] { task(); });
    return result.get();
}

void DelverEngine::setOnEvent(EventHandler handler) {
    // The handler is read on the callback executor in callHook, so it is replaced only under the
    // hook's mutex.
    std::lock_guard lock(hook_->mutex);
    hook_->handler = std::move(handler);
}

void DelverEngine::setOnDevicesTurnedAway(std::function<void()> notice) {
    std::lock_guard lock(hook_->mutex);
    hook_->turnedAway = std::move(notice);
}

std::uint64_t DelverEngine::devicesTurnedAway() {
    return backlog_->devicesTurnedAway();
}

std::uint16_t DelverEngine::start(std::optional<Configuration> configuration) {
    return onEngineThread([this, configuration]() -> std::uint16_t {
        if (configuration) {
            configuration_ = *configuration;
        }
        shutDown();

        // Each start gets a new generation, and each receive handler captures it, so receive
        // learns which start's link delivered a datagram.
        const std::uint64_t generation = ++generation_;
        auto handlerFor = [this, generation](bool viaListener) {
            return [this, generation, viaListener](Bytes bytes, IPEndpoint sender) {
                receive(std::move(bytes), sender, generation, viaListener);
            };
        };

        // When another program holds the port, the engine sends from an ephemeral port and listens
        // on the configured one through a SharedPortListener. Otherwise a single link on the
        // configured port both sends and receives.
        shared_ = UDPLink::isPortInUse(configuration_.port);
        const auto interfaces = NetworkInterface::all();
        if (!shared_) {
            link_ = std::make_unique<UDPLink>(context_, configuration_.port, 0, handlerFor(false));
        } else {
            link_ = std::make_unique<UDPLink>(context_, 0, 0, handlerFor(false));
            try {
                listener_ = std::make_unique<SharedPortListener>(context_, configuration_.port,
                                                                 interfaces, handlerFor(true));
            } catch (const UDPLinkError&) {
                // Runs without it: answers to our own port still arrive.
            }
        }

        localAddresses_.clear();
        for (const auto& interface : interfaces) {
            localAddresses_.insert(interface.address);
        }
        localAddresses_.insert(IPEndpoint::loopbackAddress);
        primaryAddress_.reset();
        // The first interface reported, if there is any, becomes the primary address; with no
        // interfaces it stays empty.
        if (!interfaces.empty()) {
            primaryAddress_ = interfaces.front().address;
        }
        return link_->port();
    });
}

void DelverEngine::stop() {
    // The waiting requests of a large site are failed after the call returns: its caller, the
    // main thread, need not wait for each one's completion.
    onEngineThread([this] { shutDown(true); });
}

bool DelverEngine::isShared() {
    return onEngineThread([this] { return link_ != nullptr && shared_; });
}

bool DelverEngine::isRunning() {
    return onEngineThread([this] { return link_ != nullptr; });
}

DelverEngine::Configuration DelverEngine::configuration() {
    return onEngineThread([this] { return configuration_; });
}

void DelverEngine::shutDown(bool failLater) {
    if (link_) {
        link_->close();
        link_.reset();
    }
    if (listener_) {
        listener_->close();
        listener_.reset();
    }

    // Outstanding transactions come first, in invoke-id slot order. Queued ones are gathered per
    // host and sorted by ticket, so they fail oldest first. The per-device waiting lists follow
    // last, unsorted.
    std::vector<TransactionPtr> collected;
    for (auto& slot : pending_) {
        if (slot) {
            collected.push_back(std::move(slot));
            slot.reset();
        }
    }
    pendingCount_ = 0;
    outstandingByHost_.clear();
    // The waiting ones oldest first, as they would have gone out.
    const std::size_t firstQueued = collected.size();
    for (auto& [host, line] : queued_) {
        for (auto& transaction : line) {
            collected.push_back(std::move(transaction));
        }
    }
    std::sort(
        collected.begin() + static_cast<std::ptrdiff_t>(firstQueued), collected.end(),
        [](const TransactionPtr& a, const TransactionPtr& b) { return a->ticket < b->ticket; });
    queued_.clear();
    queuedCount_ = 0;
    nextInLine_.clear();
    newHostsInLine_.clear();
    for (auto& [device, list] : waiting_) {
        for (auto& transaction : list) {
            collected.push_back(std::move(transaction));
        }
    }
    waiting_.clear();
    busyDevices_.clear();

    failStopped(std::move(collected), failLater);
}

void DelverEngine::sendWhoIs(std::optional<std::uint32_t> low, std::optional<std::uint32_t> high,
                             std::optional<IPEndpoint> target) {
    asio::post(context_, [this, low, high, target] {
        if (!link_) {
            return;
        }
        const Bytes data = ServiceCodec::encodeWhoIs(low, high);
        // A targeted Who-Is is sent without the broadcast flag. Otherwise one broadcast datagram
        // goes to each interface's broadcast address on the configured port.
        if (target) {
            send(OutgoingDatagrams::whoIs(data, false), *target);
            return;
        }
        const Bytes datagram = OutgoingDatagrams::whoIs(data, true);
        for (const auto& interface : NetworkInterface::all()) {
            if (!link_) {
                break;
            }
            send(datagram, IPEndpoint{interface.broadcast, configuration_.port});
        }
    });
}

// Sends through the link when there is one and reports the frame in every case that has a link
// to send from; a failed send is not reported otherwise: requests run into their timeout.
void DelverEngine::send(const Bytes& datagram, IPEndpoint to) {
    if (!link_) {
        return;
    }
    try {
        link_->send(datagram, to);
    } catch (const UDPLinkError&) {
    }
    post(Frame{true, to, datagram, std::chrono::system_clock::now()});
}

void DelverEngine::post(Event event) {
    // Device events do not go through admit. admitDeviceEvent queues the event, merges it into one
    // already waiting, or turns it away. Only the first turn-away since the owner last read the
    // count calls the notice, which is copied out under the mutex so it runs without holding it.
    if (const auto* device = std::get_if<DiscoveredDevice>(&event)) {
        // One event per device waits; it delivers the device's latest announcement.
        const CallbackBacklog::Admission admission = backlog_->admitDeviceEvent(*device);
        if (admission == CallbackBacklog::Admission::firstTurnedAway) {
            std::function<void()> notice;
            {
                std::lock_guard lock(hook_->mutex);
                notice = hook_->turnedAway;
            }
            if (notice) {
                notice();
            }
        }
        if (admission == CallbackBacklog::Admission::queued) {
            toCallbacksAdmitted(
                [hook = std::weak_ptr<EventHook>(hook_), backlog = backlog_, device = *device] {
                    if (auto latest = backlog->takeDevice(device)) {
                        callHook(hook, Event{std::move(*latest)});
                    }
                });
        }
        return;
    }
    // Anything other than a frame or a change of value is kept, so it is always admitted.
    const auto item = std::holds_alternative<Frame>(event) ? CallbackBacklog::Item::frame
                      : std::holds_alternative<ChangeOfValue>(event)
                          ? CallbackBacklog::Item::changeOfValue
                          : CallbackBacklog::Item::kept;
    toCallbacks(item, [hook = std::weak_ptr<EventHook>(hook_), event = std::move(event)] {
        callHook(hook, event);
    });
}

void DelverEngine::toCallbacks(CallbackBacklog::Item item, std::function<void()> work) {
    if (backlog_->admit(item)) {
        toCallbacksAdmitted(std::move(work));
    }
}

void DelverEngine::toCallbacksAdmitted(std::function<void()> work) {
    // started runs before the work, so this item is counted out first. The DroppedEvents comes
    // after the item's own event, and before anything posted later.
    callbacks_->post([hook = std::weak_ptr<EventHook>(hook_), backlog = backlog_,
                      work = std::move(work)] {
        const CallbackBacklog::Dropped dropped = backlog->started();
        work();
        if (dropped.any()) {
            callHook(hook, DroppedEvents{dropped.frames, dropped.changesOfValue, dropped.devices});
        }
    });
}

// Runs on the callback executor: once the engine is gone, its events are dropped.
void DelverEngine::callHook(const std::weak_ptr<EventHook>& hook, const Event& event) {
    // The handler is copied under the mutex and called outside it, so a handler that calls
    // setOnEvent does not block on the same mutex.
    const auto alive = hook.lock();
    if (!alive) {
        return;
    }
    EventHandler handler;
    {
        std::lock_guard lock(alive->mutex);
        handler = alive->handler;
    }
    if (handler) {
        handler(event);
    }
}

}  // namespace delver
