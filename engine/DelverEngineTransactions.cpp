// Confirmed requests: queueing per device, invoke ids, sends, resends and completions.

#include "engine/DelverEngine.h"

#include <algorithm>
#include <chrono>
#include "engine/EngineInternals.h"
#include "link/UDPLink.h"

namespace delver {

void DelverEngine::request(ConfirmedService service, Bytes data, DeviceAddress to,
                           Completion completion) {
    request(RequestDatagram::of(std::move(to), service, data), std::move(completion));
}

void DelverEngine::request(RequestDatagram request, Completion completion) {
    submit(std::move(request), std::move(completion), false);
}

void DelverEngine::submit(RequestDatagram request, Completion completion, bool direct) {
    asio::post(context_, [this, request = std::move(request), completion = std::move(completion),
                          direct]() mutable {
        auto transaction =
            std::make_shared<Transaction>(context_, std::move(request), std::move(completion));
        transaction->direct = direct;
        enqueue(transaction);
    });
}

asio::awaitable<DelverEngine::Response> DelverEngine::request(ConfirmedService service, Bytes data,
                                                              DeviceAddress to) {
    return request(RequestDatagram::of(std::move(to), service, data));
}

asio::awaitable<DelverEngine::Response> DelverEngine::request(RequestDatagram request) {
    // The request is handed to the engine at once and never withdrawn: no cancellation handler
    // is installed, so cancelling the caller only takes effect after the answer.
    auto initiate = [this](auto handler, RequestDatagram datagram) {
        auto resumeOn = asio::prefer(asio::get_associated_executor(handler),
                                     asio::execution::outstanding_work.tracked);
        auto shared = std::make_shared<decltype(handler)>(std::move(handler));
        // Straight from the engine's thread to the caller's executor: the answer does not
        // wait its turn among the events on the callback executor (the model's main thread).
        submit(
            std::move(datagram),
            [shared, resumeOn](Result result) {
                asio::post(resumeOn, [shared, result = std::move(result)]() mutable {
                    if (auto* response = std::get_if<Response>(&result)) {
                        (*shared)(std::exception_ptr(), std::move(*response));
                    } else {
                        (*shared)(std::make_exception_ptr(std::get<RequestFailure>(result)),
                                  Response{});
                    }
                });
            },
            true);
    };
    co_return co_await asio::async_initiate<const asio::use_awaitable_t<>&,
                                            void(std::exception_ptr, Response)>(
        initiate, asio::use_awaitable, std::move(request));
}

void DelverEngine::enqueue(const TransactionPtr& transaction) {
    transaction->retriesLeft = configuration_.retries;
    transaction->reassembly = SegmentReassembly(SegmentReassembly::Rules{
        maxSegmentedAnswer, limits_.answerPace.window(configuration_.timeout),
        limits_.answerPace.minimumBytesPerSecond, limits_.answerPace.longestAnswer});
    if (!link_) {
        deliver(transaction, RequestFailure::notRunning());
        return;
    }
    if (busyDevices_.contains(transaction->device)) {
        waiting_[transaction->device].push_back(transaction);
        return;
    }
    begin(transaction, false);
}

// A request that finds every invoke id in use, or its host at its share of them, or only the ids
// kept for hosts that hold none free while its host holds some, waits for the next free id rather
// than failing; only more than `maxQueued` waiting turns new requests away. One taken from its
// device's list was accepted before and always waits. Waiting requests take free ids oldest
// first, skipping those whose host holds its share, and those whose host holds any while only the
// kept ids are free.
void DelverEngine::begin(const TransactionPtr& transaction, bool alreadyAccepted) {
    const std::uint32_t host = hostOf(*transaction);
    const bool olderInLine = holdsNone(host) ? !newHostsInLine_.empty() : !nextInLine_.empty();
    if (!olderInLine && !queued_.contains(host) && mayTakeInvokeID(host)) {
        launch(transaction);
        return;
    }
    if (!alreadyAccepted && queuedCount_ >= maxQueued) {
        deliver(transaction, RequestFailure::busy());
        return;
    }
    transaction->ticket = nextTicket_++;
    auto& line = queued_[host];
    line.push_back(transaction);
    ++queuedCount_;
    if (line.size() == 1) {
        queueInLine(host);
    }
    busyDevices_.insert(transaction->device);
}

std::uint32_t DelverEngine::hostOf(const Transaction& transaction) {
    return transaction.device.endpoint.address;
}

bool DelverEngine::hostHasRoom(std::uint32_t host) const {
    const auto found = outstandingByHost_.find(host);
    return found == outstandingByHost_.end() || found->second < outstandingPerHost_;
}

bool DelverEngine::holdsNone(std::uint32_t host) const {
    return !outstandingByHost_.contains(host);
}

bool DelverEngine::mayTakeInvokeID(std::uint32_t host) const {
    const std::size_t free = maxOutstanding - pendingCount_;
    if (free == 0) {
        return false;
    }
    return holdsNone(host) || (hostHasRoom(host) && free > limits_.invokeIDsKeptForNewHosts);
}

void DelverEngine::queueInLine(std::uint32_t host) {
    const auto line = queued_.find(host);
    if (line == queued_.end() || !hostHasRoom(host)) {
        return;
    }
    const std::pair<std::uint64_t, std::uint32_t> entry{line->second.front()->ticket, host};
    nextInLine_.insert(entry);
    if (holdsNone(host)) {
        newHostsInLine_.insert(entry);
    }
}

void DelverEngine::launch(const TransactionPtr& transaction) {
    std::uint8_t candidate = nextInvokeID_;
    while (pending_[candidate]) {
        ++candidate;
        nextInvokeID_ = candidate;
    }
    transaction->invokeID = candidate;
    transaction->datagram[transaction->invokeIDAt] = candidate;
    nextInvokeID_ = static_cast<std::uint8_t>(candidate + 1);
    pending_[candidate] = transaction;
    ++pendingCount_;
    ++outstandingByHost_[hostOf(*transaction)];
    busyDevices_.insert(transaction->device);
    transmit(transaction);
}

void DelverEngine::transmit(const TransactionPtr& transaction) {
    send(transaction->datagram, transaction->device.endpoint);
    armTimer(transaction);
}

void DelverEngine::armTimer(const TransactionPtr& transaction) {
    const std::uint64_t arming = ++transaction->arming;
    // A segmented answer ends when its time runs out, however lively its segments.
    auto expiry = std::chrono::steady_clock::now() + configuration_.answerTimeout();
    if (const auto deadline = transaction->reassembly.deadline()) {
        expiry = std::min(expiry, *deadline);
    }
    transaction->timer.expires_at(expiry);
    transaction->timer.async_wait([this, weak = std::weak_ptr<Transaction>(transaction),
                                   arming](const asio::error_code& error) {
        const auto alive = weak.lock();
        if (error || !alive || alive->arming != arming) {
            return;
        }
        timerFired(alive);
    });
}

void DelverEngine::timerFired(const TransactionPtr& transaction) {
    if (pending_[transaction->invokeID] != transaction) {
        return;
    }
    if (transaction->retriesLeft <= 0 || transaction->reassembly.receiving()) {
        finish(transaction, RequestFailure::timeout());
        return;
    }
    --transaction->retriesLeft;
    transmit(transaction);
}

void DelverEngine::match(const IncomingMessage::Answer& answer, IPEndpoint source) {
    const TransactionPtr transaction = pending_[answer.invokeID];
    if (!transaction || transaction->device.endpoint != source) {
        return;
    }
    const APDU& apdu = answer.apdu;
    if (const auto* ack = apdu.as<APDU::ComplexACK>()) {
        if (ack->segment) {
            receiveSegment(transaction, *ack);
        } else {
            finish(transaction, Response::complex(ack->data));
        }
    } else if (apdu.as<APDU::SimpleACK>()) {
        finish(transaction, Response::simple());
    } else if (const auto* error = apdu.as<APDU::Error>()) {
        finish(transaction, RequestFailure::error(error->errorClass, error->errorCode));
    } else if (const auto* reject = apdu.as<APDU::Reject>()) {
        finish(transaction, RequestFailure::reject(reject->reason));
    } else if (const auto* abort = apdu.as<APDU::Abort>()) {
        finish(transaction, RequestFailure::abort(abort->reason));
    }
}

void DelverEngine::finish(const TransactionPtr& transaction, Result result) {
    ++transaction->arming;
    transaction->timer.cancel();
    pending_[transaction->invokeID].reset();
    --pendingCount_;
    if (transaction->slow) {
        --slowAnswers_;
    }
    const std::uint32_t host = hostOf(*transaction);
    if (const auto held = outstandingByHost_.find(host);
        held != outstandingByHost_.end() && --held->second == 0) {
        outstandingByHost_.erase(held);
    }
    // Below its share again (or holding none): the host's oldest waiting request may take the
    // next free id.
    queueInLine(host);
    busyDevices_.erase(transaction->device);
    deliver(transaction, std::move(result));

    if (const auto found = waiting_.find(transaction->device); found != waiting_.end()) {
        const TransactionPtr next = std::move(found->second.front());
        found->second.pop_front();
        if (found->second.empty()) {
            waiting_.erase(found);
        }
        begin(next, true);
    }
    startQueued();
}

void DelverEngine::startQueued() {
    while (pendingCount_ < maxOutstanding) {
        // Only the kept ids left: they go to hosts that hold none.
        const bool onlyKept = maxOutstanding - pendingCount_ <= limits_.invokeIDsKeptForNewHosts;
        const auto& line = onlyKept ? newHostsInLine_ : nextInLine_;
        if (line.empty()) {
            break;
        }
        const auto entry = *line.begin();
        nextInLine_.erase(entry);
        newHostsInLine_.erase(entry);
        const std::uint32_t host = entry.second;
        const auto waiting = queued_.find(host);
        const TransactionPtr next = std::move(waiting->second.front());
        waiting->second.pop_front();
        --queuedCount_;
        if (waiting->second.empty()) {
            queued_.erase(waiting);
        }
        launch(next);
        queueInLine(host);
    }
}

void DelverEngine::failStopped(std::vector<TransactionPtr> stopped, bool later) {
    // Out of every table already: a late answer or timer finds nothing. Requests made after the
    // stop are refused after these failures, being posted behind this job.
    auto fail = [this, stopped = std::move(stopped)] {
        for (const auto& transaction : stopped) {
            ++transaction->arming;
            transaction->timer.cancel();
            deliver(transaction, RequestFailure::notRunning());
        }
    };
    if (later) {
        asio::post(context_, std::move(fail));
    } else {
        fail();
    }
}

void DelverEngine::deliver(const TransactionPtr& transaction, Result result) {
    if (transaction->direct) {
        if (transaction->completion) {
            transaction->completion(std::move(result));
        }
        return;
    }
    toCallbacks(CallbackBacklog::Item::kept,
                [completion = transaction->completion, result = std::move(result)] {
                    if (completion) {
                        completion(result);
                    }
                });
}

}  // namespace delver
